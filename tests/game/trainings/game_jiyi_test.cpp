// The memory training as the player meets it: the cages on view for 3 s, one
// of them covered, the choices, the touches, the hand, the start button and
// the countdown to the result popup.
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "engine/ui/image_view.h"
#include "game/core/item_kinds.h"
#include "memory_fixture.h"

namespace {

using MemoryTraining = MemoryTest;

TEST_F(MemoryTraining, IsBuiltWithItsCagesAndDealsTheFirstQuestionAtOnce) {
  GameJiyi* training = open();
  ASSERT_NE(training, nullptr);
  EXPECT_EQ(layerName(), "GameJiyi");
  EXPECT_EQ(training->getTimeLeft(), 60);
  EXPECT_EQ(timeText(), "60");
  EXPECT_EQ(scoreText(), "0");

  // The tip follows whatever played before, without stopping it first.
  const auto audio = traceOf("audio");
  ASSERT_GE(audio.size(), 2u);
  EXPECT_EQ(audio.back()["op"], "playMusic");
  EXPECT_EQ(audio.back()["path"], "snd/tip/1.mp3");
  EXPECT_NE(audio[audio.size() - 2]["op"], "stopMusic");

  for (int i = 0; i < GameJiyi::kCageCount; ++i) {
    SCOPED_TRACE(testing::Message() << "cage " << i);
    engine::Node* cage = findAll(GameJiyi::kCageTag0 + i).front();
    const engine::Node* placeholder = cage->getChildren()[1].get();
    const engine::Sprite* sprite = training->cageSprite(i);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), cage);
    EXPECT_EQ(sprite->getTag(), i);
    EXPECT_EQ(sprite->getLocalZOrder(), 1);
    EXPECT_EQ(sprite->getPosition(), placeholder->getPosition());
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_FALSE(training->isCageCovered(i)) << "no cover while the animals are on view";
    // The first question: two cages, animated.
    EXPECT_EQ(cage->isVisible(), i < 2);
    if (i < 2) {
      EXPECT_EQ(sprite->pictureName(),
                "image" + std::to_string(kItemKinds[training->cageAnimal(i)].firstFrame) + ".png");
      EXPECT_EQ(describe(training->cageSprite(i))["running"], nlohmann::json::array({"Animate"}));
    }
  }
  for (int j = 0; j < GameJiyi::kChoiceCount; ++j) {
    EXPECT_EQ(find(GameJiyi::kChoiceTag0 + j), nullptr) << "choice " << j << " hidden";
  }
  EXPECT_EQ(find(GameJiyi::kHandTag), nullptr) << "the hand waits for the first choices";
  auto* mark = dynamic_cast<engine::ImageView*>(findAll(98).front());
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->isVisible());
  EXPECT_EQ(mark->getLocalZOrder(), 1234);
  EXPECT_EQ(describe(mark)["running"], nlohmann::json::array({"RepeatForever"}));
  EXPECT_TRUE(training->isAnswerLocked());
  EXPECT_TRUE(training->isMemorising());
  EXPECT_FALSE(training->acceptsAnswer());
}

TEST_F(MemoryTraining, CoversOneCageAfterThreeSecondsAndDealsItsChoices) {
  GameJiyi* training = open();
  ASSERT_NE(training, nullptr);
  step(2.9);
  EXPECT_TRUE(training->isAnswerLocked()) << "still memorising";
  ASSERT_TRUE(stepUntilOpen(0.2));
  const int covered = training->getCoveredCage();
  for (int i = 0; i < training->getCageCount(); ++i) {
    EXPECT_EQ(training->isCageCovered(i), i == covered) << "cage " << i;
    EXPECT_EQ(training->cageSprite(i)->isVisible(), i != covered) << "cage " << i;
  }
  for (int j = 0; j < training->getChoiceCount(); ++j) {
    auto* card = find(GameJiyi::kChoiceTag0 + j);
    ASSERT_NE(card, nullptr) << "choice " << j << " shows";
    auto* picture = dynamic_cast<engine::ImageView*>(card->getChildren()[0].get());
    EXPECT_EQ(picture->pictureName(),
              "image" + std::to_string(kItemKinds[training->choiceAnimal(j)].firstFrame) + ".png");
  }
  EXPECT_NE(find(GameJiyi::kHandTag), nullptr) << "the hand shows with the choices";
  EXPECT_TRUE(training->acceptsAnswer()) << "open before the start too";
}

