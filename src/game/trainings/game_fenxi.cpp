/*
 * Puts a FenxiQuestion on screen and turns touches into answers. init places two sprites on each
 * side of each scale, one for the item weighed and one for a second item, and later questions
 * reuse them. buildQuestion first lets question_ make its draws, then bindCage and showItem copy
 * the result to beams and sprites, so showing a question decides nothing itself. A touch runs
 * through onTouchBegan and choiceAt to answer() with the index of the choice.
 */
#include "game/trainings/game_fenxi.h"

#include <algorithm>
#include <string>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/res/animation_cache.h"
#include "engine/res/sprite_from_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/core/game_data.h"
#include "game/core/game_random.h"
#include "game/core/item_kinds.h"
#include "game/core/sound_manager.h"

namespace {

constexpr float kHandSeconds = 1.2f;
constexpr float kHandBelowCard = 10.0f;
const engine::Vec2 kItemAnchor(0.5f, 0.0f);
// The item weighed stands in front of its second item, so that the random
// animal of a doubled side never hides it.
constexpr int kMainItemZ = 1;
constexpr int kSecondItemZ = 0;

engine::RefPtr<engine::Sprite> itemSprite(int kind) {
  return engine::createSpriteWithFrameName(itemKindPictureName(kind));
}

}  // namespace

engine::RefPtr<engine::Scene> GameFenxi::scene(int /*unused*/) {
  return buildScene<GameFenxi>();
}

// MoveHand needs both the hand and the parent of choice 1, so it comes after setUpChoices and the
// search for the hand. The touch listener is live before the first question, which onTouchBegan
// allows for.
bool GameFenxi::init() {
  if (!TrainingLayer::init()) return false;
  GameData::showAd(1001);
  listenForBackKey();
  readVisibleSize();
  if (!loadLayout()) return false;
  registerTouchListener();
  if (!setUpLabels() || !setUpFeedbackMark() || !setUpStartButton()) return false;
  startButton()->setVisible(true);
  // The analysis training silences whatever played before its tip.
  SoundManager::sharedSoundManager()->stopBackgroundMusic();
  playSpokenTip();
  if (!setUpScales() || !setUpChoices()) return false;
  hand_ = findWidget(kHandTag);
  if (hand_ == nullptr) return false;
  createBackButton();
  setRightCount(0);
  MoveHand();
  bindRightNum();
  startCountdown();
  return true;
}

void GameFenxi::registerTouchListener() {
  engine::RefPtr<engine::EventListenerTouchOneByOne> listener =
      engine::EventListenerTouchOneByOne::create();
  // The listener belongs to this layer and ends with it.
  listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
  // An answer is given as the finger goes down, so moving and lifting it do nothing.
  listener->onTouchMoved = [](const engine::Touch&) {};
  listener->onTouchEnded = [](const engine::Touch&) {};
  listener->setSwallowTouches(true);
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                           this);
}

bool GameFenxi::setUpScales() {
  for (int s = 0; s < kScaleCount; ++s) {
    scales_[s] = findWidget(kScaleTag0 + s);
    beams_[s] = findWidget(kBeamTag0 + s);
    if (scales_[s] == nullptr || beams_[s] == nullptr) return false;
    scales_[s]->setVisible(false);
    for (int k = 0; k < kSideCount; ++k) {
      engine::Node* side = findWidget(kSideTag0 + kSideCount * s + k);
      if (side == nullptr || side->getParent() == nullptr) return false;
      side->setVisible(false);
      // A passing picture until the first question. Together with setUpChoices this makes 15 calls
      // of randomBelow (12 here, 3 there), and dropping one would shift the numbers that later
      // calls get from the same seed.
      engine::RefPtr<engine::Sprite> main = itemSprite(randomBelow(kAnimalKindCount));
      if (!main) return false;
      main->setAnchorPoint(kItemAnchor);
      main->setPosition(side->getPosition());
      main->setScale(side->getScaleX());
      main->setTag(kSideCount * s + k);
      side->getParent()->addChild(main, kMainItemZ);

      engine::RefPtr<engine::Sprite> extra = itemSprite(randomBelow(kAnimalKindCount));
      if (!extra) return false;
      extra->setVisible(false);
      extra->setPosition(side->getPosition());
      extra->setAnchorPoint(kItemAnchor);
      extra->setScale(side->getScaleX());
      extra->setTag(kSideCount * s + k);
      side->getParent()->addChild(extra, kSecondItemZ);
      mains_[at(s, k)] = main.get();
      extras_[at(s, k)] = extra.get();
      // Kept because bindCage moves the second item aside. Offsets are added to this home and not
      // to the current place, or two questions with an offset of 30 would move it by 60.
      extraHomes_[at(s, k)] = extra->getPosition();
    }
  }
  scales_[0]->setVisible(true);
  return true;
}

