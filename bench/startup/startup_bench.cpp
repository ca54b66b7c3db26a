// From process start to the first frame of the first scene, headless, beside
// a program that only loads SDL2, SDL2_image and SDL2_mixer and opens the
// audio device. Both are whole processes (start, work, exit), measured the
// same way in one run; the budget is six times the baseline.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kBudgetRatio = 6.0;

// Runs a program to its end; false when it could not start or failed.
bool runProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The game's log would only slow the terminal down.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_SdlBaselineStart(benchmark::State& state) {
  for (auto _ : state) {
    if (!runProcess({TINDROVEL_SDL_BASELINE})) state.SkipWithError("baseline failed");
  }
}
BENCHMARK(BM_SdlBaselineStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_HeadlessGameStartToFirstFrame(benchmark::State& state) {
  const std::string scenario = std::string(TINDROVEL_BENCH_DIR) + "/first_frame.scenario";
  for (auto _ : state) {
    if (!runProcess({TINDROVEL_RUNNER, "--headless", "--scenario", scenario})) {
      state.SkipWithError("the runner failed");
    }
  }
}
BENCHMARK(BM_HeadlessGameStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Collects the two figures to print their ratio against the budget.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      const double ms = run.GetAdjustedRealTime();
      if (run.benchmark_name().find("SdlBaseline") != std::string::npos) baseline_ = ms;
      if (run.benchmark_name().find("HeadlessGame") != std::string::npos) game_ = ms;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printVerdict() const {
    if (baseline_ <= 0 || game_ <= 0) return;
    const double ratio = game_ / baseline_;
    std::printf("headless start / SDL baseline = %.2f (budget %.0f): %s\n", ratio, kBudgetRatio,
                ratio <= kBudgetRatio ? "within budget" : "OVER BUDGET");
  }

 private:
  double baseline_ = 0;
  double game_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Both sides open the audio device on the same driver.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printVerdict();
  benchmark::Shutdown();
  return 0;
}
