#include "app/runner/headless_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/runner/headless_game.h"
#include "app/runner/runner_options.h"
#include "app/runner/scenario.h"
#include "app/runner/scenario_runner.h"
#include "app/runner/temp_folder.h"
#include "app/shown_text.h"
#include "app/text_file.h"
#include "engine/base/log.h"
#include "engine/base/log_trace.h"
#include "engine/base/trace.h"
#include "engine/base/trace_writer.h"
#include "game/core/promo_server.h"

namespace app {
namespace {

constexpr int kExitBoot = 1;
constexpr int kExitUsage = 2;
constexpr const char* kTempDataAlias = "<data>";

int usageError(const std::string& message) {
  std::fprintf(stderr, "tindrovel --headless: %s\n", message.c_str());
  return kExitUsage;
}

// Far more than any scenario needs; keeps /dev/zero out of memory.
constexpr std::size_t kMaxScenarioSize = 64 * kMiB;

bool readScenarioText(const std::string& path, std::string* text, std::string* problem) {
  if (path == "-") return readTextStream(stdin, kMaxScenarioSize, text, problem);
  return readTextFile(path, kMaxScenarioSize, text, problem);
}

// The trace file for the run's lifetime: its sink and the log's route into it.
class TraceOutput {
 public:
  /// On failure returns false and sets `problem` to why.
  bool open(const std::string& target, std::string* problem) {
    if (target.empty()) return true;
    std::error_code ec;
    if (target != "-" && std::filesystem::is_directory(target, ec)) {
      *problem = "is a folder";
      return false;
    }
    writer_ = target == "-" ? std::make_unique<engine::TraceWriter>(stdout)
                            : std::make_unique<engine::TraceWriter>(target);
    if (!writer_->isOpen()) {
      *problem = std::string("cannot be written (") + std::strerror(writer_->writeError()) + ")";
      writer_.reset();
      return false;
    }
    handle_ = engine::addTraceSink(writer_->sink());
    engine::installLogTrace();
    return true;
  }
  ~TraceOutput() { close(); }
  /// Ends the trace; returns false with `problem` set when some of it was
  /// not written (a full disk).
  bool close(std::string* problem = nullptr) {
    if (!writer_) return true;
    engine::removeLogTrace();
    engine::removeTraceSink(handle_);
    writer_->close();
    const int error = writer_->writeError();
    writer_.reset();
    if (error == 0) return true;
    if (problem)
      *problem = std::string("could not be written completely (") + std::strerror(error) + ")";
    return false;
  }

 private:
  std::unique_ptr<engine::TraceWriter> writer_;
  int handle_ = 0;
};

}  // namespace

int runHeadless(const std::vector<std::string>& args) {
  std::string error;
  const auto options = parseRunnerOptions(args, &error);
  if (!options) return usageError(error);
  if (options->help) {
    std::fputs(runnerUsage(), stdout);
    return 0;
  }

  // Everything from outside is checked before the game boots.
  std::vector<Command> commands;
  if (!options->scenario.empty()) {
    std::string text;
    if (!readScenarioText(options->scenario, &text, &error)) {
      return usageError("scenario " + shownPath(options->scenario) + ": " + error);
    }
    auto parsed = parseScenario(text, &error);
    if (!parsed) return usageError("scenario " + shownPath(options->scenario) + " " + error);
    commands = std::move(*parsed);
  }
  BootOptions boot;
  if (options->noHost) {
    boot.host = HostFile::noHost();
  } else if (!options->hostFile.empty()) {
    auto host = HostFile::load(options->hostFile, &error);
    if (!host) return usageError(error);
    boot.host = std::move(*host);
  }

  std::error_code ec;
  if (!options->resourcesDir.empty() && !std::filesystem::is_directory(options->resourcesDir, ec)) {
    return usageError("option --resources: no folder " + shownPath(options->resourcesDir));
  }
  if (!options->dataDir.empty() && std::filesystem::exists(options->dataDir, ec) &&
      !std::filesystem::is_directory(options->dataDir, ec)) {
    return usageError("option --data: " + shownPath(options->dataDir) + " is not a folder");
  }

  std::unique_ptr<TempFolder> tempData;
  boot.dataDir = options->dataDir;
  if (boot.dataDir.empty()) {
    tempData = std::make_unique<TempFolder>("tindrovel-data-");
    if (tempData->path().empty()) return usageError("cannot create a temporary data folder");
    boot.dataDir = tempData->path();
    if (options->keepData) {
      tempData->keep();
      std::fprintf(stderr, "tindrovel --headless: data folder %s is kept\n", boot.dataDir.c_str());
    }
  }
  boot.resourcesDir = options->resourcesDir;
  boot.screenWidth = options->screenWidth;
  boot.screenHeight = options->screenHeight;
  boot.clockEpoch = options->clockEpoch;
  boot.audioDriver = "dummy";
  if (!options->promoServer.empty()) setPromoServerAddress(options->promoServer);

  TraceOutput trace;
  if (!trace.open(options->trace, &error)) {
    return usageError("trace " + shownPath(options->trace) + ": " + error);
  }
  // The temporary folder's name is new on every run; the icon cache's lines
  // name it, and the same scenario must give the same trace.
  if (tempData) engine::setLogTracePathAlias(boot.dataDir, kTempDataAlias);

  HeadlessGame game;
  BootFailure failure;
  if (!game.start(boot, &failure)) {
    if (failure.message.empty()) failure.message = "the game could not boot (see the log)";
    std::fprintf(stderr, "tindrovel --headless: %s\n", failure.message.c_str());
    return kExitBoot;
  }
  ScenarioRunner runner(game, options->screenWidth, options->screenHeight);
  const auto outcome = runner.run(commands);
  // "end" is the trace's last event: the shutdown after it is the runner's own.
  game.end();
  std::string traceProblem;
  const bool traceComplete = trace.close(&traceProblem);
  game.stop();
  int status = 0;
  if (outcome == ScenarioRunner::Outcome::Failed) status = usageError(runner.error());
  // A run whose trace is cut short must not pass for a good one.
  if (!traceComplete)
    status = usageError("trace " + shownPath(options->trace) + ": " + traceProblem);
  return status;
}

}  // namespace app
