// The counting training's own rules: animals per cage by right count, the
// barn and its shared divisor, the cages' timeline, the answer buttons.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "counting_fixture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"

namespace {

// A slot counts as taken from kind 0 upwards; an empty slot holds a negative value, so kind 0 must
// not be mistaken for empty.
int placedAnimals(const GameCount::CageItems& items) {
  return static_cast<int>(
      std::count_if(items.begin(), items.end(), [](int item) { return item >= 0; }));
}

// The divisor only moves between 2 and 3, so applying this twice gives back the value it began
// with. Tests use it for an odd number of turns.
int otherDivisor(int divisor) {
  return divisor == 2 ? 3 : 2;
}

// One row covers a range of right counts, both ends included, within which the number of cages and
// the possible animals per cage stay the same.
struct QuestionRule {
  int lowestRightCount;
  int highestRightCount;
  int cages;
  // The smaller number comes first: the share check reads front() and compares it with
  // smallerShare.
  std::vector<int> animalsPerCage;
  /// Share of questions whose cages hold the smaller number of animals.
  double smallerShare;
};

// The shares follow from how the animals are drawn. For 2 to 4 a draw below 3 gives 0, 1 or 2 and
// 0 is raised to 1, so one animal comes in 2 of 3 cases. For 5 to 14 a draw below 4 has 0 and 1
// raised to 2, so two animals come in 3 of 4. From 15 on it is an even choice between 2 and 3.
const std::vector<QuestionRule> kQuestionRules = {
    {0, 1, 1, {1}, 1.0},          {2, 4, 1, {1, 2}, 2.0 / 3},   {5, 9, 1, {2, 3}, 3.0 / 4},
    {10, 14, 2, {2, 3}, 3.0 / 4}, {15, 22, 2, {2, 3}, 1.0 / 2},
};

using CountingQuestions = CountingTest;

// Draws 150 questions at each right count of a rule, checks each one exactly, then checks the mix
// of animal numbers over the whole rule with a tolerance.
TEST_F(CountingQuestions, CagesAndAnimalsFollowTheRightCount) {
  ProbedGameCount* training = openProbed();
  ASSERT_NE(training, nullptr);
  constexpr int kDraws = 150;
  for (const QuestionRule& rule : kQuestionRules) {
    std::map<int, int> seen;
    int cagesDrawn = 0;
    for (int right = rule.lowestRightCount; right <= rule.highestRightCount; ++right) {
      for (int draw = 0; draw < kDraws; ++draw) {
        // The count has to be set before the build, because level, cages and animals are all
        // derived from it.
        training->setRightCount(right);
        training->initAnswer();
        SCOPED_TRACE(testing::Message() << "right count " << right);
        // Integer division puts the steps at multiples of five: 14 is still level 2, 15 is level
        // 3.
        ASSERT_EQ(training->getLevel(), right / 5);
        ASSERT_EQ(training->getCagesPending(), rule.cages);
        int total = 0;
        for (int cage = 0; cage < GameCount::kCageCount; ++cage) {
          const int animals = placedAnimals(training->cageItems(cage));
          if (cage >= rule.cages) {
            ASSERT_EQ(animals, 0);
            continue;
          }
          ASSERT_NE(std::find(rule.animalsPerCage.begin(), rule.animalsPerCage.end(), animals),
                    rule.animalsPerCage.end())
              << animals << " animals in cage " << cage;
          // The test is on the rule's list, not on the number drawn: a single animal at right
          // counts 2 to 4 may sit in any slot, and only the first rule fixes it to the middle.
          if (rule.cages == 1 && rule.animalsPerCage == std::vector<int>{1}) {
            ASSERT_GE(training->cageItems(cage)[1], 0) << "a lone animal sits in slot 1";
          }
          // Only the upper bound is checked, since empty slots are negative and pass as well.
          for (int item : training->cageItems(cage)) ASSERT_LT(item, 10);
          ++seen[animals];
          ++cagesDrawn;
          total += animals;
        }
        ASSERT_EQ(training->getBarnCount(), total) << "before the barn every animal counts";
        ASSERT_FALSE(training->isAnswerLocked());
      }
    }
    SCOPED_TRACE(testing::Message() << "right counts from " << rule.lowestRightCount);
    // A number that was not drawn reads as 0 from the map, so it fails here instead of going
    // unnoticed.
    for (int animals : rule.animalsPerCage) EXPECT_GT(seen[animals], 0) << animals;
    // The share is taken over cages, not questions: right counts 10 to 14 give 5 * 150 * 2 = 1500
    // cages.
    const double share = static_cast<double>(seen[rule.animalsPerCage.front()]) / cagesDrawn;
    EXPECT_NEAR(share, rule.smallerShare, 0.06);
  }
}

// Right count 12 is level 2, which brings two cages. Marks in the first depend only on a slot
// being filled, while those in the second also follow one flag for the whole cage.
TEST_F(CountingQuestions, TheSecondCagesMarksShowAllOrNoneAndTheFirstCagesAlways) {
  ProbedGameCount* training = openProbed();
  ASSERT_NE(training, nullptr);
  std::set<int> secondCageMarks;
  for (int draw = 0; draw < 100; ++draw) {
    training->setRightCount(12);
    training->initAnswer();
    for (int cage = 0; cage < GameCount::kCageCount; ++cage) {
      for (int slot = 0; slot < GameCount::kSlotsPerCage; ++slot) {
        const bool placed = training->cageItems(cage)[slot] >= 0;
        const bool shown = training->isMarkShown(cage, slot);
        if (!placed) {
          EXPECT_FALSE(shown);
        } else if (cage == 0) {
          EXPECT_TRUE(shown);
        } else {
          EXPECT_EQ(shown, training->getMarkFlag() == 1);
        }
      }
    }
    secondCageMarks.insert(training->getMarkFlag());
  }
  // Both values have to turn up within the 100 draws, otherwise one branch of the check above
  // would have gone untested.
  EXPECT_EQ(secondCageMarks, (std::set<int>{0, 1}));
}

// Takes one right count from each rule and compares the barn's own count with a second one made
// from the sprites, so an error in either shows.
TEST_F(CountingQuestions, TheBarnCountStaysBetweenZeroAndSixAndCountsTheAnimalsThatWentIn) {
  ProbedGameCount* training = openProbed();
  ASSERT_NE(training, nullptr);
  std::set<int> counts;
  for (int right : {0, 3, 7, 12, 18}) {
    for (int draw = 0; draw < 200; ++draw) {
      training->setRightCount(right);
      training->initAnswer();
      for (int cage = 0; cage < training->getCagesPending(); ++cage) {
        // The direct call sends a cage through the barn at once, without stepping through its
        // drive.
        training->hideAnimal(nullptr, cage);
      }
      int wentIn = 0;
      for (int cage = 0; cage < GameCount::kCageCount; ++cage) {
        for (int slot = 0; slot < GameCount::kSlotsPerCage; ++slot) {
          if (training->cageItems(cage)[slot] < 0) continue;
          // An animal that went in is hidden and one that stayed is still visible. Empty slots are
          // skipped above, so their sprites cannot add to the count.
          wentIn += training->animalSprite(cage, slot)->isVisible() ? 0 : 1;
        }
      }
      ASSERT_EQ(training->getBarnCount(), wentIn) << "right count " << right;
      ASSERT_GE(training->getBarnCount(), 0);
      // Two cages of three slots give the upper bound of 6.
      ASSERT_LE(training->getBarnCount(), 6);
      counts.insert(training->getBarnCount());
    }
  }
  EXPECT_TRUE(counts.count(0)) << "every animal may stay in its cage";
  EXPECT_TRUE(counts.count(5)) << "two cages may send five in";
}

// Taps zero on question after question until the barn is really empty. Each earlier zero is wrong
// and leaves the score at 0, so the first right one must bring it to exactly 3.
TEST_F(CountingQuestions, AnswerZeroIsRightWhenEveryAnimalStayed) {
  GameCount* training = open();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(start());
  for (int question = 0; question < 30; ++question) {
    ASSERT_TRUE(stepUntilAnswerable());
    if (training->getBarnCount() == 0) {
      EXPECT_TRUE(training->cageItems(0)[1] >= 0);
      EXPECT_TRUE(training->animalSprite(0, 1)->isVisible()) << "the animal drove on";
      ASSERT_TRUE(tapAnswer(0));
      EXPECT_EQ(scoreText(), "3");
      return;
    }
    ASSERT_TRUE(tapAnswer(0));
    EXPECT_EQ(scoreText(), "0");
  }
  FAIL() << "no question in 30 left the barn empty";
}

// The step down crosses a level: 10 / 5 is 2 and brings two cages, 9 / 5 is 1 and brings one.
TEST_F(CountingQuestions, AWrongAnswerAtTenTakesTheNextQuestionBackToOneCage) {
  ProbedGameCount* training = openProbed();
  ASSERT_NE(training, nullptr);
  training->setRightCount(10);
  ASSERT_TRUE(start());
  EXPECT_EQ(training->getCagesPending(), 2);
  ASSERT_TRUE(answer(false));
  EXPECT_EQ(training->getRightCount(), 9);
  // Long enough for the feedback to end and the next question to be built; until then the old
  // question's cages would be read.
  step(0.9);
  EXPECT_EQ(training->getCagesPending(), 1);
  // find gives null for a hidden node, so this checks visibility and not whether the cage exists.
  EXPECT_EQ(find(GameCount::kCageTag0 + 1), nullptr) << "the second cage stays hidden";
}

// Each placed animal turns the divisor once, whether or not it goes in. From 2, two animals give 3
// then 2 again, while three give 3, 2, 3, so only an odd number leaves it changed.
TEST_F(CountingQuestions, EveryArrivingAnimalTurnsTheBarnDivisorButEmptySlotsDoNot) {
  ProbedGameCount* training = openProbed();
  ASSERT_NE(training, nullptr);
  for (int right : {0, 3, 7, 17}) {
    for (int draw = 0; draw < 40; ++draw) {
      training->setRightCount(right);
      training->initAnswer();
      // Read anew for each draw, because the divisor keeps the value the last draw left. Only cage
      // 0 is sent in, so only its animals matter even at right count 17.
      const int before = GameCount::barnDivisor();
      ASSERT_TRUE(before == 2 || before == 3);
      training->hideAnimal(nullptr, 0);
      const int animals = placedAnimals(training->cageItems(0));
      ASSERT_EQ(GameCount::barnDivisor(), animals % 2 == 0 ? before : otherDivisor(before))
          << animals << " animals at right count " << right;
    }
  }
}

// The divisor belongs to the class, not to one training. Each first question has a lone animal and
// so turns it once: if it starts at 2, the first training leaves 3 and the second brings it back
// to 2.
TEST_F(CountingQuestions, TheBarnDivisorCarriesOverToTheNextCountingTraining) {
  GameCount* first = open();
  ASSERT_NE(first, nullptr);
  const int atFirstOpening = GameCount::barnDivisor();
  ASSERT_TRUE(start());
  step(2.6);  // the lone animal of the first question has reached the barn
  const int afterFirst = GameCount::barnDivisor();
  EXPECT_EQ(afterFirst, otherDivisor(atFirstOpening));

  GameCount* second = open();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(GameCount::barnDivisor(), afterFirst) << "a new training does not reset it";
  ASSERT_TRUE(start());
  step(2.6);
  EXPECT_EQ(GameCount::barnDivisor(), atFirstOpening);
}

// The draws of a question and of its barn, made here in the order the rules
// give them, from the same seed as the training: a draw taken in another
// order (the slot before the kind, the marks after the second cage) shows.
int referenceBelow(int n) {
  // The result runs from 0 to n - 1. Each call uses up one value of the shared generator, so even
  // a draw whose result is dropped shifts those after it.
  return static_cast<int>(std::labs(lrand48()) % n);
}

// The defaults describe a question with one cage, whose mark flag is 1 without a draw. The second
// cage is filled only when cageCount is 2, so readers must stop at cageCount.
struct ReferenceQuestion {
  std::array<GameCount::CageItems, GameCount::kCageCount> cages{};
  int cageCount = 1;
  int markFlag = 1;
};

// Must make exactly the same number of draws as the training, in the same order: first cage, then
// the mark flag if there are two cages, then the second cage.
ReferenceQuestion referenceQuestion(int rightCount) {
  const int level = rightCount / 5;
  const int capacity = rightCount <= 1 ? 1 : (rightCount <= 4 ? 2 : 3);
  auto fill = [&](GameCount::CageItems& items) {
    items = {GameCount::kEmptySlot, GameCount::kEmptySlot, GameCount::kEmptySlot};
    // A lone animal costs a single draw for its kind; its slot is fixed, so none is drawn for it.
    if (capacity == 1) {
      items[1] = referenceBelow(10);
      return;
    }
    // Draws from 0 up to the capacity and then raises low results. With capacity 3 the values 0,
    // 1, 2, 3 become 2, 2, 2, 3.
    int animals = referenceBelow(capacity + 1);
    if (animals == 0) animals = 1;
    if (level > 0 && animals == 1) animals = 2;
    // Above level 2 this second draw replaces the first, which has still been taken from the
    // generator and must not be left out.
    if (level > 2) animals = 2 + referenceBelow(2);
    for (int i = 0; i < animals; ++i) {
      const int kind = referenceBelow(10);
      // A taken slot passes the animal to the next one, wrapping from 2 to 0. With at most three
      // animals for three slots a free one is always found, and no further draw is needed.
      int slot = referenceBelow(3);
      while (items[slot] != GameCount::kEmptySlot) slot = (slot + 1) % 3;
      items[slot] = kind;
    }
  };
  ReferenceQuestion question;
  fill(question.cages[0]);
  if (level >= 2) {
    question.cageCount = 2;
    // Drawn between the two cages; moving it after the second fill would change that cage's
    // animals.
    question.markFlag = referenceBelow(2);
    fill(question.cages[1]);
  }
  return question;
}

struct DrawOrderCase {
  long seed;
  int rightCount;
};

// Seed 1 takes a right count from each rule, seed 42 the highest of each, and the last seed the
// lowest of the four rules above the first.
constexpr DrawOrderCase kDrawOrderCases[] = {
    {1, 0},          {1, 3},          {1, 7},           {1, 12},          {1, 17},
    {42, 1},         {42, 4},         {42, 9},          {42, 14},         {42, 22},
    {1798070400, 2}, {1798070400, 5}, {1798070400, 10}, {1798070400, 15},
};

// Works out the question and its barn from a seed, then seeds again and lets the training draw the
// same sequence.
TEST_F(CountingQuestions, EveryQuestionAndItsBarnDrawInTheOrderOfTheRules) {
  ProbedGameCount* training = openProbed();
  ASSERT_NE(training, nullptr);
  for (const DrawOrderCase& c : kDrawOrderCases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", right count " << c.rightCount);
    srand48(c.seed);
    const ReferenceQuestion expected = referenceQuestion(c.rightCount);
    // The divisor is not reset between cases, so the reference starts from whatever the last one
    // left, read before the training moves it.
    int divisor = GameCount::barnDivisor();
    std::array<std::array<bool, GameCount::kSlotsPerCage>, GameCount::kCageCount> goesIn{};
    int barnCount = 0;
    for (int cage = 0; cage < expected.cageCount; ++cage) {
      for (int slot = 0; slot < GameCount::kSlotsPerCage; ++slot) {
        if (expected.cages[cage][slot] < 0) continue;
        // An animal goes in when its draw is 0, so the chance is one in two with divisor 2 and one
        // in three with divisor 3.
        goesIn[cage][slot] = referenceBelow(divisor) == 0;
        barnCount += goesIn[cage][slot] ? 1 : 0;
        // From 2 this gives 3; from 3 it gives 4 % 4 = 0, which the next line lifts to 2.
        divisor = (divisor + 1) % 4;
        if (divisor <= 1) divisor = 2;
      }
    }

    // The reference has used up draws, so the generator has to be set back before the training
    // makes its own.
    srand48(c.seed);
    training->setRightCount(c.rightCount);
    training->initAnswer();
    ASSERT_EQ(training->getCagesPending(), expected.cageCount);
    EXPECT_EQ(training->getMarkFlag(), expected.markFlag);
    for (int cage = 0; cage < expected.cageCount; ++cage) {
      EXPECT_EQ(training->cageItems(cage), expected.cages[cage]) << "cage " << cage;
    }
    // The barn draws come after the whole question is built, cage 0 before cage 1, as in the
    // reference.
    for (int cage = 0; cage < expected.cageCount; ++cage) training->hideAnimal(nullptr, cage);
    EXPECT_EQ(training->getBarnCount(), barnCount);
    EXPECT_EQ(GameCount::barnDivisor(), divisor);
    for (int cage = 0; cage < expected.cageCount; ++cage) {
      for (int slot = 0; slot < GameCount::kSlotsPerCage; ++slot) {
        if (expected.cages[cage][slot] < 0) continue;
        EXPECT_EQ(training->animalSprite(cage, slot)->isVisible(), !goesIn[cage][slot])
            << "cage " << cage << " slot " << slot;
      }
    }
  }
}

