// The training frame as the counting training shows it: the countdown, the
// score, the feedback and its lock, and the random seed of the scene entry.
#include <cstdlib>
#include <vector>

#include "counting_fixture.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/core/round_history.h"
#include "game/screens.h"

namespace {

using TrainingFrame = CountingTest;

TEST_F(TrainingFrame, TheCountingSceneIsBuiltWithTheTrainingsOwnWidgets) {
  GameCount* training = open();
  ASSERT_NE(training, nullptr);
  EXPECT_EQ(layerName(), "GameCount");
  EXPECT_EQ(training->getTimeLeft(), 120);
  EXPECT_EQ(scoreText(), "0");
  EXPECT_EQ(timeText(), "120");
  ASSERT_NE(find(104), nullptr);
  EXPECT_FLOAT_EQ(find(104)->getScale(), 0.7f);
  EXPECT_EQ(find(104)->getPosition(), engine::Vec2(40, 500));
  EXPECT_EQ(find(9)->getParent()->getLocalZOrder(), 100);
  EXPECT_EQ(find(7)->getParent()->getLocalZOrder(), 100);
  EXPECT_EQ(adCodes(), std::vector<int>{1001});
}

TEST_F(TrainingFrame, NumbersOutsideTheTrainingsGiveNoScene) {
  for (int number : {-1, 4, 100}) {
    EXPECT_EQ(createScreen(trainingScreen(number)), nullptr) << "training " << number;
  }
}

TEST_F(TrainingFrame, TheSpokenTipRepeatsUntilTheStartButtonSwapsItForTheGameMusic) {
  ASSERT_NE(open(), nullptr);
  auto audio = traceOf("audio");
  ASSERT_FALSE(audio.empty());
  EXPECT_EQ(audio.back()["op"], "playMusic");
  EXPECT_EQ(audio.back()["path"], "snd/tip/3.mp3");
  const size_t before = audio.size();
  ASSERT_TRUE(start());
  audio = traceOf("audio");
  ASSERT_EQ(audio.size(), before + 3);
  EXPECT_EQ(audio[before]["op"], "stopMusic");
  EXPECT_EQ(audio[before + 1]["path"], "snd/go.mp3");
  EXPECT_EQ(audio[before + 2]["path"], "snd/bggame.mp3");
  EXPECT_EQ(find(1111), nullptr) << "the start button hides";
}

TEST_F(TrainingFrame, TimeLeftDoesNotChangeBeforeTheStart) {
  GameCount* training = open();
  ASSERT_NE(training, nullptr);
  step(30);
  EXPECT_EQ(training->getTimeLeft(), 120);
  EXPECT_EQ(timeText(), "120");
}

TEST_F(TrainingFrame, TheCountdownEndsOnThe121stCountedTickWithThreeTimesTheRightCount) {
  GameCount* training = open();
  ASSERT_NE(training, nullptr);
  step(0.5);
  ASSERT_TRUE(start());

  // Follow every frame: time left may only move by one, the popup only come
  // with -1. Two right answers on the way give a score to report.
  int ticks = 0;
  int last = 120;
  while (training->getTimeLeft() >= 0 && now() < 200) {
    if (training->getRightCount() < 2 && training->acceptsAnswer()) {
      ASSERT_TRUE(tapAnswer(training->getBarnCount()));
    }
    frames(1);
    const int left = training->getTimeLeft();
    if (left != last) {
      ASSERT_EQ(left, last - 1);
      ++ticks;
      last = left;
      EXPECT_EQ(timeText(), std::to_string(left));
      if (ticks == 1) {
        EXPECT_EQ(left, 119);
      }
      if (left >= 0) {
        EXPECT_EQ(countLoggedPopups(), 0) << "at tick " << ticks;
      }
    }
  }
  EXPECT_EQ(ticks, 121);
  EXPECT_TRUE(training->isOver());
  EXPECT_EQ(timeText(), "-1");
  EXPECT_EQ(scoreText(), "6");
  EXPECT_TRUE(logged("GameOver::PopGameOver 3 6"));

  // The popup replaces the training (which goes with its scene) and is
  // asked for only once.
  step(3);
  EXPECT_EQ(layerName(), "GameOver");
  EXPECT_EQ(countLoggedPopups(), 1);

  // The history keeps the round: its training, right count, score and length.
  const std::vector<RoundRecord> history = loadRoundHistory(store());
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].training, 3);
  EXPECT_EQ(history[0].rightCount, 2);
  EXPECT_EQ(history[0].score, 6);
  EXPECT_EQ(history[0].seconds, 120);
}

TEST_F(TrainingFrame, AWrongAnswerAtZeroKeepsTheScoreAtZeroAndARightOneThenShowsThree) {
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(start());
  ASSERT_TRUE(answer(false));
  EXPECT_EQ(scoreText(), "0");
  EXPECT_EQ(counting()->getRightCount(), 0);
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(scoreText(), "3");
  std::vector<std::string> effects;
  for (const auto& event : traceOf("audio")) {
    if (event["op"] == "playEffect") effects.push_back(event["path"]);
  }
  EXPECT_EQ(effects, (std::vector<std::string>{"snd/go.mp3", "snd/error.mp3", "snd/right.mp3"}));
}

TEST_F(TrainingFrame, ASecondAnswerDuringTheFeedbackIsIgnored) {
  GameCount* training = open();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(start());
  ASSERT_TRUE(stepUntilAnswerable());
  const int right = training->getBarnCount();
  ASSERT_TRUE(tapAnswer(right));
  EXPECT_EQ(scoreText(), "3");
  EXPECT_TRUE(training->isAnswerLocked());
  EXPECT_FALSE(training->acceptsAnswer());

  // The buttons stay up through the feedback; neither a right nor a wrong
  // press counts now.
  frames(6);
  ASSERT_TRUE(tapAnswer(right));
  ASSERT_TRUE(tapAnswer((right + 1) % 10));
  EXPECT_EQ(scoreText(), "3");
  EXPECT_EQ(training->getRightCount(), 1);

  auto* mark = dynamic_cast<engine::ImageView*>(find(182));
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isVisible());
  EXPECT_EQ(mark->pictureName(), "pics/right.png");

  step(0.8);
  EXPECT_EQ(find(GameCount::kAnswerButtonTag0), nullptr) << "the next question hides the buttons";
  EXPECT_FALSE(training->isAnswerLocked()) << "the next question is open";
}

TEST_F(TrainingFrame, TwoOpeningsWithinOneSecondDrawTheSameQuestions) {
  // Record the first question and the generator's next values after it.
  auto firstDraws = [this] {
    std::vector<long> draws;
    GameCount* training = open();
    if (training == nullptr || !start()) return draws;
    for (int cage = 0; cage < GameCount::kCageCount; ++cage) {
      for (int item : training->cageItems(cage)) draws.push_back(item);
    }
    for (int i = 0; i < 4; ++i) draws.push_back(lrand48());
    return draws;
  };
  stepToNextWholeSecond();
  const std::vector<long> first = firstDraws();
  const std::vector<long> second = firstDraws();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);

  stepToNextWholeSecond();
  EXPECT_NE(firstDraws(), first) << "a later second seeds anew";
}

}  // namespace
