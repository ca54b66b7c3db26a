// From process start to the first frame of the home menu, headless, beside
// two programs that load SDL2, SDL2_image and SDL2_mixer and open the audio
// device: one with only those libraries, one linked with every library the
// game loads. Each is timed from its spawn to the line that says it is
// ready (the game's trace line "end", written once the scenario's one frame
// has run; the baselines' same line once the device is open); the exit
// after it is not timed. The goal is 1.5 times the same-libraries program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalRatio = 1.5;
constexpr std::string_view kReadyLine = "\"ev\":\"end\"";

// Runs a program to its end; the seconds from its spawn to the ready line
// on its standard output, or a negative value when it failed.
double secondsToReady(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The game's log would only slow the terminal down.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  double ready = -1;
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    if (ready >= 0) continue;
    seen.append(buffer, static_cast<size_t>(n));
    if (seen.find(kReadyLine) != std::string::npos) {
      ready = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  close(out[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return ready;
}

void timeStarts(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    const double seconds = secondsToReady(args);
    if (seconds < 0) {
      state.SkipWithError("the program failed or never said it was ready");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_SdlBaselineStart(benchmark::State& state) {
  timeStarts(state, {TINDROVEL_SDL_BASELINE});
}
void BM_SameLibrariesStart(benchmark::State& state) {
  timeStarts(state, {TINDROVEL_SAME_LIBRARIES});
}
void BM_HeadlessGameStartToFirstFrame(benchmark::State& state) {
  timeStarts(state, {TINDROVEL_RUNNER, "--headless", "--scenario",
                     std::string(TINDROVEL_BENCH_DIR) + "/first_frame.scenario", "--trace", "-"});
}
BENCHMARK(BM_SdlBaselineStart)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_SameLibrariesStart)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_HeadlessGameStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

// Keeps the figures (the medians when repetitions are asked for) to print
// the ratios against the goal.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const double ms = run.GetAdjustedRealTime();
      const std::string name = run.benchmark_name();
      if (name.find("SdlBaseline") != std::string::npos) keep(bare_, ms, run);
      if (name.find("SameLibraries") != std::string::npos) keep(same_, ms, run);
      if (name.find("HeadlessGame") != std::string::npos) keep(game_, ms, run);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printVerdict() const {
    if (bare_ <= 0 || same_ <= 0 || game_ <= 0) return;
    const double ratio = game_ / same_;
    std::printf("first frame / same libraries = %.2f (goal %.1f): %s; / bare SDL = %.2f\n", ratio,
                kGoalRatio, ratio <= kGoalRatio ? "met" : "MISSED", game_ / bare_);
  }

 private:
  static void keep(double& into, double ms, const Run& run) {
    if (run.run_type == Run::RT_Aggregate || into <= 0) into = ms;
  }
  double bare_ = 0;
  double same_ = 0;
  double game_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Every program opens the audio device on the same driver.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printVerdict();
  benchmark::Shutdown();
  return 0;
}
