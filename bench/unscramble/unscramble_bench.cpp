// Unscrambling in place beside memcpy of the same buffer size, in one run:
// the loop touches one buffer where memcpy reads one and writes another, so
// it should keep up with memcpy where the data sits in the caches (64 KiB)
// and beat it by half again where it does not (1 MiB, 16 MiB). The plain
// byte loop the loader had before is measured beside them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/core/scrambled_assets.h"

namespace {

constexpr double kGoalInCache = 1.0;
constexpr double kGoalInMemory = 1.5;

// Page-aligned buffers, each its own allocation: glibc's memcpy on AMD runs
// at a twentieth of its speed when the target sits 16 bytes past a 64-byte
// line from the source, which two neighbouring heap blocks can do, and the
// baseline should be memcpy at its best.
struct Buffer {
  explicit Buffer(size_t size)
      : bytes(static_cast<std::uint8_t*>(std::aligned_alloc(4096, (size + 4095) / 4096 * 4096))) {
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
  }
  ~Buffer() { std::free(bytes); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  std::uint8_t* bytes;
};

void setBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Memcpy(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  const Buffer from(size);
  Buffer to(size);
  for (auto _ : state) {
    std::memcpy(to.bytes, from.bytes, size);
    benchmark::DoNotOptimize(to.bytes);
    benchmark::ClobberMemory();
  }
  setBytes(state);
}

void BM_Unscramble(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  Buffer buffer(size);
  for (auto _ : state) {
    unscrambleBytes(buffer.bytes, size);
    benchmark::DoNotOptimize(buffer.bytes);
    benchmark::ClobberMemory();
  }
  setBytes(state);
}

// The loop as it stood before: one subtraction per byte, left to the optimiser.
__attribute__((noinline)) void byteLoop(std::uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>(bytes[i] - kScrambleOffset);
}

void BM_ByteLoop(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  Buffer buffer(size);
  for (auto _ : state) {
    byteLoop(buffer.bytes, size);
    benchmark::DoNotOptimize(buffer.bytes);
    benchmark::ClobberMemory();
  }
  setBytes(state);
}

#define SIZES ->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)
BENCHMARK(BM_Memcpy) SIZES;
BENCHMARK(BM_Unscramble) SIZES;
BENCHMARK(BM_ByteLoop) SIZES;

// Keeps each figure (the median when repetitions are asked for) to print the
// throughput ratios against memcpy.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const std::string name = run.run_name.function_name;
      const std::string size = run.run_name.args;
      const double t = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate || !times_[name].count(size)) times_[name][size] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printVerdict() {
    for (const auto& [size, copy] : times_["BM_Memcpy"]) {
      const double unscramble = times_["BM_Unscramble"][size];
      const double byteLoop = times_["BM_ByteLoop"][size];
      if (unscramble <= 0) continue;
      const double goal = std::stoll(size) <= (64 << 10) ? kGoalInCache : kGoalInMemory;
      const double ratio = copy / unscramble;
      std::printf("%9s bytes: unscramble %.2f of memcpy (goal %.1f, %s), byte loop %.2f\n",
                  size.c_str(), ratio, goal, ratio >= goal ? "met" : "MISSED",
                  byteLoop > 0 ? copy / byteLoop : 0.0);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printVerdict();
  benchmark::Shutdown();
  return 0;
}
