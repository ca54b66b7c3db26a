// The analysis training (number 0, 60 s): one or two balance scales tilt
// towards their heavier item, and the player touches the choice that shows
// the item heaviest of all.
#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/scene/scene.h"
#include "game/trainings/fenxi_question.h"
#include "game/trainings/training_layer.h"

namespace engine {
class ImageView;
class Node;
class Sprite;
}  // namespace engine

class GameFenxi : public TrainingLayer {
 public:
  static constexpr int kTrainingNumber = kTrainingAnalysis;
  static constexpr int kScaleCount = FenxiQuestion::kScaleCount;
  static constexpr int kSideCount = FenxiQuestion::kSideCount;
  static constexpr int kChoiceCount = FenxiQuestion::kMaxChoices;
  static constexpr int kScaleTag0 = 100;
  static constexpr int kBeamTag0 = 110;
  /// Side k of scale s is the placeholder kSideTag0 + 2s + k.
  static constexpr int kSideTag0 = 130;
  static constexpr int kChoiceTag0 = 34;
  static constexpr int kHandTag = 38;

  /// The scene entry: a new scene with a new analysis training; the argument
  /// is ignored (every caller passes 0). Null when the layer cannot be built.
  static engine::RefPtr<engine::Scene> scene(int unused);

  /// Use scene(); public only so that the engine's factory can build it.
  GameFenxi() : TrainingLayer(kTrainings[kTrainingAnalysis]) {}

  bool init() override;
  const char* typeName() const override { return "GameFenxi"; }

  /// Starts the pointing hand, once while the layer is built.
  void MoveHand();
  /// Turns a touch on a choice into an answer. True claims the touch: on a
  /// choice, and on anything while an answer shows or the time is up.
  bool onTouchBegan(const engine::Touch& touch);

  /// The centre of the heaviest kind's choice, or of another shown choice.
  engine::Vec2 answerPoint(bool right) const override;
  /// The pictures of the current question's choices.
  std::vector<engine::Node*> focusChoices() const override;

  // What the current question holds, for tests and the autoplayer.
  const FenxiQuestion& question() const { return question_; }
  int getLevel() const { return question_.level(); }
  int getChoiceCount() const { return question_.choiceCount(); }
  /// The item sprites of a scale's side (non-owning; they live with the layer).
  const engine::Sprite* mainSprite(int scale, int side) const { return mains_[at(scale, side)]; }
  const engine::Sprite* extraSprite(int scale, int side) const { return extras_[at(scale, side)]; }
  /// Where a side's second item stands when it is not moved aside.
  engine::Vec2 extraHome(int scale, int side) const { return extraHomes_[at(scale, side)]; }

 protected:
  int rightChoice() const override { return question_.answerIndex(); }
  /// Builds a question and shows it at once; the choices take touches from
  /// the moment the frame clears the answer lock.
  void buildQuestion() override;

 private:
  static int at(int scale, int side) { return kSideCount * scale + side; }

  void registerTouchListener();
  bool setUpScales();
  bool setUpChoices();
  /// Shows scale s as the question has it: shown or hidden, its tilt, its
  /// items and second items.
  void bindCage(int scale);
  void showItem(engine::Sprite* sprite, int kind, bool animate);
  /// The choice under a world point, or -1.
  int choiceAt(engine::Vec2 worldPoint) const;
  const engine::ImageView* choice(int c) const { return choices_[c]; }

  // Non-owning. The sprites are children of the placeholders' parents (the
  // beams), the widgets belong to the layout tree; all live as long as this
  // layer.
  std::array<engine::Node*, kScaleCount> scales_{};
  std::array<engine::Node*, kScaleCount> beams_{};
  std::array<engine::Sprite*, kScaleCount * kSideCount> mains_{};
  std::array<engine::Sprite*, kScaleCount * kSideCount> extras_{};
  std::array<engine::Vec2, kScaleCount * kSideCount> extraHomes_{};
  std::array<engine::ImageView*, kChoiceCount> choices_{};
  engine::Node* hand_ = nullptr;

  FenxiQuestion question_;
};
