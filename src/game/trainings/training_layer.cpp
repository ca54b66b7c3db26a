/*
 * Runs the round that the trainings share, from the layout's widgets to the result popup. Two
 * timers drive it: a one-second tick, which runs from the build but counts only after the start,
 * and a one-shot wait between an answer and the next question. An answer passes through answer(),
 * showIsRight() and initAnswer(), with the answer lock set until the next question is built. The
 * build steps look widgets up by tag, so the layout must be loaded before them, and
 * readVisibleSize() must come before createBackButton().
 */
#include "game/trainings/training_layer.h"

#include <string>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/screens.h"

namespace {

constexpr float kStartPulse = 1.3f;
constexpr int kRaisedLabelZ = 100;
constexpr int kFeedbackMarkZ = 1234;
constexpr int kBackButtonZ = 110;
constexpr float kBackButtonScale = 0.7f;
constexpr float kBackButtonInset = 40.0f;
constexpr float kCountdownInterval = 1.0f;
// The rest and the fade add up to 0.8 s, the same as kFeedbackSeconds, so the mark is gone about
// when the next question comes.
constexpr float kFeedbackRestSeconds = 0.5f;
constexpr float kFeedbackFadeSeconds = 0.3f;
constexpr engine::Transition kBackToSelect{engine::TransitionKind::PageTurnBackward, 0.8f};
constexpr engine::Transition kToResult{engine::TransitionKind::FadeTilesTopRight, 0.8f};

constexpr const char* kDiffTimeKey = "diffTime";
constexpr const char* kShowRightOverKey = "showRightOver";

std::string formatInt(int value) {
  return std::to_string(value);
}

}  // namespace

void TrainingLayer::readVisibleSize() {
  visibleSize_ = engine::Director::instance().getVisibleSize();
}

bool TrainingLayer::setUpStartButton() {
  startButton_ = findWidgetAs<engine::Button>(kStartButtonTag);
  if (startButton_ == nullptr) return false;
  GameData::sharedGameData()->DoScale(startButton_, kStartPulse);
  attachButtonHandler(startButton_);
  return true;
}

// Training 1 gives "snd/tip/1.mp3".
std::string TrainingLayer::spokenTipFile() const {
  return "snd/tip/" + formatInt(info_.number) + ".mp3";
}

void TrainingLayer::playSpokenTip() {
  SoundManager::sharedSoundManager()->playBackgroundMusic(spokenTipFile());
}

void TrainingLayer::playSpokenTipOnce() {
  SoundManager::sharedSoundManager()->playEffectSound(spokenTipFile());
}

// The counts are set before bindRightNum(), so the score label starts at 0. The time label keeps
// the layout's own text until the first counted tick.
bool TrainingLayer::setUpLabels() {
  timeLeft_ = info_.timeLimitSeconds;
  rightCount_ = 0;
  scoreLabel_ = findWidgetAs<engine::AtlasLabel>(kScoreLabelTag);
  if (scoreLabel_ == nullptr) return false;
  bindRightNum();
  timeLabel_ = findWidgetAs<engine::AtlasLabel>(kTimeLabelTag);
  if (timeLabel_ == nullptr) return false;
  for (engine::Node* label :
       {static_cast<engine::Node*>(scoreLabel_), static_cast<engine::Node*>(timeLabel_)}) {
    if (engine::Node* parent = label->getParent()) parent->setLocalZOrder(kRaisedLabelZ);
  }
  return true;
}

bool TrainingLayer::setUpFeedbackMark() {
  feedbackMark_ = findWidgetAs<engine::ImageView>(info_.feedbackMarkTag);
  if (feedbackMark_ == nullptr) return false;
  feedbackMark_->setVisible(false);
  feedbackMark_->setLocalZOrder(kFeedbackMarkZ);
  return true;
}

void TrainingLayer::createBackButton() {
  engine::RefPtr<engine::Button> button =
      engine::Button::create("comm/menu_down1.qerva", "comm/menu_down2.qerva", "");
  // Without the button the layer still works: backButton_ stays null and the back key still leads
  // out.
  if (!button) return;
  button->setScale(kBackButtonScale);
  // 40 units in from the left and from the full height: a visible height of 640 puts the button at
  // (40, 600).
  button->setPosition(kBackButtonInset, visibleSize_.height - kBackButtonInset);
  button->setTag(kBackButtonTag);
  attachButtonHandler(button.get());
  addChild(button, kBackButtonZ);
  backButton_ = button.get();
}

