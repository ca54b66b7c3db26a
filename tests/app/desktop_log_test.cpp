/*
 * Follows log lines from the engine's log through the desktop log to the file or to standard
 * error. While the desktop log exists it holds back the lines of the boot; starting the file
 * writes them out, and a failed boot can print the last of them instead. Each test keeps the
 * object in an inner scope, with standard error captured around it.
 */
#include "app/desktop/desktop_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/res/res_test_support.h"

namespace app {
namespace {

using engine::testing::TempDir;

// Reads in binary mode so that line ends are compared byte for byte. A file that can't be opened
// gives an empty string.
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

// The flood of store lines goes to the file, those of the boot included;
// standard error gets the file's path, and the lines only when asked for.
TEST_P(DesktopLogTest, WritesTheFileAndTheTerminalOnlyWhenVerbose) {
  TempDir dir;
  std::string path;
  ::testing::internal::CaptureStderr();
  {
    // The closing brace ends the desktop log before the next line is logged. That line must then
    // reach the terminal in both modes.
    DesktopLog log(dir.path(), GetParam().verbose);
    engine::logTagged("main", "booting");
    EXPECT_EQ(log.path(), "") << "no file before the game holds its folder";
    log.startFile();
    path = log.path();
    engine::log("GameData.sharedGameData. ");
  }
  engine::log("after the game: back on standard error");
  const std::string terminal = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(path, dir.file(DesktopLog::kFileName));
  EXPECT_EQ(contents(path), "[main] booting\nGameData.sharedGameData. \n");
  EXPECT_NE(terminal.find("tindrovel: log in " + path), std::string::npos) << terminal;
  // Compares two truths: the line is found in the terminal's text exactly when verbose is set.
  EXPECT_EQ(terminal.find("GameData.sharedGameData.") != std::string::npos, GetParam().verbose)
      << terminal;
  EXPECT_NE(terminal.find("after the game"), std::string::npos) << terminal;
}

INSTANTIATE_TEST_SUITE_P(Modes, DesktopLogTest,
                         ::testing::Values(QuietCase{"Quiet", false}, QuietCase{"Verbose", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A boot that fails never opens the file (the folder may be another game's)
// and can show the last lines instead.
TEST(DesktopLog, AFailedBootShowsItsLastLinesAndWritesNoFile) {
  TempDir dir;
  ::testing::internal::CaptureStderr();
  {
    DesktopLog log(dir.path(), false);
    for (int i = 0; i < 20; ++i) engine::log("line %d", i);
    engine::log("boot: no asset folder at /nowhere");
    log.showLastLines();
  }
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(terminal.find("the last lines of the game's log:\n"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("  boot: no asset folder at /nowhere\n"), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find("  line 5\n"), std::string::npos) << "only the last lines";
  EXPECT_FALSE(std::filesystem::exists(dir.file(DesktopLog::kFileName)));
}

TEST(DesktopLog, WithoutAWritableFileTheLinesStayOnStandardError) {
  TempDir dir;
  ::testing::internal::CaptureStderr();
  {
    // The folder does not exist, so opening the file fails and the path stays empty. The line held
    // back during the boot must then come out on standard error even though verbose is off.
    DesktopLog log(dir.file("no/such/folder"), false);
    engine::log("logged during the boot");
    log.startFile();
    EXPECT_EQ(log.path(), "");
    engine::log("logged after it");
  }
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(terminal.find("cannot write the log file"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("logged during the boot"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("logged after it"), std::string::npos) << terminal;
}

}  // namespace
}  // namespace app
