// The frame that every training shares: the start button, the one-second
// countdown, the score and time labels, the right/wrong feedback, the back
// button and the back key, and the hand-over to the result popup.
//
// A training derives from TrainingLayer, builds itself in init() by calling
// the build steps below in the order its own rules give, and adds only its
// question rules and widgets. Where a training departs from the frame it
// overrides the hook for that point (the start, the time-out, the back key,
// its own buttons) or assembles the answer from the smaller pieces
// (countAnswer, showFeedbackPicture, flashFeedbackMark).
//
// Widget pointers kept here are non-owning: the layout tree, a child of this
// layer, owns them for the layer's whole life. Timers, actions and listeners
// that call back into the layer belong to its nodes and end with them.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/core/answer_probe.h"
#include "game/core/game_random.h"
#include "game/trainings/training_info.h"

namespace engine {
class AtlasLabel;
class Button;
class ImageView;
}  // namespace engine

class TrainingLayer : public engine::Layer, public AnswerProbe {
 public:
  static constexpr int kStartButtonTag = 1111;
  static constexpr int kBackButtonTag = 104;
  static constexpr int kMusicButtonTag = 102;
  static constexpr int kScoreLabelTag = 9;
  static constexpr int kTimeLabelTag = 7;
  /// Seconds between an answer and the next question.
  static constexpr float kFeedbackSeconds = 0.8f;
  /// Points shown per right answer: the score is three times the right count.
  static constexpr int kPointsPerRightAnswer = 3;

  const TrainingInfo& info() const { return info_; }
  int getTimeLeft() const { return timeLeft_; }
  int getRightCount() const { return rightCount_; }
  int getScore() const { return kPointsPerRightAnswer * rightCount_; }
  bool isStarted() const { return started_; }
  bool isOver() const { return over_ != 0; }
  bool isAnswerLocked() const { return answerLock_; }

  /// The loading step the scene entry runs after the layer is built.
  virtual void loadGame() {}
  /// The one handler of the start button, the back button and the
  /// training's own buttons; acts on touch-ended only.
  virtual void BtnClickCallback(engine::Ref* sender, engine::TouchEventType type);
  /// The countdown tick, every 1.0 s from the build; counts only once started.
  virtual void diffTime(float elapsed);
  /// Shows three times the right count on the score label.
  void bindRightNum();
  /// Judges `answer`, shows the feedback and builds the next question 0.8 s later.
  void showIsRight(int answer);
  void showRightOver(float elapsed);
  /// Builds the next question and clears the answer lock at its end.
  virtual void initAnswer() = 0;
  /// Starts the pointing-hand hint; a training without a hand keeps this.
  virtual void MoveHand() {}
  /// Tells the host (code 1) and leaves for the training select screen.
  void BackClicked();

  /// Started, not over, and the answer lock clear.
  bool acceptsAnswer() const override;

 protected:
  explicit TrainingLayer(const TrainingInfo& info) : info_(info) {}

  /// The scene entry of a training: seeds the random source, creates the
  /// scene and the layer, runs the loading step. Null (logged) when the
  /// layer cannot be built, so the caller can stay where it is.
  template <class T>
  static engine::RefPtr<engine::Scene> buildScene();

  // Build steps, each a step of the frame's usual order. Those that find a
  // widget return false (logged) when the layout lacks it.
  void registerBackKey();
  void readVisibleSize();
  bool loadLayout();
  bool setUpStartButton();
  /// The spoken tip as background music, repeating until the start.
  void playSpokenTip();
  /// Time left and right count to their first values, the score label bound,
  /// both labels' parents raised above the layout.
  bool setUpLabels();
  /// Finds the feedback mark, hides it and raises it above everything.
  bool setUpFeedbackMark();
  void createBackButton();
  void startCountdown();

  /// The right answer of the open question.
  virtual bool isRightAnswer(int answer) const = 0;
  /// A button whose tag the frame does not know (only on touch-ended).
  virtual void onOwnButton(int /*tag*/, engine::Widget* /*sender*/) {}
  /// The start button: hides it, sets the started flag, swaps the tip for
  /// the game music and asks for the first question.
  virtual void startTraining();
  /// The release of the back key.
  virtual void onBackKey() { BackClicked(); }
  /// Runs on the tick that ends the training, after the over flag is set and
  /// before the result popup is asked for.
  virtual void onTimeOut() {}

  // Pieces of the answer, for trainings that order them differently.
  /// Right count up by one, or down by one but never below 0.
  void countAnswer(bool right);
  void showFeedbackPicture(bool right);
  /// Full opacity, shown, then a 0.5 s rest and a 0.3 s fade-out.
  void flashFeedbackMark();
  /// Replaces this scene with the training select screen (page turn, 0.8 s).
  void leaveForTrainingSelect();

  void setAnswerLock(bool locked) { answerLock_ = locked; }
  void setStarted(bool started) { started_ = started; }
  void setRightCount(int count) { rightCount_ = count; }
  void attachButtonHandler(engine::Widget* widget);

  /// The first node with `tag` in the layout, or null with a log line.
  engine::Node* findWidget(int tag) const;
  /// As findWidget, and null with a log line when the node is not a T.
  template <class T>
  T* findWidgetAs(int tag) const {
    engine::Node* node = findWidget(tag);
    T* found = dynamic_cast<T*>(node);
    if (node != nullptr && found == nullptr) logWrongWidgetKind(tag);
    return found;
  }

  engine::Widget* layoutRoot() const { return root_; }
  engine::Size visibleSize() const { return visibleSize_; }
  engine::Button* startButton() const { return startButton_; }
  engine::ImageView* feedbackMark() const { return feedbackMark_; }

 private:
  void logWrongWidgetKind(int tag) const;
  static void logBuildFailure(int trainingNumber);

  const TrainingInfo& info_;
  int timeLeft_ = 0;
  int rightCount_ = 0;
  bool started_ = false;
  int over_ = 0;
  bool answerLock_ = false;
  engine::Size visibleSize_;
  engine::Widget* root_ = nullptr;
  engine::AtlasLabel* scoreLabel_ = nullptr;
  engine::AtlasLabel* timeLabel_ = nullptr;
  engine::Button* startButton_ = nullptr;
  engine::ImageView* feedbackMark_ = nullptr;
  engine::Button* backButton_ = nullptr;
};

template <class T>
engine::RefPtr<engine::Scene> TrainingLayer::buildScene() {
  seedRandomFromWallClock();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<T> layer = engine::createInitialized<T>();
  if (!layer) {
    logBuildFailure(T::kTrainingNumber);
    return nullptr;
  }
  layer->loadGame();
  scene->addChild(layer);
  return scene;
}