// The start does not restart this timer, so the first counted tick can come less than a second
// after it.
void TrainingLayer::startCountdown() {
  schedule([this](float elapsed) { diffTime(elapsed); }, kCountdownInterval, kDiffTimeKey);
}

void TrainingLayer::onButton(int tag, engine::Node* /*sender*/) {
  if (tag == kStartButtonTag) {
    startTraining();
  } else if (tag == kBackButtonTag) {
    BackClicked();
  }
}

void TrainingLayer::startTraining() {
  if (startButton_ != nullptr) startButton_->setVisible(false);
  started_ = true;
  SoundManager* sound = SoundManager::sharedSoundManager();
  sound->stopBackgroundMusic();
  sound->playEffectSound("snd/go.mp3");
  sound->playBackgroundMusic("snd/bggame.mp3");
  initAnswer();
}

void TrainingLayer::diffTime(float /*elapsed*/) {
  if (!started_) return;
  --timeLeft_;
  // The test is below 0, so a limit of 60 shows 0 on the 60th counted tick and ends on the 61st.
  if (timeLeft_ < 0) {
    unschedule(kDiffTimeKey);
    over_ = 1;
    if (flow_.clearStartedAtTimeOut) started_ = false;
    // The popup replaces this scene; until it is built the table logs the
    // hand-over and the training stays, over.
    openScreen(Screen::ResultPopup, kToResult,
               {info_.number, getScore(), getRightCount(), info_.timeLimitSeconds});
  }
  if (timeLabel_ != nullptr) timeLabel_->setString(formatInt(timeLeft_));
}

void TrainingLayer::bindRightNum() {
  if (scoreLabel_ != nullptr) scoreLabel_->setString(formatInt(getScore()));
}

void TrainingLayer::answer(int choice) {
  if (answerLock_) return;
  // Set before judging, so a second touch during the feedback is not counted as another answer.
  answerLock_ = true;
  showIsRight(choice);
}

void TrainingLayer::showIsRight(int choice) {
  // Judged first, because initAnswer() below may already replace the right choice with that of the
  // next question.
  const bool right = choice == rightChoice();
  countAnswer(right);
  SoundManager::sharedSoundManager()->playEffectSound(right ? flow_.rightSound : flow_.wrongSound);
  if (feedbackMark_ != nullptr)
    feedbackMark_->loadTexture(right ? "pics/right.png" : "pics/error.png");
  bindRightNum();
  flashFeedbackMark();
  // Without the pause initAnswer() runs inside this call, so the lock can be clear again by the
  // time answer() returns.
  if (!flow_.pauseAfterAnswer) {
    initAnswer();
    return;
  }
  scheduleOnce([this](float elapsed) { showRightOver(elapsed); }, kFeedbackSeconds,
               kShowRightOverKey);
}

void TrainingLayer::showRightOver(float /*elapsed*/) {
  initAnswer();
}

// The first question has no answer before it, so the lock is set here as well as in answer().
// keepClosed_ is cleared before buildQuestion(), so that one question's request to stay closed
// does not carry over to the next.
void TrainingLayer::initAnswer() {
  answerLock_ = true;
  keepClosed_ = false;
  buildQuestion();
  if (!keepClosed_) answerLock_ = false;
}

void TrainingLayer::countAnswer(bool right) {
  if (right) {
    // The score follows at three points each: with 2 right, a wrong answer takes it from 6 to 3;
    // with 0 right, it stays 0.
    ++rightCount_;
  } else if (--rightCount_ < 0) {
    rightCount_ = 0;
  }
}

void TrainingLayer::flashFeedbackMark() {
  if (feedbackMark_ == nullptr) return;
  // The last fade-out left the opacity at 0, so showing the mark alone would not make it visible
  // again.
  feedbackMark_->setOpacity(255);
  feedbackMark_->setVisible(true);
  feedbackMark_->runAction(
      engine::Sequence::create({engine::DelayTime::create(kFeedbackRestSeconds),
                                engine::FadeOut::create(kFeedbackFadeSeconds)}));
}

void TrainingLayer::BackClicked() {
  GameData::showAd(1);
  leaveForSelect();
}

void TrainingLayer::leaveForSelect() {
  openScreen(Screen::Select, kBackToSelect);
}

bool TrainingLayer::acceptsAnswer() const {
  // over_ is tested on its own because started_ stays true after the time runs out, unless the
  // flow clears it.
  return started_ && over_ == 0 && !answerLock_;
}

void TrainingLayer::logBuildFailure(int trainingNumber) {
  engine::log("training %i could not be built", trainingNumber);
}
