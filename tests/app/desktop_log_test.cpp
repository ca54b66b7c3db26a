#include "app/desktop/desktop_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/res/res_test_support.h"

namespace app {
namespace {

using engine::testing::TempDir;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct QuietCase {
  const char* name;
  bool verbose;
};

class DesktopLogTest : public ::testing::TestWithParam<QuietCase> {};

// The flood of store lines goes to the file; standard error gets the path,
// and the lines themselves only when asked for.
TEST_P(DesktopLogTest, WritesTheFileAndTheTerminalOnlyWhenVerbose) {
  TempDir dir;
  std::string path;
  ::testing::internal::CaptureStderr();
  {
    DesktopLog log(dir.path(), GetParam().verbose);
    path = log.path();
    engine::log("GameData.sharedGameData. ");
  }
  engine::log("after the game: back on standard error");
  const std::string terminal = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(path, dir.file(DesktopLog::kFileName));
  EXPECT_EQ(contents(path), "GameData.sharedGameData. \n");
  EXPECT_NE(terminal.find("tindrovel: log in " + path), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find("GameData.sharedGameData.") != std::string::npos, GetParam().verbose)
      << terminal;
  EXPECT_NE(terminal.find("after the game"), std::string::npos) << terminal;
}

INSTANTIATE_TEST_SUITE_P(Modes, DesktopLogTest,
                         ::testing::Values(QuietCase{"Quiet", false}, QuietCase{"Verbose", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopLog, AFailureShowsTheLastLinesThatWentOnlyToTheFile) {
  TempDir dir;
  ::testing::internal::CaptureStderr();
  {
    DesktopLog log(dir.path(), false);
    for (int i = 0; i < 20; ++i) engine::log("line %d", i);
    engine::log("boot: no asset folder at /nowhere");
    log.reportFailure("the game could not start");
  }
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(terminal.find("tindrovel: the game could not start\n"), std::string::npos);
  EXPECT_NE(terminal.find("  boot: no asset folder at /nowhere\n"), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find("  line 5\n"), std::string::npos) << "only the last lines";
}

TEST(DesktopLog, WithoutAWritableFileTheLinesStayOnStandardError) {
  TempDir dir;
  ::testing::internal::CaptureStderr();
  {
    DesktopLog log(dir.file("no/such/folder"), false);
    EXPECT_EQ(log.path(), "");
    engine::log("still seen");
  }
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(terminal.find("cannot write the log file"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("still seen"), std::string::npos) << terminal;
}

}  // namespace
}  // namespace app
