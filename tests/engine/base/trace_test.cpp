/*
 * Drives the trace from both ends. Events go in through traceEvent or the forwarded log, and come
 * out through a TraceRecorder in memory or a TraceWriter on disk. The sinks, the clock, the log
 * forwarding and the stderr switch are shared by the whole process, so a test that changes one has
 * to put it back before the next test runs. The rest pins down the text of a line: one JSON object
 * without raw line breaks, bytes that are not UTF-8 turned into characters, and floats in their
 * shortest form.
 */
#include "engine/base/trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/log_trace.h"
#include "engine/base/trace_recorder.h"
#include "engine/base/trace_writer.h"

namespace engine {
namespace {

// Log lines reach the trace only while the forwarding is installed; stderr
// stays quiet during the test.
class LogTrace : public testing::Test {
 protected:
  LogTrace() { setLogToStderr(false); }
  // Runs even when an ASSERT leaves the test early, so no later test inherits the forwarding or a
  // silent log.
  ~LogTrace() override {
    removeLogTrace();
    setLogToStderr(true);
  }
};

TEST_F(LogTrace, TurnsEveryLogLineIntoALogEvent) {
  TraceRecorder recorder;
  installLogTrace();
  log("loadNetApp.totalsize:%i", 0);
  logTagged("jni", "GameData::ControlSound  %i", 1);
  const auto events = recorder.eventsOf("log");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["text"], "loadNetApp.totalsize:0");
  // A line logged without a tag has no "tag" key at all, rather than an empty one.
  EXPECT_FALSE(events[0].contains("tag"));
  EXPECT_EQ(events[1]["text"], "GameData::ControlSound  1");
  EXPECT_EQ(events[1]["tag"], "jni");
}

TEST_F(LogTrace, KeepsBytesThatAreNotUtf8AsLatin1Characters) {
  TraceRecorder recorder;
  installLogTrace();
  // Both bytes are UTF-8 continuation bytes without a lead byte. Each becomes the character with
  // the same number: BA turns into U+00BA, which is C2 BA in UTF-8, and AF turns into C2 AF.
  log("name:%s", "\xba\xaf");
  const auto events = recorder.eventsOf("log");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["text"], "name:\xc2\xba\xc2\xaf");
}

TEST_F(LogTrace, InstallingTwiceForwardsEachLineOnce) {
  TraceRecorder recorder;
  installLogTrace();
  installLogTrace();
  log("once");
  EXPECT_EQ(recorder.count("log"), 1u);
}

TEST_F(LogTrace, StopsForwardingWhenRemoved) {
  TraceRecorder recorder;
  installLogTrace();
  removeLogTrace();
  // Removing what is already removed must do nothing; the fixture's destructor relies on this too.
  removeLogTrace();
  log("unheard");
  EXPECT_EQ(recorder.count("log"), 0u);
}

TEST(TraceRecorderTest, FiltersEventsByEvAndKeepsTheirOrder) {
  TraceRecorder recorder;
  traceEvent({{"ev", "audio"}, {"op", "playMusic"}});
  traceEvent({{"ev", "host"}, {"method", "info"}});
  traceEvent({{"ev", "audio"}, {"op", "stopMusic"}});
  // An event without "ev" is still recorded, so it counts among the four, but the filters below do
  // not pick it up.
  traceEvent({{"op", "no ev at all"}});
  EXPECT_EQ(recorder.events().size(), 4u);
  const auto audio = recorder.eventsOf("audio");
  ASSERT_EQ(audio.size(), 2u);
  EXPECT_EQ(audio[0]["op"], "playMusic");
  EXPECT_EQ(audio[1]["op"], "stopMusic");
  EXPECT_EQ(recorder.count("host"), 1u);
  EXPECT_EQ(recorder.count("scene"), 0u);
  recorder.clear();
  EXPECT_TRUE(recorder.events().empty());
}

TEST(TraceRecorderTest, StampsEveryEventWithTheTraceClock) {
  TraceRecorder recorder;
  setTraceClock([] { return 2.5; });
  traceEvent({{"ev", "scene"}});
  // A null clock goes back to stamping 0.0. Leaving the lambda installed would also change the
  // time that the writer test below expects.
  setTraceClock(nullptr);
  traceEvent({{"ev", "scene"}});
  const auto events = recorder.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["t"], 2.5);
  EXPECT_EQ(events[1]["t"], 0.0);
}

TEST(TraceRecorderTest, StopsListeningWhenDestroyed) {
  {
    TraceRecorder recorder;
    EXPECT_TRUE(traceEnabled());
  }
  // Holds only if no earlier test left a sink registered, since tracing counts as enabled while
  // anyone listens.
  EXPECT_FALSE(traceEnabled());
}

TEST(TraceRecorderTest, RecordsEventsFromSeveralThreads) {
  TraceRecorder recorder;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([i] {
      for (int n = 0; n < 100; ++n) traceEvent({{"ev", "http"}, {"thread", i}});
    });
  }
  // Joining first makes the count final: 4 threads with 100 events each give 400, and an event
  // lost to a race would make it smaller.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(recorder.count("http"), 400u);
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class TraceWriterFile : public testing::Test {
 protected:
  // The process id keeps test programs that run side by side from writing to the same file.
  std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                ("tindrovel-trace-" + std::to_string(::getpid()) + ".jsonl");
  ~TraceWriterFile() override { std::filesystem::remove(path_); }
};

