/*
 * Shows animals in cages for a while, then covers one cage and asks which animal was in it.
 * buildQuestion clears the old question, fills the cages in order through initTV and schedules
 * showUI for the end of the memorise phase. showUI deals the choices, shuffles them, covers a cage
 * and then looks up where its animal ended up. The question is kept closed from buildQuestion
 * until showUI opens it, and level_ is stored so that both halves use the same question size.
 */
#include "game/trainings/game_jiyi.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/input/touch.h"
#include "engine/res/animation_cache.h"
#include "engine/res/sprite_from_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/image_view.h"
#include "game/core/game_data.h"
#include "game/core/game_random.h"
#include "game/core/item_kinds.h"

namespace {

constexpr const char* kFirstAnimalFrame = "image268.png";
constexpr const char* kShowUIKey = "showUI";
constexpr int kCageSpriteZ = 1;
constexpr float kFeedbackPulse = 1.1f;
constexpr int kRightCountPerLevel = 5;
constexpr int kShuffleDraws = 40;

/// How large a question is, by level (right count / 5); every level from
/// the last row on is as large as that row.
struct QuestionSize {
  int cages;
  int choices;
};
// Each row is cages, then choices: 7 right answers are level 1, with three cages and three
// choices, and 15 or more use the last row. Choices minus one must not exceed the cages, because
// dealChoices copies that many cage animals and adds one stranger. Level 1 needs just three
// choices, since its three cages hold two different animals.
constexpr std::array<QuestionSize, 4> kQuestionSizes = {{{2, 3}, {3, 3}, {3, 4}, {4, 5}}};

constexpr QuestionSize questionSize(int level) {
  return kQuestionSizes[static_cast<std::size_t>(
      std::clamp(level, 0, static_cast<int>(kQuestionSizes.size()) - 1))];
}

/// The level at which one animal sits in two of the three cages.
constexpr int kLevelWithTwin = 1;

}  // namespace

engine::RefPtr<engine::Scene> GameJiyi::scene(int /*unused*/) {
  return buildScene<GameJiyi>();
}

bool GameJiyi::init() {
  if (!TrainingLayer::init()) return false;
  GameData::showAd(1001);
  listenForBackKey();
  readVisibleSize();
  if (!loadLayout()) return false;
  listenForTouches();
  if (!setUpCages() || !setUpStartButton()) return false;
  playSpokenTip();
  if (!setUpChoices()) return false;
  hand_ = findWidget(kHandTag);
  if (hand_ == nullptr) return false;
  hand_->setVisible(false);
  if (!setUpFeedbackMark()) return false;
  GameData::sharedGameData()->DoScale(feedbackMark(), kFeedbackPulse);
  if (!setUpLabels()) return false;
  createBackButton();
  MoveHand();
  // The first question is dealt now: it can be played, and it counts, before
  // the start button starts the clock.
  initAnswer();
  bindRightNum();
  startCountdown();
  return true;
}

void GameJiyi::listenForTouches() {
  engine::RefPtr<engine::EventListenerTouchOneByOne> listener =
      engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // The layer drops its listeners when it is cleaned up or destroyed, so
  // these never run after it is gone.
  listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
  listener->onTouchMoved = [](const engine::Touch&) {};
  listener->onTouchEnded = [](const engine::Touch&) {};
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
      std::move(listener), this);
}

bool GameJiyi::setUpCages() {
  for (int i = 0; i < kCageCount; ++i) {
    engine::Node* cage = findWidget(kCageTag0 + i);
    if (cage == nullptr) return false;
    if (cage->getChildrenCount() < 2) {
      engine::log("GameJiyi: cage %i lacks its cover or its placeholder", kCageTag0 + i);
      return false;
    }
    // The layout's order decides the roles: child 0 is the cover and child 1 the placeholder. The
    // count test above makes both reads valid but cannot notice a swapped order.
    engine::Node* cover = cage->getChildren()[0].get();
    engine::Node* placeholder = cage->getChildren()[1].get();
    cover->setVisible(false);
    placeholder->setVisible(false);
    engine::RefPtr<engine::Sprite> sprite = engine::createSpriteWithFrameName(kFirstAnimalFrame);
    if (!sprite) return false;
    sprite->setPosition(placeholder->getPosition());
    sprite->setScale(placeholder->getScaleX());
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sprite->setTag(i);
    placeholder->getParent()->addChild(sprite, kCageSpriteZ);
    cages_[i] = cage;
    covers_[i] = cover;
    cageSprites_[i] = sprite.get();
  }
  return true;
}

