#include "app/demo/headless_demo.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/demo/screen_names.h"
#include "app/runner/autoplayer.h"
#include "app/runner/headless_game.h"
#include "app/runner/node_query.h"
#include "app/runner/screenshot_file.h"
#include "app/runner/temp_folder.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/menus/home_layer.h"
#include "game/screens.h"
#include "game/trainings/training_info.h"

namespace app {
namespace {

constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 540;
// A scene change takes 0.8 s; a little more lets the new screen settle.
constexpr double kSettleSeconds = 1.2;
// Longest training (120 s) plus its countdown and the result popup's entry.
constexpr double kLongestRoundSeconds = 130;
constexpr double kRightAnswerShare = 0.8;

// Training select: counting, analysis, memory, arithmetic (the tags are the
// training numbers).
constexpr std::array<int, 4> kTrainingButtonTags{kTrainingCounting, kTrainingAnalysis,
                                                 kTrainingMemory, kTrainingArithmetic};

class Demo {
 public:
  Demo(HeadlessGame& game, std::string dir)
      : game_(game), autoplayer_(game), dir_(std::move(dir)) {}

  void run() {
    shoot();
    const std::string home = screen();
    if (!open(HomeLayer::kSelectButtonTag, "training select button")) {
      playEachTrainingDirectly();
      return;
    }
    const std::string select = screen();
    for (int tag : kTrainingButtonTags) {
      if (screen() != select) break;
      // A training still to come leaves the select screen up: go on to the next.
      if (!open(tag, trainingName(tag) + " button")) continue;
      playRound();
      backTo(select);
    }
    backTo(home);
    if (screen() == home && open(HomeLayer::kScoreButtonTag, "score button")) backTo(home);
  }

  /// Taken before the game shuts down (which resets the clock).
  void noteTime() { playedSeconds_ = engine::Director::instance().totalTime(); }

  void printSummary() const {
    std::printf("tindrovel headless demo: no window; the game ran on a virtual clock\n");
    std::printf("  %.1f s of game time, %d answers given by autoplay\n", playedSeconds_, answers_);
    for (const auto& line : lines_) std::printf("  %s\n", line.c_str());
    if (!screenshotsAvailable()) {
      std::printf("this build draws no screenshots, so none were written\n");
    } else if (written_ > 0) {
      std::printf("%d screenshots written to %s\n", written_, absolute(dir_).c_str());
    }
  }

 private:
  static std::string absolute(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
  }

  // The running screen's class: what the demo compares to know where it is.
  std::string screen() const {
    engine::Node* layer = firstLayer(game_.scene());
    return layer ? layer->typeName() : "(none)";
  }
  std::string seen() const { return screenName(screen()).seen; }

  void shoot() {
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", ++shots_);
    const std::string file = dir_ + "/" + number + screenName(screen()).file + ".png";
    std::string error;
    if (saveScreenshotFile(file, kScreenWidth, kScreenHeight, &error)) {
      ++written_;
      lines_.push_back(seen() + ": " + absolute(file));
    } else {
      lines_.push_back(seen() + ": no screenshot (" + error + ")");
    }
  }

  // Taps a button of the current screen and shows where it leads;
  // `buttonName` as a person calls it, without "the".
  bool open(int tag, const std::string& buttonName) {
    engine::Node* button = findTopmostVisible(game_.scene(), tag);
    if (!button) {
      lines_.push_back(seen() + " has no " + buttonName + " yet");
      return false;
    }
    const std::string before = screen();
    game_.tapAt(worldCentre(button));
    game_.stepSeconds(kSettleSeconds);
    if (screen() == before) {
      lines_.push_back("the " + buttonName + " of " + seen() + " leads nowhere yet");
      return false;
    }
    shoot();
    return true;
  }

  void playRound() {
    if (!Autoplayer::runningTraining()) return;
    const std::string training = screen();
    for (double played = 0;
         played < kLongestRoundSeconds && screen() == training && !game_.hasEnded(); played += 1) {
      answers_ += autoplayer_.autoplay(kRightAnswerShare, 1);
    }
    game_.stepSeconds(kSettleSeconds);
    if (screen() != training) shoot();
  }

  // Without the menus, each training that exists is opened as the select
  // screen would open it.
  void playEachTrainingDirectly() {
    for (int training : kTrainingButtonTags) {
      auto scene = createScreen(trainingScreen(training));
      if (!scene) {
        lines_.push_back("the " + trainingName(training) + " is not in this build yet");
        continue;
      }
      engine::Director::instance().replaceScene(scene,
                                                {engine::TransitionKind::ProgressHorizontal, 0.8f});
      game_.stepSeconds(kSettleSeconds);
      shoot();
      playRound();
    }
  }

  void backTo(const std::string& target) {
    for (int tries = 0; tries < 3 && screen() != target && !game_.hasEnded(); ++tries) {
      game_.keyBack();
      game_.stepSeconds(kSettleSeconds);
    }
  }

  HeadlessGame& game_;
  Autoplayer autoplayer_;
  std::string dir_;
  std::vector<std::string> lines_;
  int shots_ = 0;
  int written_ = 0;
  int answers_ = 0;
  double playedSeconds_ = 0;
};

}  // namespace

int runDemo(const std::string& dir) {
  TempFolder data("tindrovel-demo-");
  BootOptions boot;
  boot.dataDir = data.path();
  boot.screenWidth = kScreenWidth;
  boot.screenHeight = kScreenHeight;
  boot.audioDriver = "dummy";
  // The demo talks; the log would drown it.
  engine::setLogToStderr(false);

  HeadlessGame game;
  BootFailure failure;
  if (boot.dataDir.empty() || !game.start(boot, &failure)) {
    engine::setLogToStderr(true);
    std::fprintf(stderr, "tindrovel --demo: the game could not boot%s%s\n",
                 failure.message.empty() ? "" : ": ", failure.message.c_str());
    return 1;
  }
  Demo demo(game, dir);
  demo.run();
  demo.noteTime();
  game.stop();
  demo.printSummary();
  return 0;
}

}  // namespace app
