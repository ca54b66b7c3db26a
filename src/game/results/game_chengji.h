// The score report: the latest score of each training as a bar with its
// number, and their total. It is opened from the home menu and the result
// popup, reads the game state and never writes it, and leads back to the
// home menu; a button held for two seconds in its corner leads grown-ups to
// the progress screen.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/core/layout_screen.h"
#include "game/core/training_numbers.h"

namespace engine {
class AtlasLabel;
class Button;
class Node;
}  // namespace engine

class GameChengji : public LayoutScreen {
 public:
  static constexpr const char* kLayoutFile = "qorbul/xl_cz.json";
  /// Layout widgets: the figure's placeholder, the total and the rows of
  /// trainings 0 to 3 (each holding bar, marker and label, tag 0 each).
  static constexpr int kFigureTag = 211;
  static constexpr int kTotalLabelTag = 215;
  static constexpr int kFirstRowTag = 216;
  static constexpr int kRowChainTag = 0;
  /// Buttons made in code; the music button is never shown.
  static constexpr int kMusicButtonTag = 102;
  static constexpr int kBackButtonTag = 104;
  /// The grown-ups' way to the progress screen: held for two seconds.
  static constexpr int kProgressButtonTag = 105;
  static constexpr const char* kMusic = "snd/bg1.mp3";
  static constexpr const char* kFigureFrame = "ttlhappy01.png";
  static constexpr int kAdCodeOnEntry = 1001;
  static constexpr int kAdCodeOnLeaving = 1;
  /// Scores are drawn between 0 and this; the label still shows the score.
  static constexpr float kScoreCap = 50.0f;
  /// The marker stays this far under the stretched bar's top, on screen.
  static constexpr float kMarkerDrop = 20.0f;

  /// How far a bar is stretched for `score`: 1 at 0 or less, 4.5 at 50 or more.
  static float stretchFor(int score);

  /// A new report scene; seeds the random source first. Both numbers are
  /// ignored (every caller passes 0 and 0). Null (logged) when the layer
  /// cannot be built. The caller chooses the transition.
  static engine::RefPtr<engine::Scene> scene(int unused1, int unused2);

  /// Use scene(); public only so that the engine's factory can build it.
  GameChengji() : LayoutScreen(kLayoutFile) {}
  ~GameChengji() override;

  const char* typeName() const override { return "GameChengji"; }
  bool init() override;

  /// Fills the bars, markers, labels and the total from the score list.
  void bindScore();
  /// The touch handler of both buttons; acts on touch-ended only.
  void NextLevel(engine::Ref* sender, engine::TouchEventType type) { handleTouch(sender, type); }
  /// Tells the host (code 1) and goes back to a new home menu.
  void BackClicked();

  engine::Button* musicButton() const { return musicButton_; }

 protected:
  void onButton(int tag, engine::Node* sender) override;
  void onBackKey() override { BackClicked(); }

 private:
  struct Row {
    engine::Node* bar = nullptr;
    engine::Node* marker = nullptr;
    engine::AtlasLabel* label = nullptr;
  };

  void findRows();
  void createButtons(engine::Vec2 origin);
  void createProgressButton(engine::Vec2 origin);
  void placeFigure();

  // Non-owning: the layout tree, a child of this layer, owns them; null
  // where the layout lacks them.
  std::array<Row, kTrainingCount> rows_{};
  engine::AtlasLabel* totalLabel_ = nullptr;
  engine::Size visibleSize_;
  /// Owned by this layer as a child; null only if it could not be made.
  engine::Button* musicButton_ = nullptr;
};