struct TimelineCase {
  int rightCount;
  int cages;
  double buttonsShowAfter;  // seconds from the start
};

// Looks 0.1 s before and 0.1 s after the expected moment, for one cage at 5.11 s and 5.31 s. The
// second cage moves it back by 1.44 s.
TEST_F(CountingQuestions, TheAnswerButtonsShowWhenTheLastCageHasLeft) {
  for (const TimelineCase& c : {TimelineCase{0, 1, 5.21}, TimelineCase{10, 2, 6.65}}) {
    SCOPED_TRACE(testing::Message() << c.cages << " cages");
    ProbedGameCount* training = openProbed();
    ASSERT_NE(training, nullptr);
    // Set before the start, which builds the first question from it.
    training->setRightCount(c.rightCount);
    ASSERT_TRUE(start());
    EXPECT_EQ(training->getCagesPending(), c.cages);
    step(c.buttonsShowAfter - 0.1);
    EXPECT_FALSE(training->acceptsAnswer());
    EXPECT_EQ(find(GameCount::kAnswerButtonTag0), nullptr);
    EXPECT_EQ(find(GameCount::kHandTag), nullptr);
    step(0.2);
    EXPECT_TRUE(training->acceptsAnswer());
    EXPECT_NE(find(GameCount::kAnswerButtonTag0 + 9), nullptr);
    EXPECT_NE(find(GameCount::kHandTag), nullptr);
  }
}

