// Cost of the game's whole-state flush: twelve settings writes (ints, bools
// and texts, as the game state writes them) and the read-back of the last
// one, each write durable on return. Beside it, in the same run, the same
// twelve writes to a plain file: once each made durable with fsync (the
// same promise), and once only handed to the kernel (the floor).
// The flush must stay under a quarter of a 60 Hz frame (4.2 ms) at the median.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/store/settings_store.h"

namespace {

enum class Kind { Int, Bool, Text };
struct Write {
  const char* key;
  Kind kind;
};
constexpr Write kFlush[] = {
    {"currRound", Kind::Int},        {"isFirstTime", Kind::Bool},  {"maxZimu", Kind::Int},
    {"currZiMu", Kind::Int},         {"coin", Kind::Text},         {"taskFinished", Kind::Int},
    {"highScore", Kind::Int},        {"lastLoadDate", Kind::Text}, {"continueLoginDay", Kind::Int},
    {"backGroundMusic", Kind::Bool}, {"sound", Kind::Bool},        {"bscore", Kind::Text},
};

// A folder on the same disk as the build (not a tmpfs), removed at exit.
class BenchFolder {
 public:
  BenchFolder() {
    const char* chosen = std::getenv("TINDROVEL_BENCH_DIR");
    path_ = chosen ? chosen : (std::filesystem::current_path() / "doflush-bench").string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  std::string file(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

const BenchFolder& folder() {
  static BenchFolder f;
  return f;
}

std::string textValue(const Write& w, int round) {
  return std::string(w.key) == "bscore" ? "10,10," + std::to_string(round % 90) + ",10"
                                        : "kelvoraq" + std::to_string(round);
}

void BM_DoflushToSettingsStore(benchmark::State& state) {
  engine::setLogToStderr(false);
  engine::SettingsStore store;
  if (!store.open(folder().file("settings.sqlite"))) {
    state.SkipWithError("cannot open the store");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (const Write& w : kFlush) {
      switch (w.kind) {
        case Kind::Int:
          store.setInt(w.key, round);
          break;
        case Kind::Bool:
          store.setBool(w.key, (round & 1) != 0);
          break;
        case Kind::Text:
          store.setString(w.key, textValue(w, round));
          break;
      }
    }
    benchmark::DoNotOptimize(store.getString("bscore", ""));
  }
}

// One record per write, appended to a plain file; `durable` fsyncs each.
void plainFileFlush(benchmark::State& state, bool durable) {
  const std::string path = folder().file(durable ? "plain-fsync.txt" : "plain.txt");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot open the plain file");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (const Write& w : kFlush) {
      std::string line = std::string(w.key) + "=";
      switch (w.kind) {
        case Kind::Int:
          line += std::to_string(round);
          break;
        case Kind::Bool:
          line += (round & 1) ? "true" : "false";
          break;
        case Kind::Text:
          line += textValue(w, round);
          break;
      }
      line += "\n";
      if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        state.SkipWithError("write failed");
        break;
      }
      if (durable) ::fsync(fd);
    }
  }
  ::close(fd);
}

void BM_SameWritesToPlainFileWithFsync(benchmark::State& state) {
  plainFileFlush(state, true);
}
void BM_SameWritesToPlainFileBuffered(benchmark::State& state) {
  plainFileFlush(state, false);
}

constexpr int kRepetitions = 9;

}  // namespace

BENCHMARK(BM_DoflushToSettingsStore)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SameWritesToPlainFileWithFsync)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SameWritesToPlainFileBuffered)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
