/*
 * Runs the arithmetic race on screen: a picture countdown that keeps calling itself, then a board
 * refilled for each task. scene() hands LoadGame to the scene builder; LoadGame resets the round
 * and calls DaoJiShi, which comes back through DaoJiShiBack after each picture until the number
 * drops below 0. That last pass sets countdownOver_, starts the timer and calls changeQuestion,
 * which makes a task from the right count, writes it into the widgets and slides the picture in.
 */
#include "game/trainings/arrow_layer.h"

#include <string>

#include "engine/action/actions.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/core/game_data.h"
#include "game/core/game_random.h"

namespace {

constexpr float kCountdownEndScale = 2.0f;

std::string numbered(const char* prefix, int number) {
  return prefix + std::to_string(number) + ".png";
}

}  // namespace

engine::RefPtr<engine::Scene> ArrowLayer::scene() {
  return buildScene<ArrowLayer>(&ArrowLayer::LoadGame);
}

bool ArrowLayer::init() {
  if (!TrainingLayer::init()) return false;
  listenForBackKey();
  // The scene entry seeded already; the race seeds as it builds, as it always did.
  seedRandomFromWallClock();
  // The layout has to be loaded before setUpBoard looks for its widgets by tag.
  if (!loadLayout() || !setUpStartButton()) return false;
  playSpokenTipOnce();
  // DaoJiShi flies its pictures to half this width, so it is read before the countdown can begin.
  readVisibleSize();
  if (!setUpBoard() || !setUpLabels() || !setUpFeedbackMark()) return false;
  createBackButton();
  GameData::showAd(1001);
  return true;
}

bool ArrowLayer::setUpBoard() {
  slidingPicture_ = findWidgetAs<engine::ImageView>(kSlidingPictureTag);
  operatorSign_ = findWidgetAs<engine::ImageView>(kOperatorSignTag);
  countdownPicture_ = findWidgetAs<engine::ImageView>(kCountdownPictureTag);
  // The other methods use these pointers without a null check, so a layout lacking one must fail
  // here.
  if (slidingPicture_ == nullptr || operatorSign_ == nullptr || countdownPicture_ == nullptr)
    return false;
  slidingPicture_->setVisible(true);
  countdownPicture_->setVisible(false);
  for (std::size_t i = 0; i < rootSigns_.size(); ++i) {
    rootSigns_[i] = findWidget(kRootSignTags[i]);
    operandLabels_[i] = findWidgetAs<engine::AtlasLabel>(kOperandLabelTags[i]);
    if (rootSigns_[i] == nullptr || operandLabels_[i] == nullptr) return false;
  }
  for (int k = 0; k < kArrowAnswerCount; ++k) {
    answerLabels_[k] = findWidgetAs<engine::AtlasLabel>(kAnswerLabelTags[k]);
    answerButtons_[k] = findWidgetAs<engine::Button>(kAnswerButtonTags[k]);
    if (answerLabels_[k] == nullptr || answerButtons_[k] == nullptr) return false;
    attachButtonHandler(answerButtons_[k]);
  }
  return true;
}

void ArrowLayer::LoadGame() {
  // The right count also sets the difficulty: a task made at 0 is a level 0 addition.
  setRightCount(0);
  countdownNumber_ = kFirstCountdownNumber;
  bindRightNum();
  DaoJiShi();
}

void ArrowLayer::DaoJiShi() {
  countdownPicture_->setVisible(false);
  // The first four calls show 3, 2, 1 and 0; the fifth finds -1 and ends the countdown, four
  // one-second steps after it began.
  if (countdownNumber_ < 0) {
    countdownOver_ = true;
    startCountdown();
    changeQuestion();
    return;
  }
  countdownPicture_->loadTexture(numbered("pics/d", countdownNumber_));
  countdownPicture_->setVisible(true);
  const float y = countdownPicture_->getPositionY();
  // One widget serves every number, so place and scale are reset; without this the next picture
  // would start in the middle at double size.
  countdownPicture_->setPositionX(0);
  countdownPicture_->setScale(1.0f);
  engine::ImageView* picture = countdownPicture_;
  // Move and growth run side by side for one step, then the callback asks for the next picture, by
  // which time the number has been lowered.
  picture->runAction(engine::Sequence::create({
      engine::Spawn::create({
          engine::MoveTo::create(kCountdownStepSeconds, engine::Vec2(visibleSize().width / 2, y)),
          engine::ScaleTo::create(kCountdownStepSeconds, kCountdownEndScale),
      }),
      engine::CallFunc::create([this, picture] { DaoJiShiBack(picture); }),
  }));
  --countdownNumber_;
}

void ArrowLayer::DaoJiShiBack(engine::Node* /*node*/) {
  DaoJiShi();
}

void ArrowLayer::changeQuestion() {
  countdownPicture_->setVisible(false);
  // Level and allowed operations follow the right count, so they stay the same while it does.
  task_ = makeArrowTask(getRightCount());
  hasTask_ = true;
  showTask();
  slidePicture();
}

void ArrowLayer::showTask() {
  for (engine::Node* sign : rootSigns_) sign->setVisible(false);
  if (task_.root) {
    for (engine::Node* sign : rootSigns_) sign->setVisible(true);
  }
  // For a root sum these are already the squares, such as 9 and 25 for a result of 8.
  operandLabels_[0]->setString(std::to_string(task_.first));
  operandLabels_[1]->setString(std::to_string(task_.second));
  for (int k = 0; k < kArrowAnswerCount; ++k) {
    answerLabels_[k]->setString(std::to_string(task_.numberAt(k)));
  }
  // Operations count from 0 but the sign pictures from 1: addition loads pics/f1.png, division
  // pics/f4.png.
  operatorSign_->loadTexture(numbered("pics/f", task_.shownOperation + 1));
}

void ArrowLayer::slidePicture() {
  // An earlier slide still running is left to run beside the new one.
  slidingPicture_->setVisible(true);
  const float y = slidingPicture_->getPositionY();
  slidingPicture_->setPositionX(-slidingPicture_->getContentSize().width);
  slidingPicture_->runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(kSlideRestX, y)));
}

void ArrowLayer::onButton(int tag, engine::Node* sender) {
  // Once time is up no button acts; the back key still does.
  if (isOver()) return;
  const int position = answerPositionOf(tag);
  if (position >= 0) {
    // An answer tapped during the countdown is dropped here and not passed on to the base class.
    if (countdownOver_) answer(position);
  } else if (tag == kBackButtonTag) {
    goHome();
  } else {
    TrainingLayer::onButton(tag, sender);
  }
}

int ArrowLayer::answerPositionOf(int tag) {
  for (int k = 0; k < kArrowAnswerCount; ++k) {
    if (kAnswerButtonTags[k] == tag) return k;
  }
  return -1;
}

void ArrowLayer::goHome() {
  leaveForSelect();
}

bool ArrowLayer::acceptsAnswer() const {
  return TrainingLayer::acceptsAnswer() && countdownOver_;
}

std::vector<engine::Node*> ArrowLayer::focusChoices() const {
  return {answerButtons_.begin(), answerButtons_.end()};
}

engine::Vec2 ArrowLayer::answerPoint(bool right) const {
  // The position after the right one holds the first wrong number; the modulo wraps it, so right
  // position 2 gives 0.
  const int position = right ? task_.rightPosition : (task_.rightPosition + 1) % kArrowAnswerCount;
  const engine::Button* button = answerButtons_[position];
  const engine::Size size = button->getContentSize();
  return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
