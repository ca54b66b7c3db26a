// The frame's contract apart from any real training: a fake training that
// only says which choice is right and builds its questions by counting them.
// The frame does the rest: the countdown, the answer lock, the judging and
// the feedback, the next question, the back ways and the time-out.
#include <string>
#include <vector>

#include "app/runner/node_query.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/core/training_numbers.h"
#include "game/trainings/training_layer.h"
#include "game_harness.h"

namespace {

/// A short training on the counting layout: three of its number buttons are
/// the choices, and the right one moves on with every question.
constexpr TrainingInfo kFakeInfo{kTrainingAnalysis, "qorbul/xl_ss.json", 2, 182};
// The choices carry the tags 170, 171 and 172, so a tag less 170 is the index of a choice;
// onButton() and choose() both count on the three tags being consecutive.
constexpr int kChoiceTag0 = 170;
constexpr int kChoiceCount = 3;

class FakeTraining : public TrainingLayer {
 public:
  static constexpr int kTrainingNumber = kFakeInfo.number;

  static engine::RefPtr<engine::Scene> scene() { return buildScene<FakeTraining>(); }

  // The flow is a parameter so that a subclass can run the same questions under other round rules;
  // without one the frame's usual flow applies.
  explicit FakeTraining(const TrainingFlow& flow = kFrameFlow) : TrainingLayer(kFakeInfo, flow) {}
  const char* typeName() const override { return "FakeTraining"; }

  // Ends with false as soon as the layout lacks something the round needs, so no test runs on a
  // half-built training. The base class goes first, and the countdown starts last, once the
  // widgets are in place.
  bool init() override {
    if (!TrainingLayer::init()) return false;
    listenForBackKey();
    readVisibleSize();
    if (!loadLayout() || !setUpStartButton()) return false;
    playSpokenTip();
    if (!setUpLabels() || !setUpFeedbackMark()) return false;
    for (int c = 0; c < kChoiceCount; ++c) {
      choices_[c] = findWidgetAs<engine::Button>(kChoiceTag0 + c);
      if (choices_[c] == nullptr) return false;
      // The tests tap by tag, and the harness looks among visible nodes, so a choice left hidden
      // could not be tapped.
      choices_[c]->setVisible(true);
      attachButtonHandler(choices_[c]);
    }
    createBackButton();
    startCountdown();
    return true;
  }

  // The wrong point is the next choice round the circle: with choice 2 right it is (2 + 1) % 3 =
  // 0. With three choices this never lands on the right one.
  engine::Vec2 answerPoint(bool right) const override {
    const int choice = right ? rightChoice() : (rightChoice() + 1) % kChoiceCount;
    return app::worldCentre(choices_[choice]);
  }

  int questions() const { return questions_; }
  bool lockedWhileBuilding() const { return lockedWhileBuilding_; }
  int right() const { return rightChoice(); }

 protected:
  // Follows from the number of questions built so far: the first question makes choice 1 right,
  // the second choice 2, the third choice 0. It stays put until the next question is built.
  int rightChoice() const override { return questions_ % kChoiceCount; }
  void buildQuestion() override {
    // Remembers a failure: one question built with the lock open turns this false for good,
    // whatever later questions do.
    lockedWhileBuilding_ = lockedWhileBuilding_ && isAnswerLocked();
    ++questions_;
  }
  // Tags 170 to 172 become answers 0 to 2. The rest must go on to the frame, or the start button
  // would no longer begin the round.
  void onButton(int tag, engine::Node* sender) override {
    if (tag >= kChoiceTag0 && tag < kChoiceTag0 + kChoiceCount) {
      answer(tag - kChoiceTag0);
    } else {
      TrainingLayer::onButton(tag, sender);
    }
  }

 private:
  engine::Button* choices_[kChoiceCount] = {};
  int questions_ = 0;
  // Starts true because it is and-ed with the lock at each question; it tells something only after
  // a question has been built.
  bool lockedWhileBuilding_ = true;
};

/// The same training in a round without the pause after an answer, with
/// sounds of its own and a loading step in its scene entry.
constexpr TrainingFlow kUnpausedFlow{.pauseAfterAnswer = false,
                                     .rightSound = "raw/sound 3.mp3",
                                     .wrongSound = "raw/sound 4.mp3",
                                     .clearStartedAtTimeOut = true};

class UnpausedFakeTraining : public FakeTraining {
 public:
  // Hands load() to buildScene as the loading step. The test checks that it ran once and before
  // the layer entered its scene.
  static engine::RefPtr<engine::Scene> scene() {
    return buildScene<UnpausedFakeTraining>(&UnpausedFakeTraining::load);
  }

  UnpausedFakeTraining() : FakeTraining(kUnpausedFlow) {}

  void load() {
    // The layer is not running until its scene enters, so this tells whether the loading came
    // first.
    loadedBeforeEntering_ = !isRunning();
    ++loads_;
  }
  int loads() const { return loads_; }
  bool loadedBeforeEntering() const { return loadedBeforeEntering_; }

