/*
 * Deals random animals into cages by the right count, drives them past the barn and then offers
 * the number buttons. buildQuestion fills a cage through initCage and bindCage, and moveCage
 * queues actions whose callbacks carry the question on: hideAnimal at the barn, cageMoveOver past
 * the right edge, showUI once no cage is pending. barnCount_ starts as the number of animals dealt
 * and drops by one for each that stays outside, so it is the answer once the last cage has passed
 * the barn.
 */
#include "game/trainings/game_count.h"

#include <string>

#include "engine/action/actions.h"
#include "engine/res/animation_cache.h"
#include "engine/res/sprite_from_cache.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/core/game_data.h"
#include "game/core/game_random.h"
#include "game/core/item_kinds.h"

namespace {

constexpr const char* kFirstAnimalFrame = "image268.png";
constexpr const char* kEyeFrame = "image172.png";
constexpr const char* kMarkPicture = "pics/xx.png";
constexpr int kMarkTag = 0;
constexpr float kMarkDrop = -10.0f;
constexpr int kEyeZ = 11;
constexpr int kFirstEyeAnimation = 10;  // slot of "ani_eye_name1" in the name table
constexpr float kPulse = 1.1f;

constexpr double kCageStartGap = 1.44;  // cage 1 starts this much after cage 0
constexpr double kCageFirstDelay = 0.01;
constexpr float kDriveSeconds = 2.5f;
constexpr float kBarnStopSeconds = 0.2f;
constexpr float kBarnPulse = 1.2f;
constexpr float kBarnPulseHalfSeconds = 0.2f;
constexpr float kHandSeconds = 1.8f;
constexpr float kHandReachPastButton = 10.0f;

constexpr int kRightCountForTwoCages = 10;  // level 2
// Used as the number of right answers per level: 9 right give level 1, 10 give level 2.
constexpr int kAnimalsPerLevel = 5;

engine::RefPtr<engine::Animate> loopingAnimation(const char* name) {
  return engine::Animate::create(engine::AnimationCache::shared().getAnimation(name));
}

}  // namespace

engine::RefPtr<engine::Scene> GameCount::scene(int /*unused*/) {
  return buildScene<GameCount>();
}

// MoveHand reads the hand and button 0, so it has to follow setUpAnswerButtons. A failed step
// returns false at once and leaves the members of the later steps null.
bool GameCount::init() {
  if (!TrainingLayer::init()) return false;
  GameData::showAd(1001);
  listenForBackKey();
  readVisibleSize();
  if (!loadLayout() || !setUpStartButton()) return false;
  playSpokenTip();
  if (!setUpLabels() || !setUpCages() || !setUpEyes() || !setUpAnswerButtons()) return false;
  if (!setUpDecorations()) return false;
  createBackButton();
  setRightCount(0);
  level_ = 0;
  MoveHand();
  bindRightNum();
  startCountdown();
  return true;
}

bool GameCount::setUpCages() {
  for (int c = 0; c < kCageCount; ++c) {
    cages_[c] = findWidget(kCageTag0 + c);
    if (cages_[c] == nullptr) return false;
    cages_[c]->setPositionX(-kOffScreen);
    for (int k = 0; k < kSlotsPerCage; ++k) {
      // Slot tags step by 10 per cage, so slot 2 of cage 1 is 510 + 10 + 2 = 522. The slot just
      // lends the sprite its place, scale and parent.
      engine::Node* slot = findWidget(kSlotTag0 + 10 * c + k);
      if (slot == nullptr || slot->getParent() == nullptr) return false;
      slot->setVisible(false);
      engine::RefPtr<engine::Sprite> animal = engine::createSpriteWithFrameName(kFirstAnimalFrame);
      engine::RefPtr<engine::Sprite> mark = engine::createSpriteFromFile(kMarkPicture);
      if (!animal || !mark) return false;
      animal->setPosition(slot->getPosition());
      animal->setScale(slot->getScaleX());
      animal->setTag(2 * c + k);
      slot->getParent()->addChild(animal);
      animal->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
      animal->addChild(mark);
      mark->setPosition(animal->getContentSize().width / 2, kMarkDrop);
      mark->setVisible(false);
      mark->setTag(kMarkTag);
      animals_[c][k] = animal.get();
      marks_[c][k] = mark.get();
    }
  }
  return true;
}

bool GameCount::setUpEyes() {
  for (int e = 0; e < kEyeCount; ++e) {
    engine::Node* slot = findWidget(kEyeTag0 + e);
    if (slot == nullptr || slot->getParent() == nullptr) return false;
    slot->setVisible(false);
    engine::RefPtr<engine::Sprite> eye = engine::createSpriteWithFrameName(kEyeFrame);
    if (!eye) return false;
    eye->setPosition(slot->getPosition());
    eye->setScale(slot->getScaleX());
    eye->setTag(kEyeTag0 + e);
    eye->setVisible(false);
    slot->getParent()->addChild(eye, kEyeZ);
    eye->runAction(loopingAnimation(kAnimationNames[kFirstEyeAnimation + e]));
    eyes_[e] = eye.get();
  }
  return true;
}