TEST_F(CountingQuestions, AQuestionTheFeedbackTimerBuildsKeepsTheTimelineOfTheFirst) {
  ProbedGameCount* training = openProbed();
  ASSERT_NE(training, nullptr);
  training->setRightCount(9);  // one right answer more, and two cages come
  ASSERT_TRUE(start());
  ASSERT_TRUE(answer(true));
  // The feedback timer builds the next question (two cages) within a frame.
  int waited = 0;
  while (training->getCagesPending() != 2 && waited++ < 120) frames(1);
  ASSERT_EQ(training->getCagesPending(), 2);
  const std::vector<engine::Node*> cages = findAll(GameCount::kCageTag0);
  ASSERT_EQ(cages.size(), 1u);
  EXPECT_EQ(cages[0]->getPositionX(), -100.0f) << "its delay begins on the next frame";
  int shownAfter = 0;
  while (!training->acceptsAnswer() && shownAfter < 600) {
    frames(1);
    ++shownAfter;
  }
  // At 60 frames a second, 6.65 s are 399 frames. Counting single frames catches a delay that
  // begins one frame early or late.
  EXPECT_EQ(shownAfter, 399) << "6.65 s, as for a question the start button builds";
}

// Follows the cage through its drive: it waits left of the screen, stands at the barn's x after
// 2.6 s and is past x 960 after 5.6 s. The eyes are hidden until it arrives.
TEST_F(CountingQuestions, TheCageStopsUnderTheBarnWithTheEyesShowing) {
  GameCount* training = open();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(start());
  engine::Node* cage = find(GameCount::kCageTag0);
  ASSERT_NE(cage, nullptr);
  EXPECT_FLOAT_EQ(cage->getPositionX(), -100);
  EXPECT_EQ(find(GameCount::kEyeTag0), nullptr);
  step(2.6);
  EXPECT_FLOAT_EQ(cage->getPositionX(), find(GameCount::kBarnTag)->getPositionX());
  for (int eye = 0; eye < GameCount::kEyeCount; ++eye) {
    EXPECT_NE(find(GameCount::kEyeTag0 + eye), nullptr) << "eye " << eye;
  }
  step(3);
  EXPECT_GT(cage->getPositionX(), 960);
}