TEST_F(MemoryTraining, TheCoveredAnimalStillOnViewInAnotherCageIsTheOneRightChoice) {
  ProbedGameJiyi* training = openProbed();
  ASSERT_NE(training, nullptr);
  // Deal level 1 questions until the covered animal has a twin on view.
  int twin = -1;
  for (int tries = 0; tries < 50 && twin < 0; ++tries) {
    ASSERT_TRUE(dealAt(training, 5));
    const int covered = training->getCoveredCage();
    for (int i = 0; i < 3; ++i) {
      if (i != covered && training->cageAnimal(i) == training->cageAnimal(covered)) twin = i;
    }
  }
  ASSERT_GE(twin, 0) << "no level 1 question covered a twin";
  EXPECT_TRUE(training->cageSprite(twin)->isVisible());
  tapChoice(training->getRightChoice());
  EXPECT_EQ(training->getRightCount(), 6);
  EXPECT_EQ(scoreText(), "18");
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(findAll(98).front())->pictureName(), "pics/right.png");
}

TEST_F(MemoryTraining, TheLevelRisesOnReachingFiveAndFallsOnAWrongAnswerAtFive) {
  ProbedGameJiyi* training = openProbed();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(dealAt(training, 4));
  EXPECT_EQ(training->getCageCount(), 2);

  ASSERT_TRUE(answer(true));
  EXPECT_EQ(training->getRightCount(), 5);
  ASSERT_TRUE(stepUntilOpen());
  EXPECT_EQ(training->getLevel(), 1);
  EXPECT_EQ(training->getCageCount(), 3);
  EXPECT_EQ(cageAnimals().size(), 2u);

  ASSERT_TRUE(answer(false));
  EXPECT_EQ(training->getRightCount(), 4);
  ASSERT_TRUE(stepUntilOpen());
  EXPECT_EQ(training->getLevel(), 0);
  EXPECT_EQ(training->getCageCount(), 2);
  EXPECT_EQ(training->getChoiceCount(), 3);
}

TEST_F(MemoryTraining, TouchesAreClaimedAndIgnoredWhileLockedAndLeftAloneWhenTheyMissEveryChoice) {
  GameJiyi* training = open();
  ASSERT_NE(training, nullptr);
  const engine::Vec2 firstChoice = choiceCentre(0);  // hidden while memorising
  const engine::Vec2 nowhere(900, 300);              // on the cage 3 side, off every card

  EXPECT_TRUE(touchBegins(firstChoice)) << "memorise phase: claimed";
  EXPECT_TRUE(touchBegins(nowhere)) << "memorise phase: claimed";
  EXPECT_EQ(training->getRightCount(), 0);
  EXPECT_TRUE(training->isMemorising()) << "nothing answered";

  ASSERT_TRUE(stepUntilOpen());
  EXPECT_FALSE(touchBegins(nowhere)) << "a miss is not claimed";
  EXPECT_FALSE(training->isAnswerLocked());

  const int wrong = (training->getRightChoice() + 1) % training->getChoiceCount();
  EXPECT_TRUE(touchBegins(choiceCentre(training->getRightChoice())));
  EXPECT_EQ(training->getRightCount(), 1);
  EXPECT_TRUE(training->isAnswerLocked());
  frames(10);
  EXPECT_TRUE(touchBegins(choiceCentre(wrong))) << "feedback: claimed";
  EXPECT_TRUE(touchBegins(nowhere)) << "feedback: claimed";
  EXPECT_EQ(training->getRightCount(), 1) << "and ignored";
  EXPECT_EQ(scoreText(), "3");
}

TEST_F(MemoryTraining, TheBackButtonAndTheStartButtonStillTakeTheirTouchesWhileTheLayerClaimsAll) {
  // The layer claims every touch while the cages are on view; the buttons
  // above it come first.
  GameJiyi* training = open();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(training->isMemorising());
  ASSERT_TRUE(start());
  EXPECT_TRUE(training->isStarted());
  ASSERT_TRUE(training->isMemorising());
  const size_t hostCalls = traceOf("host").size();
  ASSERT_TRUE(tap(104));
  step(1.0);
  EXPECT_EQ(layerName(), "LevelLayer");
  const auto calls = traceOf("host");
  ASSERT_GT(calls.size(), hostCalls);
  EXPECT_EQ(calls[hostCalls]["args"], nlohmann::json::array({1})) << "code 1 on the way back";
}