 private:
  int loads_ = 0;
  bool loadedBeforeEntering_ = false;
};

class TrainingContract : public GameHarness {
 protected:
  // Asking the director for the scene is not enough: it takes over with the next frame, and before
  // that training() would still look at the old one.
  FakeTraining* open() {
    engine::RefPtr<engine::Scene> scene = FakeTraining::scene();
    if (!scene) return nullptr;
    engine::Director::instance().replaceScene(scene);
    frames(1);
    return training();
  }
  // Null when the first layer is something else, such as the screen that follows the round. A
  // subclass of FakeTraining is found too.
  FakeTraining* training() const { return dynamic_cast<FakeTraining*>(app::firstLayer(scene())); }
  bool start() { return tap(TrainingLayer::kStartButtonTag); }
  bool choose(int choice) { return tap(kChoiceTag0 + choice); }
  // A missing label gives a text that no score or time can equal, so the comparison fails with a
  // readable message.
  std::string labelText(int tag) const {
    auto* label = dynamic_cast<engine::AtlasLabel*>(find(tag));
    return label ? label->getString() : "<no label>";
  }
  // Searching backwards from position 0 matches at the start of the line only. The count covers
  // the whole log since the test began, not just the current training.
  int popups() const {
    int count = 0;
    for (const auto& line : logLines()) count += line.rfind("GameOver::PopGameOver", 0) == 0;
    return count;
  }
  std::vector<std::string> effects() const {
    std::vector<std::string> paths;
    for (const auto& event : traceOf("audio")) {
      if (event["op"] == "playEffect") paths.push_back(event["path"]);
    }
    return paths;
  }
};

TEST_F(TrainingContract, TheCountdownWaitsForTheStartAndEndsOnTheTickBelowZero) {
  FakeTraining* fake = open();
  ASSERT_NE(fake, nullptr);
  // Longer than the whole round of 2 s, so a countdown that ran before the start would show here.
  step(5);
  EXPECT_EQ(fake->getTimeLeft(), 2) << "no counting before the start";
  EXPECT_EQ(fake->questions(), 0) << "no question before the start";
  ASSERT_TRUE(start());
  EXPECT_TRUE(fake->isStarted());
  EXPECT_EQ(fake->questions(), 1);

  ASSERT_TRUE(choose(fake->right()));
  step(1.0);
  EXPECT_EQ(fake->getTimeLeft(), 1);
  EXPECT_EQ(labelText(TrainingLayer::kTimeLabelTag), "1");
  EXPECT_EQ(popups(), 0);
  // Frame by frame up to the tick below zero: the popup that it asks for
  // takes over the next frame, and the training goes with its scene.
  for (int frame = 0; frame < 3 * 60 && !fake->isOver(); ++frame) frames(1);
  EXPECT_TRUE(fake->isOver());
  // From 2 the time goes through 1 and 0 to -1, so a round of 2 s takes three ticks.
  EXPECT_EQ(fake->getTimeLeft(), -1);
  EXPECT_EQ(labelText(TrainingLayer::kTimeLabelTag), "-1");
  EXPECT_TRUE(logged("GameOver::PopGameOver 0 3")) << "the frame's number and score";
  EXPECT_FALSE(fake->acceptsAnswer());
  EXPECT_TRUE(fake->isStarted()) << "the usual round keeps the started flag";

  // From here on the fake may be gone with its scene, so the checks below read the log and the
  // running layer and leave the pointer alone.
  step(3.0);
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(layerName(), "GameOver");
}

TEST_F(TrainingContract, AnAnswerIsLockedJudgedShownAndFollowedByTheNextQuestion) {
  FakeTraining* fake = open();
  ASSERT_NE(fake, nullptr);
  ASSERT_TRUE(start());
  EXPECT_TRUE(fake->lockedWhileBuilding());
  ASSERT_TRUE(fake->acceptsAnswer());

  const int right = fake->right();
  ASSERT_TRUE(choose(right));
  EXPECT_EQ(fake->getRightCount(), 1);
  EXPECT_EQ(labelText(TrainingLayer::kScoreLabelTag), "3");
  EXPECT_TRUE(fake->isAnswerLocked());
  auto* mark = dynamic_cast<engine::ImageView*>(find(kFakeInfo.feedbackMarkTag));
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isVisible());
  EXPECT_EQ(mark->pictureName(), "pics/right.png");

  // Locked through the feedback: neither choice counts.
  ASSERT_TRUE(choose(right));
  // A tap reports that the button was found and touched, not that the answer counted; the
  // unchanged right count below shows that it was ignored.
  ASSERT_TRUE(choose((right + 1) % kChoiceCount));
  EXPECT_EQ(fake->getRightCount(), 1);
  EXPECT_EQ(fake->questions(), 1);

  step(TrainingLayer::kFeedbackSeconds);
  EXPECT_EQ(fake->questions(), 2);
  EXPECT_TRUE(fake->lockedWhileBuilding());
  EXPECT_FALSE(fake->isAnswerLocked()) << "the next question is open";