bool GameFenxi::setUpChoices() {
  for (int c = 0; c < kChoiceCount; ++c) {
    choices_[c] = findWidgetAs<engine::ImageView>(kChoiceTag0 + c);
    if (choices_[c] == nullptr || choices_[c]->getParent() == nullptr) return false;
    choices_[c]->loadTexture(itemKindPictureName(randomBelow(kAnimalKindCount)),
                             engine::TextureResType::Plist);
  }
  return true;
}

void GameFenxi::buildQuestion() {
  question_.build(getRightCount());
  // The whole card goes, not just the picture on it, when the question has two choices.
  choices_[2]->getParent()->setVisible(question_.choiceCount() > 2);
  for (int s = 0; s < kScaleCount; ++s) bindCage(s);
  // Stops at the choice count because the entries beyond it are kNoKind, which has no picture.
  for (int c = 0; c < question_.choiceCount(); ++c) {
    choices_[c]->loadTexture(itemKindPictureName(question_.choices()[c]),
                             engine::TextureResType::Plist);
  }
}

void GameFenxi::bindCage(int s) {
  const FenxiQuestion::Scale& scale = question_.scale(s);
  scales_[s]->setVisible(scale.shown);
  // A hidden scale keeps its old sprites; its sides may be kNoKind and must not reach showItem.
  if (!scale.shown) return;
  beams_[s]->setRotation(scale.beamRotation());
  for (int k = 0; k < kSideCount; ++k) {
    const int kind = scale.sides[k];
    // A picture stands still, and so does the animal beside it.
    const bool animate = FenxiQuestion::isAnimal(kind);
    engine::Sprite* main = mains_[at(s, k)];
    engine::Sprite* extra = extras_[at(s, k)];
    main->setAnchorPoint(kItemAnchor);
    // Clears the second item of an earlier question, since a scale that is not doubled leaves the
    // loop before touching it again.
    extra->setVisible(false);
    showItem(main, kind, animate);
    if (!scale.doubled) continue;
    const engine::Vec2 home = extraHomes_[at(s, k)];
    extra->setPosition(home.x + scale.secondOffsets[k], home.y);
    extra->setVisible(true);
    showItem(extra, scale.secondKinds[k], animate);
  }
}

void GameFenxi::showItem(engine::Sprite* sprite, int kind, bool animate) {
  // An animation still running from the last question would overwrite the new picture with its own
  // frames.
  sprite->stopAllActions();
  engine::setSpriteFrameByName(*sprite, itemKindPictureName(kind));
  // The flag comes from the item weighed, so the sprite's own kind is tested too. Picture kinds
  // start at 10, where the name table holds eye animations, so a picture must not be looked up
  // there.
  if (!animate || !FenxiQuestion::isAnimal(kind)) return;
  sprite->runAction(engine::Animate::create(
      engine::AnimationCache::shared().getAnimation(kAnimationNames[kind])));
}

bool GameFenxi::onTouchBegan(const engine::Touch& touch) {
  if (isAnswerLocked() || isOver()) return true;
  const int c = choiceAt(touch.getLocation());
  // Not claiming the touch lets other listeners have it.
  if (c < 0) return false;
  // Before the first question there is nothing to judge: the touch is
  // claimed so that it reaches nothing else, and ignored.
  if (!isStarted() || !question_.isBuilt()) return true;
  answer(c);
  bindRightNum();
  return true;
}

// A bounding box is in the parent's coordinates, so the point is converted to the parent's space
// and not the picture's. Before the first question the choice count is 2, which keeps the third
// picture out of reach.
int GameFenxi::choiceAt(engine::Vec2 worldPoint) const {
  for (int c = 0; c < question_.choiceCount(); ++c) {
    const engine::ImageView* view = choice(c);
    const engine::Vec2 local = view->getParent()->convertToNodeSpace(worldPoint);
    if (view->getBoundingBox().containsPoint(local)) return c;
  }
  return -1;
}

void GameFenxi::MoveHand() {
  const engine::Vec2 home = hand_->getPosition();
  const engine::Node* card = choice(1)->getParent();
  // The hand moves straight up or down: x stays at home and y ends 10 below the position of card
  // 1.
  const engine::Vec2 target(home.x, card->getPositionY() - kHandBelowCard);
  hand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveTo::create(kHandSeconds, target), engine::MoveTo::create(kHandSeconds, home)})));
}

std::vector<engine::Node*> GameFenxi::focusChoices() const {
  // Held within 0 to 3, so that the end iterator cannot leave the array.
  const int count = std::min(question_.choiceCount(), kChoiceCount);
  return {choices_.begin(), choices_.begin() + std::max(count, 0)};
}

engine::Vec2 GameFenxi::answerPoint(bool right) const {
  const int count = question_.choiceCount();
  // The wrong choice is the next one, wrapping within the shown choices: with two choices and
  // answer 1 it is 0, never the hidden third.
  const int answer = right ? question_.answerIndex() : (question_.answerIndex() + 1) % count;
  const engine::ImageView* view = choice(answer);
  const engine::Size size = view->getContentSize();
  return view->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