struct HandCase {
  const char* name;
  int rightCount;  ///< -1: the sweep started while the layer is built
  int choices;
  float sweepSeconds;
};

void PrintTo(const HandCase& c, std::ostream* out) {
  *out << c.name;
}

class HandSweep : public MemoryTest, public testing::WithParamInterface<HandCase> {};

TEST_P(HandSweep, CrossesTheChoicesInThreeSecondsAndReturnsWhereItStood) {
  const HandCase& c = GetParam();
  ProbedGameJiyi* training = openProbed();
  ASSERT_NE(training, nullptr);
  // Where the hand stood when the sweep began, and the frames stepped since:
  // a sweep that the scene's first frame begins takes its first step then; one
  // that the feedback timer begins takes it on the next frame.
  engine::Vec2 home;
  const int framesSince = c.rightCount < 0 ? 1 : 0;
  if (c.rightCount < 0) {
    home = engine::Vec2(160, 200);  // its place in the layout
  } else {
    // Play one question first, so that the hand stands somewhere on its way.
    ASSERT_TRUE(stepUntilOpen());
    ASSERT_TRUE(answer(false));
    training->setRightCount(c.rightCount);
    const double until = now() + 5;
    engine::Vec2 before = handPosition();
    engine::Vec2 earlier = before;
    while (now() < until) {
      earlier = before;
      before = handPosition();
      frames(1);
      if (!training->isAnswerLocked()) break;
    }
    // The timer built the question after that frame's actions stepped: the
    // old sweep had taken the hand one step further (along a straight part).
    home = before + (before - earlier);
    ASSERT_FALSE(training->isAnswerLocked());
  }
  ASSERT_EQ(training->getChoiceCount(), c.choices);

  const float firstX = findAll(GameJiyi::kChoiceTag0).front()->getPositionX();
  const float farX = findAll(GameJiyi::kChoiceTag0 + c.choices - 1).front()->getPositionX() + 10.0f;
  const float perFrame = (farX - firstX) / c.sweepSeconds / 60.0f;
  const int sweepFrames = static_cast<int>(std::lround(c.sweepSeconds * 60.0f));
  // Out from the first choice's x, at the speed of the sweep.
  EXPECT_NEAR(handPosition().x, firstX + framesSince * perFrame, 0.01f);
  frames(sweepFrames - framesSince);
  EXPECT_NEAR(handPosition().x, farX, 0.01f) << "past the last choice after one sweep";
  // One frame short of home: on the build's sweep the memorise phase ends
  // right on its return and starts a new sweep.
  frames(sweepFrames - 1);
  EXPECT_NEAR(handPosition().x, home.x + (farX - home.x) / static_cast<float>(sweepFrames), 0.01f)
      << "back towards where it stood";
  EXPECT_FLOAT_EQ(handPosition().y, home.y);
  if (c.rightCount >= 0) {
    frames(1);
    EXPECT_NEAR(handPosition().x, home.x, 0.01f) << "and there";
  }
}

INSTANTIATE_TEST_SUITE_P(
    ByChoiceCount, HandSweep,
    testing::Values(HandCase{"WhileBuilt", -1, 2, 1.5f}, HandCase{"ThreeChoices", 0, 3, 1.0f},
                    HandCase{"FourChoices", 10, 4, 0.75f}, HandCase{"FiveChoices", 15, 5, 0.6f}),
    [](const testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

struct StartCase {
  const char* name;
  double startAfter;       ///< seconds after the build
  double opensAfterStart;  ///< when the new question's choices come
};

void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.name;
}

class StartButton : public MemoryTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartButton, DealsAFreshQuestionWhoseChoicesComeOnceAtTheirFirstDueTime) {
  const StartCase& c = GetParam();
  GameJiyi* training = open();
  ASSERT_NE(training, nullptr);
  step(c.startAfter);
  ASSERT_TRUE(start());
  EXPECT_TRUE(training->isStarted());
  EXPECT_TRUE(training->isAnswerLocked()) << "a fresh question on view";
  EXPECT_EQ(find(GameJiyi::kChoiceTag0), nullptr);
  const double startedAt = now();
  ASSERT_TRUE(stepUntilOpen());
  EXPECT_NEAR(now() - startedAt, c.opensAfterStart, 1.5 / 60);

