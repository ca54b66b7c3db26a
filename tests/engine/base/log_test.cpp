/*
 * Captures lines through a log sink and checks the text that arrives: formatted as printf would,
 * without the final newline, and with its bytes unchanged.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Keeps stderr quiet and collects lines while it lives. The sink holds a pointer to this object,
// so it must not be copied or moved.
struct CapturedLog {
  std::vector<std::string> lines;
  int handle = 0;
  CapturedLog() {
    setLogToStderr(false);
    handle = addLogSink([this](std::string_view tag, std::string_view line) {
      lines.push_back(tag.empty() ? std::string(line) : std::string(tag) + ":" + std::string(line));
    });
  }
  ~CapturedLog() {
    removeLogSink(handle);
    setLogToStderr(true);
  }
};

TEST(Log, FormatsLikePrintfAndDropsTheTrailingNewline) {
  CapturedLog captured;
  // The space at the end stays; just a newline is dropped, as the next call shows.
  log("GameData.init.isFirstTime=%i ", 1);
  log("saveIntArray(%s =%s)\n", "bscore", "10,10,10,10");
  logTagged("main", "start %d", 7);
  ASSERT_EQ(captured.lines.size(), 3u);
  EXPECT_EQ(captured.lines[0], "GameData.init.isFirstTime=1 ");
  EXPECT_EQ(captured.lines[1], "saveIntArray(bscore =10,10,10,10)");
  EXPECT_EQ(captured.lines[2], "main:start 7");
}

TEST(Log, KeepsBytesThatAreNotUtf8) {
  CapturedLog captured;
  log("jni:%s", "\xba\xaf\xca\xfd");
  ASSERT_EQ(captured.lines.size(), 1u);
  EXPECT_EQ(captured.lines[0], "jni:\xba\xaf\xca\xfd");
}

TEST(Log, RemovedSinkHearsNothing) {
  CapturedLog captured;
  // The destructor removes the same handle again, so removeLogSink has to accept one that is
  // already gone.
  removeLogSink(captured.handle);
  log("unheard");
  EXPECT_TRUE(captured.lines.empty());
}

}  // namespace
}  // namespace engine