bool GameCount::setUpAnswerButtons() {
  for (int k = 0; k < kAnswerButtonCount; ++k) {
    answerButtons_[k] = findWidgetAs<engine::Button>(kAnswerButtonTag0 + k);
    if (answerButtons_[k] == nullptr) return false;
    attachButtonHandler(answerButtons_[k]);
    answerButtons_[k]->setVisible(false);
  }
  hand_ = findWidget(kHandTag);
  if (hand_ == nullptr) return false;
  hand_->setVisible(false);
  return true;
}

bool GameCount::setUpDecorations() {
  if (!setUpFeedbackMark()) return false;
  GameData* data = GameData::sharedGameData();
  data->DoScale(feedbackMark(), kPulse);
  engine::Node* decoration = findWidget(kDecorationTag);
  barn_ = findWidget(kBarnTag);
  if (decoration == nullptr || barn_ == nullptr) return false;
  data->DoScale(decoration, kPulse);
  return true;
}

// Right counts 0 and 1 give one animal, 2 to 4 give one or two, and from 5 on a cage holds two or
// three. From 10 on a second cage follows.
void GameCount::buildQuestion() {
  hideQuestionWidgets();
  barnCount_ = 0;
  cageCapacity_ = 3;
  markFlag_ = 1;
  const int right = getRightCount();
  level_ = right / kAnimalsPerLevel;
  if (right <= 1) {
    cageCapacity_ = 1;
  } else if (right <= 4) {
    cageCapacity_ = 2;
  }
  for (engine::Node* cage : cages_) cage->setVisible(false);
  initCage(0);
  // Setting this after initCage is early enough: initCage only queues the drive, and cageMoveOver
  // runs at the end of that chain.
  cagesPending_ = 1;
  if (level_ >= kRightCountForTwoCages / kAnimalsPerLevel) {
    cagesPending_ = 2;
    // Cage 0 has already been bound with the flag at 1, so it shows its marks in any case and this
    // draw decides for cage 1 alone.
    markFlag_ = randomBelow(2);
    initCage(1);
  }
}

// The marks must be hidden here, because bindCage leaves the mark of an empty slot as it finds it.
void GameCount::hideQuestionWidgets() {
  for (engine::Button* button : answerButtons_) button->setVisible(false);
  for (const auto& cageMarks : marks_) {
    for (engine::Sprite* mark : cageMarks) mark->setVisible(false);
  }
  for (engine::Sprite* eye : eyes_) eye->setVisible(false);
  hand_->setVisible(false);
}

int GameCount::getRandItem() {
  return randomBelow(kKindCount);
}

void GameCount::initCage(int cage) {
  engine::Node* node = cages_[cage];
  node->setVisible(true);
  node->setPosition(-kOffScreen, node->getPositionY());
  int items[kSlotsPerCage] = {kEmptySlot, kEmptySlot, kEmptySlot};
  if (cageCapacity_ == 1) {
    items[1] = getRandItem();
    ++barnCount_;
  } else {
    // Capacity 2 draws 0, 1 or 2 and turns 0 into 1, so one animal comes two times in three. At
    // levels 1 and 2 the capacity is 3 and a 1 also becomes 2, which gives two animals three times
    // in four. Above level 2 another draw replaces the result with 2 or 3 at even odds.
    int animals = randomBelow(cageCapacity_ + 1);
    if (animals == 0) animals = 1;
    if (level_ > 0 && animals == 1) animals = 2;
    if (level_ > 2) animals = 2 + randomBelow(2);
    for (int i = 0; i < animals; ++i) {
      const int kind = getRandItem();
      // If the slot is taken, the animal moves on to the next, wrapping from 2 to 0. The search
      // ends because a cage gets at most three animals for its three slots.
      int slot = randomBelow(kSlotsPerCage);
      while (items[slot] != kEmptySlot) slot = (slot + 1) % kSlotsPerCage;
      // Counted as if it went in; hideAnimal takes it off again when it stays outside.
      ++barnCount_;
      items[slot] = kind;
    }
  }
  bindCage(cage, items);
}

void GameCount::bindCage(int cage, const int* items) {
  for (int k = 0; k < kSlotsPerCage; ++k) {
    // hideAnimal needs this copy, since the array in initCage is gone when the cage reaches the
    // barn.
    cageItems_[cage][k] = items[k];
    engine::Sprite* animal = animals_[cage][k];
    animal->stopAllActions();
    const int kind = items[k];
    if (kind < 0 || kind >= kAnimalKindCount) {
      animal->setVisible(false);
      continue;
    }
    animal->setVisible(true);
    engine::setSpriteFrameByName(*animal, itemKindPictureName(kind));
    marks_[cage][k]->setVisible(markFlag_ == 1);
    animal->runAction(loopingAnimation(kAnimationNames[kind]));
  }
  moveCage(cage);
}