  // Had the end of the memorise phase come twice, the second would cover a
  // cage anew and throw the hand back to the first choice.
  const int covered = training->getCoveredCage();
  std::vector<int> choices;
  for (int j = 0; j < training->getChoiceCount(); ++j) choices.push_back(training->choiceAnimal(j));
  const float firstX = findAll(GameJiyi::kChoiceTag0).front()->getPositionX();
  const float farX = findAll(GameJiyi::kChoiceTag0 + 2).front()->getPositionX() + 10.0f;
  const float maxTravel = (farX - firstX) / 60.0f + 0.01f;  // three choices, 1 s a way
  engine::Vec2 last = handPosition();
  for (int f = 0; f < 5 * 60; ++f) {
    frames(1);
    ASSERT_LE(std::abs(handPosition().x - last.x), maxTravel) << "hand jumped at frame " << f;
    last = handPosition();
  }
  EXPECT_EQ(training->getCoveredCage(), covered);
  int covers = 0;
  for (int i = 0; i < GameJiyi::kCageCount; ++i) covers += training->isCageCovered(i);
  EXPECT_EQ(covers, 1);
  for (int j = 0; j < training->getChoiceCount(); ++j)
    EXPECT_EQ(training->choiceAnimal(j), choices[j]);
  EXPECT_FALSE(training->isAnswerLocked());
}

INSTANTIATE_TEST_SUITE_P(WithinOrAfterTheFirstMemorisePhase, StartButton,
                         testing::Values(StartCase{"OneSecondAfterTheBuild", 1.0, 2.0},
                                         StartCase{"FourSecondsAfterTheBuild", 4.0, 3.0}),
                         [](const testing::TestParamInfo<StartCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(MemoryTraining, AnswersBeforeTheStartCountWhileTimeLeftStaysAtSixty) {
  GameJiyi* training = open();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(answer(false));
  EXPECT_EQ(training->getRightCount(), 1);
  EXPECT_EQ(scoreText(), "3");
  step(20);
  EXPECT_FALSE(training->isStarted());
  EXPECT_EQ(training->getTimeLeft(), 60);
  EXPECT_EQ(timeText(), "60");

  ASSERT_TRUE(start());
  EXPECT_EQ(training->getRightCount(), 1) << "the start keeps what was answered";
  step(1.0);
  EXPECT_EQ(training->getTimeLeft(), 59);
}

TEST_F(MemoryTraining, TheSixtySecondCountdownEndsOnThe61stTickWithTheResultPopup) {
  GameJiyi* training = open();
  ASSERT_NE(training, nullptr);
  step(3.5);
  ASSERT_TRUE(start());

  // Follow every frame: time left may only move by one, the popup only come
  // with -1. Two right answers on the way give a score to report.
  int ticks = 0;
  int last = 60;
  while (training->getTimeLeft() >= 0 && now() < 100) {
    if (training->getRightCount() < 2 && training->acceptsAnswer()) {
      tapChoice(training->getRightChoice());
    }
    frames(1);
    const int left = training->getTimeLeft();
    if (left == last) continue;
    ASSERT_EQ(left, last - 1);
    ++ticks;
    last = left;
    EXPECT_EQ(timeText(), std::to_string(left));
    if (left >= 0) {
      EXPECT_EQ(countLoggedPopups(), 0) << "at tick " << ticks;
    }
  }
  EXPECT_EQ(ticks, 61);
  EXPECT_TRUE(training->isOver());
  EXPECT_EQ(timeText(), "-1");
  EXPECT_TRUE(logged("GameOver::PopGameOver 1 6"));
  EXPECT_FALSE(training->acceptsAnswer());
  step(3);
  EXPECT_EQ(countLoggedPopups(), 1);
  EXPECT_EQ(layerName(), "GameOver");
}

}  // namespace
