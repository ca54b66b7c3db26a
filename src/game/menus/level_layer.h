// The training select screen: five training buttons (one of them, drawn at
// random, pulses), a home button back to the home menu and the music switch.
// Building it passes the advertising code 1002 to the host.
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

class LevelLayer : public LayoutScreen {
 public:
  static constexpr const char* kLayoutFile = "qorbul/xl_lvl.json";
  /// The layout's training buttons carry the tags 0 to 4.
  static constexpr int kTrainingButtonCount = 5;
  /// The training each button opens, by tag: 0 to 3 are the training
  /// numbers themselves, 4 opens the analysis training again.
  static constexpr std::array<int, kTrainingButtonCount> kTrainingOfButton = {
      kTrainingAnalysis, kTrainingMemory, kTrainingArithmetic, kTrainingCounting,
      kTrainingAnalysis};
  /// Buttons made in code.
  static constexpr int kHomeButtonTag = 103;
  static constexpr int kMusicButtonTag = 102;
  /// Advertising code passed to the host each time the screen is built.
  static constexpr int kAdCode = 1002;

  /// A new training select scene, or null (logged) when its layer cannot be
  /// built. The caller owns it.
  static engine::RefPtr<engine::Scene> scene();

  LevelLayer() : LayoutScreen(kLayoutFile) {}
  ~LevelLayer() override;

  const char* typeName() const override { return "LevelLayer"; }
  bool init() override;

  /// The one touch handler of all seven buttons; acts on touch-ended only.
  void menuCloseCallback(engine::Ref* sender, engine::TouchEventType type) {
    handleTouch(sender, type);
  }
  /// Back to a new home menu with a backward page turn.
  void goHome();
  /// Shows the music switch on the music button; plays the menu music when on.
  void ShowBtnMusic();

  /// Tag of the training button that pulses, drawn when the layer was built.
  int pulsingButtonTag() const { return pulsingTag_; }

 protected:
  void onButton(int tag, engine::Node* sender) override;
  void onBackKey() override { goHome(); }

 private:
  void setUpTrainingButtons();

  /// Owned by this layer as a child; null only if it could not be made.
  engine::Button* musicButton_ = nullptr;
  int pulsingTag_ = -1;
};