// Tries the probe's point against the ten buttons, so a point between buttons or on two at once
// fails as well as one on the wrong button.
TEST_F(CountingQuestions, TheProbePointsAtTheBarnCountsButtonOrAnotherShownOne) {
  GameCount* training = open();
  ASSERT_NE(training, nullptr);
  EXPECT_FALSE(training->acceptsAnswer()) << "before the start";
  ASSERT_TRUE(start());
  EXPECT_FALSE(training->acceptsAnswer()) << "while the cage drives";
  for (int question = 0; question < 6; ++question) {
    ASSERT_TRUE(stepUntilAnswerable());
    const int right = training->getBarnCount();
    for (bool wanted : {true, false}) {
      const engine::Vec2 point = training->answerPoint(wanted);
      std::vector<int> hit;
      for (int k = 0; k < 10; ++k) {
        // A hidden button comes back as null and is passed over, so only shown ones can be hit.
        auto* button = dynamic_cast<engine::Button*>(find(GameCount::kAnswerButtonTag0 + k));
        if (button != nullptr && button->hitTest(point)) hit.push_back(k);
      }
      ASSERT_EQ(hit.size(), 1u);
      // One comparison covers both cases: the barn count's button when a right answer is wanted, a
      // different one when it is not.
      EXPECT_EQ(hit[0] == right, wanted);
    }
    // Right and wrong answers alternate, which keeps the right count at 0 or 1 and each question
    // at one cage.
    ASSERT_TRUE(answer(question % 2 == 0));
  }
}

TEST_F(CountingQuestions, NoButtonActsOnceTheTimeIsUp) {
  GameCount* training = open();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(start());
  // Up to the tick that ends the training. The popup it asks for takes over
  // on the next frame, so this is the one moment the buttons still take
  // touches on an ended training.
  while (!training->isOver() && now() < 200) frames(1);
  ASSERT_TRUE(training->isOver());
  const std::string score = scoreText();
  // Cleared after the end is reached, so the checks below see only what the taps and the following
  // second cause.
  trace().clear();
  for (int k = 0; k < 10; ++k) {
    if (find(GameCount::kAnswerButtonTag0 + k) != nullptr) tapAnswer(k);
  }
  // The back button must still take the tap, yet have no effect.
  ASSERT_TRUE(tap(104));
  EXPECT_EQ(scoreText(), score);
  EXPECT_TRUE(adCodes().empty()) << "the back button is ignored too";
  step(1);
  const auto scenes = traceOf("scene");
  ASSERT_EQ(scenes.size(), 1u) << "only the popup comes, not the select screen";
  EXPECT_EQ(scenes[0]["layer"], "GameOver");
}

}  // namespace
