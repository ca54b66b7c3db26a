// The counting training (number 3, 120 s): one or two cages of animals drive
// past the barn, some animals go in, and the player answers how many did
// with the number buttons 0 to 9.
#pragma once

#include <array>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "game/trainings/training_layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class GameCount : public TrainingLayer {
 public:
  static constexpr int kTrainingNumber = kTrainingCounting;
  static constexpr int kCageCount = 2;
  static constexpr int kSlotsPerCage = 3;
  static constexpr int kEyeCount = 3;
  static constexpr int kEmptySlot = -1;
  static constexpr int kAnswerButtonTag0 = 170;
  static constexpr int kAnswerButtonCount = 10;
  static constexpr int kCageTag0 = 500;
  static constexpr int kSlotTag0 = 510;
  static constexpr int kEyeTag0 = 158;
  static constexpr int kBarnTag = 180;
  static constexpr int kHandTag = 181;
  static constexpr int kDecorationTag = 157;
  /// Where the cages wait, off the left edge, and how far past the right
  /// edge they drive.
  static constexpr float kOffScreen = 100.0f;

  using CageItems = std::array<int, kSlotsPerCage>;

  /// The scene entry: a new scene with a new counting training; the argument
  /// is ignored (every caller passes 0). Null when the layer cannot be built.
  static engine::RefPtr<engine::Scene> scene(int unused);

  /// Use scene(); public only so that the engine's factory can build it.
  GameCount() : TrainingLayer(kTrainings[kTrainingCounting]) {}

  bool init() override;
  const char* typeName() const override { return "GameCount"; }

  /// A random animal kind, below the kind count.
  int getRandItem();
  void initCage(int cage);
  void bindCage(int cage, const int* items);
  void moveCage(int cage);
  void hideAnimal(engine::Node* sender, int cage);
  void cageMoveOver(engine::Node* sender, int cage);
  void showUI();
  /// The pointing hand sweeps to just past the 0 button and back, 1.8 s
  /// each way, for the layer's whole life.
  void MoveHand();

  /// While the answer buttons are shown and the question is open.
  bool acceptsAnswer() const override;
  /// The centre of the barn count's button, or of the next button after it.
  engine::Vec2 answerPoint(bool right) const override;
  /// The number buttons 0 to 9 (hidden while the cages drive).
  std::vector<engine::Node*> focusChoices() const override;

  // What the current question holds, for tests and the autoplayer.
  int getBarnCount() const { return barnCount_; }
  int getLevel() const { return level_; }
  int getCageCapacity() const { return cageCapacity_; }
  int getMarkFlag() const { return markFlag_; }
  int getCagesPending() const { return cagesPending_; }
  const CageItems& cageItems(int cage) const { return cageItems_[cage]; }
  /// The animal sprite of a cage's slot (non-owning; lives with the layer).
  const engine::Sprite* animalSprite(int cage, int slot) const { return animals_[cage][slot]; }
  /// Whether the mark under that animal shows.
  bool isMarkShown(int cage, int slot) const;
  /// The divisor the next animal at the barn is judged by (2 or 3); shared
  /// by every counting training of the running program.
  static int barnDivisor() { return barnDivisor_; }

 protected:
  int rightChoice() const override { return barnCount_; }
  void buildQuestion() override;
  void onButton(int tag, engine::Node* sender) override;

 private:
  bool setUpCages();
  bool setUpEyes();
  bool setUpAnswerButtons();
  bool setUpDecorations();
  void hideQuestionWidgets();
  /// The barn's verdict on one arriving animal; true when it goes in.
  static bool animalGoesIn();
  engine::Button* answerButton(int answer) const { return answerButtons_[answer]; }

  static constexpr int kKindCount = 10;
  /// Starts at 2 with the program and is never reset: it alternates 2, 3 over
  /// every animal that reaches a barn, across questions and trainings.
  static inline int barnDivisor_ = 2;

  // Non-owning. The animals are children of the cages, each mark a child of
  // its animal, the eyes children of the barn's parent; the widgets belong to
  // the layout tree. All of them live as long as this layer.
  std::array<std::array<engine::Sprite*, kSlotsPerCage>, kCageCount> animals_{};
  std::array<std::array<engine::Sprite*, kSlotsPerCage>, kCageCount> marks_{};
  std::array<engine::Sprite*, kEyeCount> eyes_{};
  std::array<engine::Node*, kCageCount> cages_{};
  std::array<engine::Button*, kAnswerButtonCount> answerButtons_{};
  engine::Node* hand_ = nullptr;
  engine::Node* barn_ = nullptr;

  std::array<CageItems, kCageCount> cageItems_{
      {{kEmptySlot, kEmptySlot, kEmptySlot}, {kEmptySlot, kEmptySlot, kEmptySlot}}};
  int barnCount_ = 0;
  int level_ = 0;
  int cageCapacity_ = 3;
  int markFlag_ = 1;
  int cagesPending_ = 0;
};