// Cage 0 starts at 0.01 s, reaches the barn at 2.51 s and is out at 5.21 s. Cage 1 does the same
// at 1.45, 3.95 and 6.65 s, so cage 0 is judged first.
void GameCount::moveCage(int cage) {
  engine::Node* node = cages_[cage];
  const float y = node->getPositionY();
  const auto delay = static_cast<float>(cage * kCageStartGap + kCageFirstDelay);
  node->runAction(engine::Sequence::create({
      engine::DelayTime::create(delay),
      engine::MoveTo::create(kDriveSeconds, engine::Vec2(barn_->getPositionX(), y)),
      engine::CallFunc::create([this, node, cage] { hideAnimal(node, cage); }),
      engine::DelayTime::create(kBarnStopSeconds),
      engine::MoveTo::create(kDriveSeconds, engine::Vec2(visibleSize().width + kOffScreen, y)),
      engine::CallFunc::create([this, node, cage] { cageMoveOver(node, cage); }),
  }));
}

void GameCount::hideAnimal(engine::Node* /*sender*/, int cage) {
  for (engine::Sprite* eye : eyes_) eye->setVisible(true);
  // This has to be the resting scale, to which the pulse returns. It is, because a pulse lasts 0.4
  // s and the second cage arrives 1.44 s after the first.
  const float scale = barn_->getScaleX();
  barn_->runAction(
      engine::Sequence::create({engine::ScaleTo::create(kBarnPulseHalfSeconds, scale * kBarnPulse),
                                engine::ScaleTo::create(kBarnPulseHalfSeconds, scale)}));
  for (int k = 0; k < kSlotsPerCage; ++k) {
    // An empty slot makes no draw and does not move the divisor on.
    if (cageItems_[cage][k] < 0) continue;
    if (animalGoesIn()) {
      animals_[cage][k]->setVisible(false);
    } else {
      --barnCount_;
    }
  }
}

// With divisor 2 an animal goes in one time in two, with 3 one time in three. The update takes 2
// to 3, and 3 to 0, which is then lifted back to 2.
bool GameCount::animalGoesIn() {
  const bool goesIn = randomBelow(barnDivisor_) == 0;
  barnDivisor_ = (barnDivisor_ + 1) % 4;
  if (barnDivisor_ <= 1) barnDivisor_ = 2;
  return goesIn;
}

void GameCount::cageMoveOver(engine::Node* /*sender*/, int /*cage*/) {
  if (--cagesPending_ == 0) showUI();
}

void GameCount::showUI() {
  for (engine::Button* button : answerButtons_) button->setVisible(true);
  hand_->setVisible(true);
}

void GameCount::MoveHand() {
  const engine::Vec2 home = hand_->getPosition();
  const engine::Vec2 target(answerButtons_[0]->getPositionX() + kHandReachPastButton, home.y);
  hand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveTo::create(kHandSeconds, target), engine::MoveTo::create(kHandSeconds, home)})));
}

void GameCount::onButton(int tag, engine::Node* sender) {
  // Once time is up no button of the counting training acts.
  if (isOver()) return;
  if (tag >= kAnswerButtonTag0 && tag < kAnswerButtonTag0 + kAnswerButtonCount) {
    answer(tag - kAnswerButtonTag0);
  } else if (tag == kMusicButtonTag) {
    GameData::refreshMusicSts(true, dynamic_cast<engine::Button*>(sender), "snd/bg1.mp3");
  } else {
    TrainingLayer::onButton(tag, sender);
  }
}

// Button 0 stands for all ten, which are shown and hidden together. The null test covers a call
// before the buttons are found.
bool GameCount::acceptsAnswer() const {
  return TrainingLayer::acceptsAnswer() && answerButtons_[0] != nullptr &&
         answerButtons_[0]->isVisible();
}

// The wrong answer is the next number, with 9 wrapping to 0. Before the last cage has passed the
// barn, barnCount_ still includes animals that may stay outside.
engine::Vec2 GameCount::answerPoint(bool right) const {
  const int answer = right ? barnCount_ : (barnCount_ + 1) % kAnswerButtonCount;
  const engine::Button* button = answerButton(answer);
  const engine::Size size = button->getContentSize();
  return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::vector<engine::Node*> GameCount::focusChoices() const {
  return {answerButtons_.begin(), answerButtons_.end()};
}

bool GameCount::isMarkShown(int cage, int slot) const {
  const engine::Sprite* mark = marks_[cage][slot];
  return mark != nullptr && mark->isVisible();
}
