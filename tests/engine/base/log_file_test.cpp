/*
 * Writes log files in a temporary folder and compares their whole contents. A log has a cap in
 * bytes, newlines included; a line that would pass it sends the current file to previousPath and
 * starts a new one. The cases cover appending, moving aside while writing and on opening, overlong
 * lines and paths that cannot be opened.
 */
#include "engine/base/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/res/res_test_support.h"

namespace engine {
namespace {

using testing::TempDir;

// Reads in binary mode, so newlines are compared as written. A file that cannot be opened gives an
// empty string.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogFile, WritesLinesAsTheStderrSinkDoesAndAppendsOnTheNextOpen) {
  TempDir dir;
  const std::string path = dir.file("game.log");
  std::string error;
  {
    // The inner scope closes this log before the path is opened again below.
    auto log = LogFile::open(path, LogFile::kDefaultCapBytes, &error);
    ASSERT_TRUE(log) << error;
    log->write({}, "GameData.sharedGameData. ");
    log->write("main", "start 7");
  }
  auto log = LogFile::open(path, LogFile::kDefaultCapBytes, &error);
  ASSERT_TRUE(log) << error;
  log->write({}, "again");
  EXPECT_EQ(contents(path), "GameData.sharedGameData. \n[main] start 7\nagain\n");
  EXPECT_FALSE(std::filesystem::exists(log->previousPath()));
}

TEST(LogFile, ALineThatWouldPassTheCapStartsANewFileAndKeepsThePreviousOne) {
  TempDir dir;
  const std::string path = dir.file("game.log");
  std::string error;
  auto log = LogFile::open(path, 20, &error);
  ASSERT_TRUE(log) << error;
  log->write({}, "first line");   // 11 bytes
  log->write({}, "second line");  // 12: 23 would pass 20
  log->write({}, "third");        // 6: 18 fits
  log->write({}, "fourth");       // 7: 25 would pass again
  EXPECT_EQ(contents(path), "fourth\n");
  // One previous file is kept: when the fourth line moves the 18 bytes aside, they replace the
  // file that held the first line.
  EXPECT_EQ(contents(log->previousPath()), "second line\nthird\n");
}

TEST(LogFile, AFileAlreadyAtTheCapIsMovedAsideWhenOpened) {
  TempDir dir;
  // 31 bytes, already past the cap of 20, so opening moves it aside over the older file written
  // next.
  const std::string path = dir.write("game.log", std::string(30, 'x') + "\n");
  dir.write("game.log.1", "older\n");
  std::string error;
  auto log = LogFile::open(path, 20, &error);
  ASSERT_TRUE(log) << error;
  log->write({}, "new");
  EXPECT_EQ(contents(path), "new\n");
  EXPECT_EQ(contents(log->previousPath()), std::string(30, 'x') + "\n");
}

TEST(LogFile, ALineLongerThanTheCapIsCutToIt) {
  TempDir dir;
  std::string error;
  auto log = LogFile::open(dir.file("game.log"), 10, &error);
  ASSERT_TRUE(log) << error;
  log->write({}, std::string(50, 'y'));
  // The newline counts toward the cap of 10, which leaves 9 characters of the line.
  EXPECT_EQ(contents(log->path()), std::string(9, 'y') + "\n");
}

TEST(LogFile, APathThatCannotBeWrittenIsAnErrorNamingIt) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("folder"));
  // One path is a folder, and the other lies in a folder that does not exist and that open must
  // not create.
  for (const std::string& path : {dir.file("folder"), dir.file("missing/game.log")}) {
    std::string error;
    EXPECT_FALSE(LogFile::open(path, 100, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