TEST_F(TraceWriterFile, WritesOneCompactObjectALineThatReadsBack) {
  {
    TraceWriter writer(path_.string());
    ASSERT_TRUE(writer.isOpen());
    const int handle = addTraceSink(writer.sink());
    traceEvent({{"ev", "http"}, {"op", "get"}, {"url", "http://127.0.0.1/x?a=1&b=2"}});
    traceEvent({{"ev", "end"}});
    // The sink is taken out while the writer still lives, and the block then ends the writer
    // before the file is read back.
    removeTraceSink(handle);
  }
  const auto lines = readLines(path_);
  ASSERT_EQ(lines.size(), 2u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["url"], "http://127.0.0.1/x?a=1&b=2");
  EXPECT_EQ(first["t"], 0.0);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["ev"], "end");
}

TEST_F(TraceWriterFile, WritesBytesThatAreNotUtf8AsEscapedLatin1) {
  {
    TraceWriter writer(path_.string());
    writer.write({{"ev", "log"}, {"text", "a\xba"}});
    writer.write({{"ev", "log"}, {"text", "caf\xc3\xa9"}});
  }
  const auto lines = readLines(path_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("text":"a\u00ba")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("text":"caf\u00e9")"), std::string::npos) << lines[1];
}

// A float goes into the trace as the number the game wrote in its source.
struct FloatCase {
  const char* name;
  float value;
  const char* written;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << c.name;
}

class TraceFloat : public testing::TestWithParam<FloatCase> {};

TEST_P(TraceFloat, IsWrittenAsTheShortestDecimalOfTheFloat) {
  const FloatCase& c = GetParam();
  // Widening 0.8f straight to double would print as 0.800000011920929; traceFloat picks the double
  // that prints as 0.8.
  const nlohmann::json event = {{"ev", "scene"}, {"duration", traceFloat(c.value)}};
  const std::string line = TraceWriter::formatLine(event);
  // The comma closes the number. Without it the pattern "0.8" would also match the start of
  // 0.800000011920929.
  EXPECT_NE(line.find(std::string("\"duration\":") + c.written + ","), std::string::npos) << line;
  // It still reads back as the same float.
  EXPECT_EQ(static_cast<float>(nlohmann::json::parse(line)["duration"].get<double>()), c.value);
}

// A third needs all eight digits to read back as the same float, and 920 keeps its ".0", so that
// it stays a floating-point number in JSON.
INSTANTIATE_TEST_SUITE_P(
    Values, TraceFloat,
    testing::Values(FloatCase{"TransitionDuration", 0.8f, "0.8"}, FloatCase{"Scale", 0.6f, "0.6"},
                    FloatCase{"Tenth", 0.1f, "0.1"}, FloatCase{"Negative", -1.7f, "-1.7"},
                    FloatCase{"Whole", 920.0f, "920.0"},
                    FloatCase{"Third", 1.0f / 3.0f, "0.33333334"}, FloatCase{"Zero", 0.0f, "0.0"}),
    [](const testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

TEST(TraceFloatTest, KeepsValuesThatAreNotNumbersAsTheyAre) {
  // Neither value has a decimal form to shorten. NaN is unequal even to itself, hence isnan
  // instead of a comparison.
  EXPECT_TRUE(std::isinf(traceFloat(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(traceFloat(std::numeric_limits<float>::quiet_NaN())));
}

TEST(TraceWriterTest, ReportsAFileThatCannotBeOpened) {
  setLogToStderr(false);
  TraceWriter writer(std::string("/nonexistent-dir/trace.jsonl"));
  setLogToStderr(true);
  EXPECT_FALSE(writer.isOpen());
  // The error of the failed open is kept: the directory does not exist, which is ENOENT.
  EXPECT_EQ(writer.writeError(), ENOENT);
  writer.write({{"ev", "end"}});  // dropped, not a crash
}

// A full disk: the lines are lost, and the writer says so instead of
// leaving a cut trace that passes for a whole one.
TEST(TraceWriterTest, ReportsLinesThatCouldNotBeWritten) {
  // On Linux /dev/full opens like any file and fails writes with ENOSPC, so the error is still 0
  // until something is written.
  TraceWriter writer(std::string("/dev/full"));
  ASSERT_TRUE(writer.isOpen());
  EXPECT_EQ(writer.writeError(), 0);
  writer.write({{"ev", "end"}});
  // The error shows straight after one short line, so a line must not wait in a buffer until
  // close.
  EXPECT_EQ(writer.writeError(), ENOSPC);
  writer.write({{"ev", "end"}});
  writer.close();
  // Neither the second write nor close() may clear the error, because a caller may ask for it only
  // at the end.
  EXPECT_EQ(writer.writeError(), ENOSPC);
  EXPECT_FALSE(writer.isOpen());
}

TEST(TraceWriterTest, FormatsKeysAndControlCharactersAsValidJson) {
  const std::string line = TraceWriter::formatLine({{"ev", "log"}, {"text", "tab\tnew\nline"}});
  // A raw line break inside the text would split one event into two lines for a reader that goes
  // line by line.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(line)["text"], "tab\tnew\nline");
}

}  // namespace
}  // namespace engine