bool GameJiyi::setUpChoices() {
  for (int j = 0; j < kChoiceCount; ++j) {
    engine::Node* choice = findWidget(kChoiceTag0 + j);
    if (choice == nullptr) return false;
    auto* picture = choice->getChildrenCount() > 0
                        ? dynamic_cast<engine::ImageView*>(choice->getChildren()[0].get())
                        : nullptr;
    if (picture == nullptr) {
      engine::log("GameJiyi: choice %i lacks its picture", kChoiceTag0 + j);
      return false;
    }
    choices_[j] = choice;
    choicePictures_[j] = picture;
  }
  return true;
}

void GameJiyi::buildQuestion() {
  level_ = getRightCount() / kRightCountPerLevel;
  for (int j = 0; j < kChoiceCount; ++j) {
    choices_[j]->setVisible(false);
    choiceAnimals_[j] = kNoAnimal;
  }
  // All cages are emptied before the first draw. Otherwise getDifferentItem would also avoid
  // animals left over from the previous question.
  for (int i = 0; i < kCageCount; ++i) {
    cages_[i]->setVisible(false);
    cageAnimals_[i] = kNoAnimal;
  }
  cageCount_ = questionSize(level_).cages;
  for (int i = 0; i < cageCount_; ++i) initTV(i);
  // A start within the memorise phase of the first question deals a new
  // question but leaves the pending end of the phase where it was.
  if (!isScheduled(kShowUIKey)) {
    scheduleOnce([this](float elapsed) { showUI(elapsed); }, kMemoriseSeconds, kShowUIKey);
  }
  keepQuestionClosed();
}

// Cages must be filled in rising order, as later ones look back at earlier ones. At level 1 the
// coin is tossed at cage 1: on 1 it repeats cage 0, on 0 cage 2 repeats cage 0 or 1. With animals
// 4 and 7 in the first two cages, cage 2 gets 4 or 7, so exactly two cages match.
void GameJiyi::initTV(int cage) {
  cages_[cage]->setVisible(true);
  int animal = getDifferentItem();
  if (cage == 1 && level_ == kLevelWithTwin) {
    duplicateCoin_ = randomBelow(2);
    if (duplicateCoin_ == 1) animal = cageAnimals_[0];
  }
  if (cage == 2 && level_ == kLevelWithTwin && duplicateCoin_ == 0) {
    animal = cageAnimals_[randomBelow(2)];
  }
  cageAnimals_[cage] = animal;
  bindCage(cage, animal);
}

int GameJiyi::getRandItem() {
  return randomBelow(kAnimalKindCount);
}

// Stops at the first empty cage, which is enough because cages fill from 0 upwards and nothing
// follows a gap.
bool GameJiyi::isInCages(int animal, int cages) const {
  for (int i = 0; i < cages; ++i) {
    if (cageAnimals_[i] == kNoAnimal) return false;
    if (cageAnimals_[i] == animal) return true;
  }
  return false;
}

// Draws until the animal is new to the question, so there must be more animal kinds than cages
// already filled, or the loop would not end.
int GameJiyi::getDifferentItem() {
  int animal = getRandItem();
  while (isInCages(animal, kCageCount)) animal = getRandItem();
  return animal;
}

int GameJiyi::getDifferentCageItem() {
  int animal = getRandItem();
  while (isInCages(animal, cageCount_)) animal = getRandItem();
  return animal;
}

void GameJiyi::bindCage(int cage, int animal) {
  engine::Sprite* sprite = cageSprites_[cage];
  sprite->stopAllActions();
  covers_[cage]->setVisible(false);
  sprite->setVisible(true);
  engine::setSpriteFrameByName(*sprite, itemKindPictureName(animal));
  sprite->runAction(engine::Animate::create(
      engine::AnimationCache::shared().getAnimation(kAnimationNames[animal])));
}

