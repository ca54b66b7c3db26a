// The memory training (number 1, 60 s): two to four cages show their animals
// for 3 s, then one cage is covered and the player touches, among three to
// five animal pictures, the animal that was in it.
#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "game/trainings/training_layer.h"

namespace engine {
class ImageView;
class Node;
class Sprite;
struct Touch;
}  // namespace engine

class GameJiyi : public TrainingLayer {
 public:
  static constexpr int kTrainingNumber = kTrainingMemory;
  static constexpr int kCageCount = 4;
  static constexpr int kChoiceCount = 5;
  static constexpr int kNoAnimal = -1;
  static constexpr int kCageTag0 = 100;
  static constexpr int kChoiceTag0 = 110;
  static constexpr int kHandTag = 63;
  /// How long the cages show their animals before one is covered.
  static constexpr float kMemoriseSeconds = 3.0f;
  /// One sweep of the hand over all the choices takes this long.
  static constexpr float kHandSweepSeconds = 3.0f;
  /// How far past the last choice the hand reaches.
  static constexpr float kHandReachPastChoice = 10.0f;

  /// The scene entry: a new scene with a new memory training; the argument
  /// is ignored (every caller passes 0). Null when the layer cannot be built.
  static engine::RefPtr<engine::Scene> scene(int unused);

  /// Use scene(); public only so that the engine's factory can build it.
  GameJiyi() : TrainingLayer(kTrainings[kTrainingMemory]) {}

  bool init() override;
  const char* typeName() const override { return "GameJiyi"; }

  /// Shows cage `cage` and puts an animal in it, by the level's rules.
  void initTV(int cage);
  /// A random animal, below the animal kind count.
  int getRandItem();
  /// A random animal in none of the cages filled so far.
  int getDifferentItem();
  /// A random animal in none of the cages of the current question.
  int getDifferentCageItem();
  /// Uncovers cage `cage` and shows `animal` in it, animated.
  void bindCage(int cage, int animal);
  /// Ends the memorise phase: covers a cage, deals the choices, opens the
  /// question.
  void showUI(float elapsed);
  /// The hand sweeps from the first choice to just past the last one and
  /// back to where it stood, 3 s over the choices each way.
  void MoveHand();
  /// Claims every touch while the answer lock is set and ignores it; else
  /// claims a touch on a choice and answers with it. A touch that misses
  /// every choice is left to what lies under the layer.
  bool onTouchBegan(const engine::Touch& touch);

  /// While the choices are shown and the answer lock is clear, before the
  /// start too: the first question is played and counted without the clock.
  bool acceptsAnswer() const override;
  /// The centre of the right choice's picture, or of the next choice's.
  engine::Vec2 answerPoint(bool right) const override;
  /// The pictures of the choices dealt (hidden while the cages are shown).
  std::vector<engine::Node*> focusChoices() const override;

  // What the current question holds, for tests and the autoplayer.
  int getLevel() const { return level_; }
  int getCageCount() const { return cageCount_; }
  int getChoiceCount() const { return choiceCount_; }
  int getCoveredCage() const { return coveredCage_; }
  int getRightChoice() const { return rightChoice_; }
  int getDuplicateCoin() const { return duplicateCoin_; }
  int cageAnimal(int cage) const { return cageAnimals_[cage]; }
  int choiceAnimal(int choice) const { return choiceAnimals_[choice]; }
  /// The animal sprite of a cage (non-owning; lives with the layer).
  engine::Sprite* cageSprite(int cage) const { return cageSprites_[cage]; }
  /// Whether the cover of a cage shows.
  bool isCageCovered(int cage) const;
  /// Whether the cages are on view and the choices still to come.
  bool isMemorising() const;

 protected:
  int rightChoice() const override { return rightChoice_; }
  void buildQuestion() override;

 private:
  bool setUpCages();
  bool setUpChoices();
  void listenForTouches();
  /// Whether `animal` is in one of the first `cages` cages.
  bool isInCages(int animal, int cages) const;
  void dealChoices();
  void shuffleChoices();
  void coverCage();
  /// The choice whose picture holds the world point, or -1.
  int choiceAt(engine::Vec2 worldPoint) const;

  // Non-owning. The sprites are children of the cages; the cages, their
  // covers, the choices, their pictures and the hand belong to the layout
  // tree. All of them live as long as this layer.
  std::array<engine::Sprite*, kCageCount> cageSprites_{};
  std::array<engine::Node*, kCageCount> cages_{};
  std::array<engine::Node*, kCageCount> covers_{};
  std::array<engine::Node*, kChoiceCount> choices_{};
  std::array<engine::ImageView*, kChoiceCount> choicePictures_{};
  engine::Node* hand_ = nullptr;

  std::array<int, kCageCount> cageAnimals_{kNoAnimal, kNoAnimal, kNoAnimal, kNoAnimal};
  std::array<int, kChoiceCount> choiceAnimals_{kNoAnimal, kNoAnimal, kNoAnimal, kNoAnimal,
                                               kNoAnimal};
  int level_ = 0;
  int cageCount_ = 2;
  int choiceCount_ = 2;
  int duplicateCoin_ = 0;
  int coveredCage_ = 0;
  int rightChoice_ = 0;
};
