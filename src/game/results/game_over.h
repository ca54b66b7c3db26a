// The result popup: the scene that replaces a training whose time is up. It
// stores the score as that training's latest (and the round in the history,
// in the same transaction), shows it with the training's
// badge, and offers the next training, the same one again (the badge), the
// score report, the way back to the training select screen and the music.
//
// The popup's scene also carries the more-games button, which the screen
// table hands the scene once this layer is in it.
#pragma once

#include <array>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/core/layout_screen.h"
#include "game/core/training_numbers.h"

namespace engine {
class Button;
}  // namespace engine

/// What the history keeps of a round besides its training and score.
struct RoundFacts {
  int rightCount = 0;
  int seconds = 0;
};

class GameOver : public LayoutScreen {
 public:
  static constexpr const char* kLayoutFile = "qorbul/xl_gameover.json";
  /// Layout widgets.
  static constexpr int kNextButtonTag = 1;
  static constexpr int kReportButtonTag = 2;
  static constexpr int kScoreLabelTag = 3;
  static constexpr int kBadgeButtonTag = 4;
  /// Buttons made in code.
  static constexpr int kBackButtonTag = 104;
  static constexpr int kMusicButtonTag = 102;
  /// The badge of each training, by training number (a plain file).
  static constexpr std::array<const char*, kTrainingCount> kBadgePictures = {
      "qorbul/xl/xl_jr/qkfx.png", "qorbul/xl/xl_jr/qkjy.png", "qorbul/xl/xl_jr/qkss.png",
      "qorbul/xl/xl_jr/qkpt.png"};
  static constexpr const char* kWinEffect = "raw/win.mp3";

  /// The hand-over from a training whose time is up, with its training
  /// number (0 analysis, 1 memory, 2 arithmetic, 3 counting) and its score:
  /// the popup, which stores the score at once, replaces the running scene
  /// with tiles fading to the top-right (0.8 s). The trainings reach it as
  /// the result-popup screen of the screen table, which comes here.
  static void PopGameOver(int trainingNumber, int score);
  /// A new scene holding a popup for the two values; null (logged) when the
  /// layer cannot be built. The screen table adds the more-games button.
  static engine::RefPtr<engine::Scene> scene(int trainingNumber, int score, RoundFacts facts = {});

  /// Use scene(); public only so that the engine's factory can build it.
  GameOver(int trainingNumber, int score, RoundFacts facts = {})
      : LayoutScreen(kLayoutFile), trainingNumber_(trainingNumber), score_(score), facts_(facts) {}
  ~GameOver() override;

  const char* typeName() const override { return "GameOver"; }
  bool init() override;

  /// The one touch handler of all six buttons; acts on touch-ended only.
  void menuCloseCallback(engine::Ref* sender, engine::TouchEventType type) {
    handleTouch(sender, type);
  }
  /// Back to a new training select screen with a backward page turn.
  void goHome();
  /// Shows the music switch on the music button; plays the menu music when on.
  void ShowBtnMusic();

  int trainingNumber() const { return trainingNumber_; }
  /// The training the next-training button opens: (number + 1) mod 4.
  int nextTrainingNumber() const { return (trainingNumber_ + 1) % kTrainingCount; }

 protected:
  void onButton(int tag, engine::Node* sender) override;
  void onBackKey() override { goHome(); }

 private:
  void storeScore();
  void setUpLayoutWidgets();

  int trainingNumber_;
  /// Only for the build: stored and shown in init().
  int score_;
  RoundFacts facts_;
  /// Owned by this layer as a child; null only if it could not be made.
  engine::Button* musicButton_ = nullptr;
};