// The order counts: the right choice can be found only after the shuffle has settled the places
// and coverCage has picked the cage. The search finds a match because the choices include each
// animal in the cages, and they are all different, so there is just one.
void GameJiyi::showUI(float /*elapsed*/) {
  dealChoices();
  shuffleChoices();
  coverCage();
  rightChoice_ = 0;
  for (int j = 0; j < choiceCount_; ++j) {
    if (choiceAnimals_[j] == cageAnimals_[coveredCage_]) {
      rightChoice_ = j;
      break;
    }
  }
  for (int j = 0; j < choiceCount_; ++j) {
    choicePictures_[j]->loadTexture(itemKindPictureName(choiceAnimals_[j]),
                                    engine::TextureResType::Plist);
    choices_[j]->setVisible(true);
  }
  hand_->setVisible(true);
  MoveHand();
  openQuestion();
}

void GameJiyi::dealChoices() {
  choiceCount_ = questionSize(level_).choices;
  // With cages 4, 4, 7 the copy gives 4, 4, and the twin case below turns it into 7, 4. With 4, 7,
  // 4 the copy is already 4, 7. The last choice is an animal from none of the cages.
  for (int j = 0; j < choiceCount_ - 1; ++j) choiceAnimals_[j] = cageAnimals_[j];
  // With one animal in cages 0 and 1, cage 2 holds the other one.
  if (level_ == kLevelWithTwin && choiceAnimals_[0] == choiceAnimals_[1]) {
    choiceAnimals_[0] = cageAnimals_[2];
  }
  choiceAnimals_[choiceCount_ - 1] = getDifferentCageItem();
}

// Place k moves on only after a swap; a draw equal to k is used up without effect. With three
// choices and k at 0, a draw of 2 swaps places 0 and 2 and moves k to 1, and a following draw of 1
// changes nothing.
void GameJiyi::shuffleChoices() {
  int k = 0;
  for (int draw = 0; draw < kShuffleDraws; ++draw) {
    const int r = randomBelow(choiceCount_);
    if (r == k) continue;
    std::swap(choiceAnimals_[r], choiceAnimals_[k]);
    k = (k + 1) % choiceCount_;
  }
}

void GameJiyi::coverCage() {
  coveredCage_ = randomBelow(cageCount_);
  covers_[coveredCage_]->setVisible(true);
  // The other cages stay open, so the player can rule their animals out.
  cageSprites_[coveredCage_]->setVisible(false);
}

// Called again for each question because the number of choices sets both the far end and the time.
// choiceCount_ must be at least 1, as it divides and indexes here.
void GameJiyi::MoveHand() {
  const auto sweep = kHandSweepSeconds / static_cast<float>(choiceCount_);
  const engine::Vec2 home = hand_->getPosition();
  hand_->stopAllActions();
  hand_->setPosition(choices_[0]->getPositionX(), home.y);
  const engine::Vec2 far(choices_[choiceCount_ - 1]->getPositionX() + kHandReachPastChoice, home.y);
  hand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveTo::create(sweep, far), engine::MoveTo::create(sweep, home)})));
}

bool GameJiyi::onTouchBegan(const engine::Touch& touch) {
  if (isAnswerLocked()) return true;
  const int choice = choiceAt(touch.location);
  if (choice < 0) return false;
  answer(choice);
  return true;
}

int GameJiyi::choiceAt(engine::Vec2 worldPoint) const {
  for (int j = 0; j < choiceCount_; ++j) {
    // The picture is a child of the choice, so its box is in the choice's coordinates. Choices
    // that were not dealt are not tested.
    const engine::Vec2 local = choices_[j]->convertToNodeSpace(worldPoint);
    if (choicePictures_[j]->getBoundingBox().containsPoint(local)) return j;
  }
  return -1;
}

// Whether the start button was pressed plays no part, because the first question can be answered
// before it.
bool GameJiyi::acceptsAnswer() const {
  return !isOver() && !isAnswerLocked();
}

engine::Vec2 GameJiyi::answerPoint(bool right) const {
  // The wrong choice is the next one dealt: with five choices and the right one at 4, it is 0.
  const int choice = right ? rightChoice_ : (rightChoice_ + 1) % choiceCount_;
  const engine::ImageView* picture = choicePictures_[choice];
  const engine::Size size = picture->getContentSize();
  return picture->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::vector<engine::Node*> GameJiyi::focusChoices() const {
  return {choicePictures_.begin(), choicePictures_.begin() + choiceCount_};
}

bool GameJiyi::isCageCovered(int cage) const {
  return covers_[cage] != nullptr && covers_[cage]->isVisible();
}

// The pending showUI call is itself the sign of the phase, so there is no separate flag to keep in
// step.
bool GameJiyi::isMemorising() const {
  return isScheduled(kShowUIKey);
}
