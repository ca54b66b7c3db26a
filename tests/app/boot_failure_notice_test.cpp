/*
 * Runs noticeBootFailure() over a table of failures and checks its three results together: the
 * stderr text, the exit status and the dialogs shown.
 */
#include "app/desktop/boot_failure_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

class RecordingDialogs : public MessageDialogs {
 public:
  // Answers no without recording it, so a question asked would not show up in `shown`.
  bool askYesNo(const std::string&, const std::string&) override { return false; }
  void showText(const std::string& title, const std::string& text) override {
    shown.push_back(title + ": " + text);
  }
  std::vector<std::string> shown;
};

struct NoticeCase {
  const char* name;
  BootFailure failure;
  int status;
  // One "title: text" entry for each dialog, in order; empty means that none may appear.
  std::vector<std::string> shown;
  std::string stderrText;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const NoticeCase& c, std::ostream* out) {
  *out << c.name;
}

class BootFailureNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(BootFailureNoticeTest, TellsThePlayerAndGivesTheExitStatus) {
  const NoticeCase& c = GetParam();
  RecordingDialogs dialogs;
  ::testing::internal::CaptureStderr();
  const int status = noticeBootFailure(c.failure, dialogs);
  // Reading the text also ends the capture, so it must follow the call under test.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrText);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(dialogs.shown, c.shown);
}

// A folder in use still shows a dialog but exits with 0; a failure already logged shows none and
// exits with 1.
const NoticeCase kCases[] = {
    {"StoreUnavailable",
     {BootFailure::Kind::StoreUnavailable,
      "cannot open the settings store /d/settings.sqlite: it is a folder"},
     1,
     {"Tindrovel: cannot open the settings store /d/settings.sqlite: it is a folder"},
     "tindrovel: cannot open the settings store /d/settings.sqlite: it is a folder\n"},
    {"FolderInUse",
     {BootFailure::Kind::FolderInUse, "the game is already running with the data folder /d"},
     0,
     {"Tindrovel: the game is already running with the data folder /d"},
     "tindrovel: the game is already running with the data folder /d\n"},
    {"Logged",
     {BootFailure::Kind::Logged, ""},
     1,
     {},
     "tindrovel: the game could not start (see the log above)\n"},
};

INSTANTIATE_TEST_SUITE_P(Failures, BootFailureNoticeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) {
                           // Becomes the end of the test's name, so it must be unique and hold
                           // only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace app
