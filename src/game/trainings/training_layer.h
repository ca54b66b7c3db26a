// The frame that every training shares: the start button, the one-second
// countdown, the score and time labels, the answer flow (the lock, the
// judging, the right/wrong feedback and the next question), the back button
// and the back key, and the hand-over to the result popup.
//
// A training derives from TrainingLayer, builds itself in init() by calling
// the build steps below in the order its own rules give, and adds only its
// question rules and widgets:
// - rightChoice(): the choice that is right for the open question;
// - buildQuestion(): sets up the next question (the frame holds the answer
//   lock around it; a question that opens later keeps it with
//   keepQuestionClosed() and opens with openQuestion());
// - onButton(): its own buttons, handing the rest to TrainingLayer::onButton;
// - answer(choice) from its input handler, which does the rest.
// Where its round runs otherwise than the frame's usual one (no pause after an
// answer, its own sounds), it hands the frame a TrainingFlow of its own.
//
// Widget pointers kept here are non-owning: the layout tree, a child of this
// layer, owns them for the layer's whole life. Timers, actions and listeners
// that call back into the layer belong to its nodes and end with them.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/core/answer_probe.h"
#include "game/core/game_random.h"
#include "game/core/layout_screen.h"
#include "game/trainings/training_info.h"

namespace engine {
class AtlasLabel;
class Button;
class ImageView;
}  // namespace engine

/// How a training's round runs where it departs from the frame's usual one.
struct TrainingFlow {
  /// With the pause, an answer sets the answer lock and the next question
  /// comes 0.8 s later; without it the next question is built at once and
  /// may be answered at once.
  bool pauseAfterAnswer = true;
  const char* rightSound = "snd/right.mp3";
  const char* wrongSound = "snd/error.mp3";
  /// Whether the tick that ends the training clears the started flag too.
  bool clearStartedAtTimeOut = false;
};

/// The frame's usual round.
inline constexpr TrainingFlow kFrameFlow{};

class TrainingLayer : public LayoutScreen, public AnswerProbe {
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
  const TrainingFlow& flow() const { return flow_; }
  int getTimeLeft() const { return timeLeft_; }
  int getRightCount() const { return rightCount_; }
  int getScore() const { return kPointsPerRightAnswer * rightCount_; }
  bool isStarted() const { return started_; }
  bool isOver() const { return over_ != 0; }
  bool isAnswerLocked() const { return answerLock_; }

  /// The one handler of the start button, the back button and the
  /// training's own buttons; acts on touch-ended only.
  void BtnClickCallback(engine::Ref* sender, engine::TouchEventType type) {
    handleTouch(sender, type);
  }
  /// The countdown tick, every 1.0 s from the build; counts only once
  /// started. On the tick that takes time left below 0 the training is over
  /// and the result popup is asked for.
  void diffTime(float elapsed);
  /// Shows three times the right count on the score label.
  void bindRightNum();
  /// Judges `choice` against rightChoice(), counts it, plays its sound,
  /// flashes the feedback mark and builds the next question 0.8 s later (at
  /// once in a flow without the pause).
  void showIsRight(int choice);
  void showRightOver(float elapsed);
  /// Builds the next question with buildQuestion() while the answer lock is
  /// set, and clears the lock at its end unless the question keeps it.
  void initAnswer();
  /// Tells the host (code 1) and leaves for the training select screen.
  void BackClicked();

  /// Started, not over, and the answer lock clear.
  bool acceptsAnswer() const override;

 protected:
  /// `info` and `flow` are static tables that outlive every layer.
  explicit TrainingLayer(const TrainingInfo& info, const TrainingFlow& flow = kFrameFlow)
      : LayoutScreen(info.layoutFile), info_(info), flow_(flow) {}

  /// The scene entry of a training: seeds the random source, creates the
  /// scene and the layer, runs the layer's loading step when it has one and
  /// adds the layer. Null (logged) when the layer cannot be built, so the
  /// caller can stay where it is.
  template <class T>
  static engine::RefPtr<engine::Scene> buildScene(void (T::*loadingStep)() = nullptr);

  /// The right choice of the open question.
  virtual int rightChoice() const = 0;
  /// Sets up the next question; called by initAnswer(), at the start and
  /// after each feedback.
  virtual void buildQuestion() = 0;

  /// The player's choice: ignored while the answer lock is set; otherwise
  /// the lock is set and showIsRight() judges it.
  void answer(int choice);

  /// For a question that is shown before it may be answered (the memory
  /// training's cages stay on view for a while first): called from
  /// buildQuestion(), it keeps the answer lock set after initAnswer() until
  /// openQuestion() clears it.
  void keepQuestionClosed() { keepClosed_ = true; }
  void openQuestion() { answerLock_ = false; }

  /// The frame's buttons: the start button and the back button. A training
  /// with buttons of its own overrides this and hands the others on.
  void onButton(int tag, engine::Node* sender) override;
  /// The release of the back key: BackClicked().
  void onBackKey() override { BackClicked(); }
  /// The way back to the training select screen, a page turning backwards,
  /// without a word to the host.
  void leaveForSelect();

  // Build steps, each a step of the frame's usual order, next to
  // listenForBackKey() and loadLayout() of the base. Those that find a
  // widget return false (logged) when the layout lacks it.
  void readVisibleSize();
  bool setUpStartButton();
  /// The spoken tip as background music, repeating until the start.
  void playSpokenTip();
  /// The spoken tip once, as an effect.
  void playSpokenTipOnce();
  /// Time left and right count to their first values, the score label bound,
  /// both labels' parents raised above the layout.
  bool setUpLabels();
  /// Finds the feedback mark, hides it and raises it above everything.
  bool setUpFeedbackMark();
  void createBackButton();
  void startCountdown();

  void setRightCount(int count) { rightCount_ = count; }

  engine::Size visibleSize() const { return visibleSize_; }
  engine::Button* startButton() const { return startButton_; }
  engine::ImageView* feedbackMark() const { return feedbackMark_; }

 private:
  /// The start button: hides it, sets the started flag, swaps the tip for
  /// the game music and asks for the first question.
  void startTraining();
  /// Right count up by one, or down by one but never below 0.
  void countAnswer(bool right);
  /// Full opacity, shown, then a 0.5 s rest and a 0.3 s fade-out.
  void flashFeedbackMark();
  std::string spokenTipFile() const;
  static void logBuildFailure(int trainingNumber);

  const TrainingInfo& info_;
  const TrainingFlow& flow_;
  int timeLeft_ = 0;
  int rightCount_ = 0;
  bool started_ = false;
  int over_ = 0;
  bool answerLock_ = false;
  bool keepClosed_ = false;
  engine::Size visibleSize_;
  engine::AtlasLabel* scoreLabel_ = nullptr;
  engine::AtlasLabel* timeLabel_ = nullptr;
  engine::Button* startButton_ = nullptr;
  engine::ImageView* feedbackMark_ = nullptr;
  engine::Button* backButton_ = nullptr;
};

template <class T>
engine::RefPtr<engine::Scene> TrainingLayer::buildScene(void (T::*loadingStep)()) {
  seedRandomFromWallClock();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<T> layer = engine::createInitialized<T>();
  if (!layer) {
    logBuildFailure(T::kTrainingNumber);
    return nullptr;
  }
  if (loadingStep != nullptr) (layer.get()->*loadingStep)();
  scene->addChild(layer);
  return scene;
}