  // The second question has choice 2 right, so this taps choice 0 and takes the right count from 1
  // back to 0. The tap after it falls in the feedback and is ignored.
  ASSERT_TRUE(choose((fake->right() + 1) % kChoiceCount));
  EXPECT_EQ(mark->pictureName(), "pics/error.png");
  EXPECT_EQ(fake->getRightCount(), 0);
  ASSERT_TRUE(choose((fake->right() + 1) % kChoiceCount));
  step(TrainingLayer::kFeedbackSeconds);
  ASSERT_TRUE(choose((fake->right() + 1) % kChoiceCount));
  EXPECT_EQ(fake->getRightCount(), 0) << "never below 0";
  EXPECT_EQ(labelText(TrainingLayer::kScoreLabelTag), "0");
  // Seven taps on choices were made, but the ones during the feedback leave no sound: one right
  // and two wrong answers remain after the start.
  EXPECT_EQ(effects(), (std::vector<std::string>{"snd/go.mp3", "snd/right.mp3", "snd/error.mp3",
                                                 "snd/error.mp3"}));
}

TEST_F(TrainingContract, AFlowWithoutThePauseJudgesAtOnceWithItsOwnSoundsAndClearsTheStart) {
  engine::RefPtr<engine::Scene> scene = UnpausedFakeTraining::scene();
  ASSERT_NE(scene, nullptr);
  engine::Director::instance().replaceScene(scene);
  frames(1);
  auto* fake = dynamic_cast<UnpausedFakeTraining*>(training());
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(fake->loads(), 1);
  EXPECT_TRUE(fake->loadedBeforeEntering()) << "the scene entry loads before handing out";

  ASSERT_TRUE(start());
  ASSERT_TRUE(choose(fake->right()));
  EXPECT_EQ(fake->questions(), 2) << "the next question at once";
  EXPECT_FALSE(fake->isAnswerLocked());
  EXPECT_TRUE(fake->lockedWhileBuilding());
  ASSERT_TRUE(choose(fake->right()));
  ASSERT_TRUE(choose((fake->right() + 1) % kChoiceCount));
  // Two right answers and one wrong one: 1, 2, then back to 1. The first question and the three
  // that follow the answers make four.
  EXPECT_EQ(fake->getRightCount(), 1);
  EXPECT_EQ(fake->questions(), 4);
  step(TrainingLayer::kFeedbackSeconds);
  EXPECT_EQ(fake->questions(), 4) << "no question comes later on its own";
  EXPECT_EQ(effects(), (std::vector<std::string>{"snd/go.mp3", "raw/sound 3.mp3", "raw/sound 3.mp3",
                                                 "raw/sound 4.mp3"}));

  // The limit of 4 s leaves room for the three ticks and keeps a countdown that hangs from
  // blocking the test.
  for (int frame = 0; frame < 4 * 60 && !fake->isOver(); ++frame) frames(1);
  EXPECT_TRUE(fake->isOver());
  EXPECT_FALSE(fake->isStarted());
  EXPECT_TRUE(logged("GameOver::PopGameOver 0 3"));
}

// Answers through the autoplayer, which taps where answerPoint() says; the right count moving up
// and then down shows that both points hit the intended buttons.
TEST_F(TrainingContract, TheAnswerProbeFindsTheRightAndTheWrongChoice) {
  FakeTraining* fake = open();
  ASSERT_NE(fake, nullptr);
  EXPECT_FALSE(fake->acceptsAnswer()) << "not before the start";
  ASSERT_TRUE(start());
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(fake->getRightCount(), 1);
  step(TrainingLayer::kFeedbackSeconds);
  ASSERT_TRUE(answer(false));
  EXPECT_EQ(fake->getRightCount(), 0);
}

TEST_F(TrainingContract, TheBackButtonAndTheBackKeyLeaveForTheSelectScreenWithCodeOne) {
  struct WayBack {
    const char* name;
    bool started;
    bool byKey;
  };
  for (const WayBack& way : {WayBack{"back button before the start", false, false},
                             WayBack{"back key before the start", false, true},
                             WayBack{"back button during the feedback", true, false},
                             WayBack{"back key during the feedback", true, true}}) {
    SCOPED_TRACE(way.name);
    FakeTraining* fake = open();
    ASSERT_NE(fake, nullptr);
    if (way.started) {
      ASSERT_TRUE(start());
      ASSERT_TRUE(choose(fake->right()));
    }
    // The trace grows over all four passes, so this size is the index of the first call made by
    // the current way back.
    const size_t hostCallsBefore = traceOf("host").size();
    if (way.byKey) {
      keyBack();
    } else {
      ASSERT_TRUE(tap(TrainingLayer::kBackButtonTag));
    }
    // Gives the page turn time to finish before the layer is read.
    step(1.0);
    EXPECT_EQ(layerName(), "LevelLayer");
    const auto calls = traceOf("host");
    // Other host calls may follow the training's own, so more than one is fine; the check also
    // guards the indexing below.
    ASSERT_GT(calls.size(), hostCallsBefore);
    EXPECT_EQ(calls[hostCallsBefore]["method"], "info");
    EXPECT_EQ(calls[hostCallsBefore]["args"][0], 1);
    EXPECT_EQ(popups(), 0);
  }
}

}  // namespace
