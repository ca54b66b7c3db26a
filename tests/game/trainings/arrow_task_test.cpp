// The tasks of the arithmetic race, drawn straight from the task maker: the
// operations each right count allows, the level cap, the operand ranges and
// the two wrong answers, over many seeds.
#include "game/trainings/arrow_task.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "support/case_name.h"

namespace {

struct AllowedCase {
  const char* name;
  int rightCount;
  ArrowOperationFlags allowed;
  int level;
};

// Flags are indexed by operation. Right counts advance in rounds of five: remainders 0 to 3 allow
// one operation each, remainder 4 allows the first four together, and the fifth joins from 13 on.
// The level is the count divided by 5 and stops at 2, so 9 gives 1, and 90 gives 2 and not 18.
const AllowedCase kAllowedCases[] = {
    {"Zero", 0, {true, false, false, false, false}, 0},
    {"One", 1, {false, true, false, false, false}, 0},
    {"Two", 2, {false, false, true, false, false}, 0},
    {"Three", 3, {false, false, false, true, false}, 0},
    {"Four", 4, {true, true, true, true, false}, 0},
    {"Five", 5, {true, false, false, false, false}, 1},
    {"Nine", 9, {true, true, true, true, false}, 1},
    {"Ten", 10, {true, false, false, false, false}, 2},
    {"Twelve", 12, {false, false, true, false, false}, 2},
    {"Thirteen", 13, {false, false, false, true, true}, 2},
    {"Fourteen", 14, {true, true, true, true, true}, 2},
    {"Ninety", 90, {true, false, false, false, true}, 2},
};

void PrintTo(const AllowedCase& c, std::ostream* out) {
  *out << c.name;
}

class ArrowAllowedOperations : public testing::TestWithParam<AllowedCase> {};

TEST_P(ArrowAllowedOperations, FollowTheRightCountAndTheLevelStopsAtTwo) {
  const AllowedCase& c = GetParam();
  EXPECT_EQ(allowedOperations(c.rightCount), c.allowed);
  EXPECT_EQ(arrowLevel(c.rightCount), c.level);
  // Only allowed operations come, and every allowed one does.
  std::set<int> seen;
  // A fixed seed for each row makes the 400 draws repeat from run to run; with at most five
  // operations they are plenty to meet every allowed one.
  srand48(c.rightCount + 1);
  for (int i = 0; i < 400; ++i) {
    const ArrowTask task = makeArrowTask(c.rightCount);
    ASSERT_TRUE(c.allowed[task.operation]) << "operation " << task.operation;
    EXPECT_EQ(task.level, c.level);
    seen.insert(task.operation);
  }
  for (int op = 0; op < kArrowOperationCount; ++op) {
    EXPECT_EQ(seen.count(op) == 1, c.allowed[op]) << "operation " << op;
  }
}

INSTANTIATE_TEST_SUITE_P(RightCounts, ArrowAllowedOperations, testing::ValuesIn(kAllowedCases),
                         tindrovel_testing::NameFrom<&AllowedCase::name>{});

TEST(ArrowOperandRanges, ShrinkByTenAboveTenForTheReducedRange) {
  constexpr int kRanges[kArrowOperationCount][kArrowLevelCount] = {
      {9, 99, 500}, {9, 99, 500}, {10, 20, 30}, {10, 20, 30}, {3, 10, 22}};
  for (int op = 0; op < kArrowOperationCount; ++op) {
    for (int level = 0; level < kArrowLevelCount; ++level) {
      EXPECT_EQ(operandRange(op, level), kRanges[op][level]) << op << " at " << level;
    }
  }
  // The limits are tried on both sides: 10 stays whole while 11 loses ten and becomes 1. The
  // spread goes from 3 to 10 above 10, and from 10 to 20 above 100.
  EXPECT_EQ(reducedRange(10), 10);
  EXPECT_EQ(reducedRange(11), 1);
  EXPECT_EQ(reducedRange(500), 490);
  EXPECT_EQ(answerSpread(10), 3);
  EXPECT_EQ(answerSpread(11), 10);
  EXPECT_EQ(answerSpread(100), 10);
  EXPECT_EQ(answerSpread(101), 20);
}

TEST(ArrowRootSum, AtLevelZeroShowsSquaresOfOneToThreeWithTheAdditionSign) {
  std::set<int> squares;
  for (long seed = 1; seed <= 200; ++seed) {
    srand48(seed);
    const ArrowTask task = drawArrowTask(kRootSum, 0);
    EXPECT_TRUE(task.root);
    EXPECT_EQ(task.shownOperation, kAddition);
    squares.insert(task.first);
    squares.insert(task.second);
  }
  // A level 0 range of 3 gives roots 1 to 3; over 200 seeds all three squares must turn up and
  // nothing else.
  EXPECT_EQ(squares, (std::set<int>{1, 4, 9}));
}

/// The integer root of a perfect square, or -1.
int rootOf(int square) {
  // The search begins at 1, so 0 and negative numbers give -1, which the range checks on the roots
  // then reject.
  for (int r = 1; r * r <= square; ++r) {
    if (r * r == square) return r;
  }
  return -1;
}

void checkOperands(const ArrowTask& task) {
  const int range = operandRange(task.operation, task.level);
  const int reduced = reducedRange(range);
  const int a = task.first;
  const int b = task.second;
  switch (task.operation) {
    case kAddition:
      EXPECT_TRUE(a >= 1 && a <= range && b >= 1 && b <= range);
      EXPECT_EQ(task.result, a + b);
      break;
    case kSubtraction:
      EXPECT_TRUE(b >= 1 && b <= a && a <= range) << a << " - " << b;
      EXPECT_EQ(task.result, a - b);
      break;
    case kMultiplication:
      // Only the second factor is held to the reduced range: at a range of 20 it goes up to 10.
      EXPECT_TRUE(a >= 1 && a <= range && b >= 1 && b <= reduced) << a << " x " << b;
      EXPECT_EQ(task.result, a * b);
      break;
    case kDivision:
      EXPECT_TRUE(b >= 1 && b <= range) << a << " / " << b;
      // Here the result is held to the reduced range and the dividend follows from it, so the
      // division leaves no remainder: at a range of 20, 10 * 20 = 200 is the largest dividend.
      EXPECT_TRUE(task.result >= 1 && task.result <= reduced) << a << " / " << b;
      EXPECT_EQ(a, task.result * b);
      break;
    case kRootSum: {
      // The shown numbers are squares but the result adds their roots: 4 and 9 give 2 + 3 = 5.
      const int ra = rootOf(a);
      const int rb = rootOf(b);
      EXPECT_TRUE(ra >= 1 && ra <= range && rb >= 1 && rb <= range) << a << ", " << b;
      EXPECT_EQ(task.result, ra + rb);
      break;
    }
    default:
      ADD_FAILURE() << "operation " << task.operation;
  }
  EXPECT_EQ(task.root, task.operation == kRootSum);
  EXPECT_EQ(task.shownOperation, task.operation == kRootSum ? kAddition : task.operation);
}

void checkAnswers(const ArrowTask& task) {
  const int spread = answerSpread(task.result);
  const int first = task.firstWrong - task.result;
  const int second = task.secondWrong - task.result;
  EXPECT_TRUE(first != 0 && std::abs(first) <= spread) << "first wrong off by " << first;
  // The second wrong answer lies below the result by at most the spread, or exactly 10 or 20 above
  // it. Since it may not be negative either, a result of 0 leaves only 10 and 20.
  EXPECT_TRUE((second < 0 && -second <= spread) || second == 10 || second == 20)
      << "second wrong off by " << second;
  EXPECT_GE(task.firstWrong, 0);
  EXPECT_GE(task.secondWrong, 0);
  EXPECT_NE(task.firstWrong, task.secondWrong);
  ASSERT_TRUE(task.rightPosition >= 0 && task.rightPosition < kArrowAnswerCount);
  std::set<int> shown;
  for (int k = 0; k < kArrowAnswerCount; ++k) shown.insert(task.numberAt(k));
  EXPECT_EQ(shown, (std::set<int>{task.result, task.firstWrong, task.secondWrong}));
  EXPECT_EQ(task.numberAt(task.rightPosition), task.result);
  // Wrong answers follow the right one in a ring: right at 2 puts the first wrong at 0 and the
  // second at 1.
  EXPECT_EQ(task.numberAt((task.rightPosition + 1) % 3), task.firstWrong);
  EXPECT_EQ(task.numberAt((task.rightPosition + 2) % 3), task.secondWrong);
}

TEST(ArrowTaskProperty, EveryTaskOfEveryOperationAndLevelKeepsItsInvariants) {
  for (long seed = 1; seed <= 1500; ++seed) {
    for (int op = 0; op < kArrowOperationCount; ++op) {
      for (int level = 0; level < kArrowLevelCount; ++level) {
        // op * 3 + level runs from 0 to 14, less than 31, so each combination starts from a seed
        // of its own.
        srand48(seed * 31 + op * 3 + level);
        const ArrowTask task = drawArrowTask(op, level);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", operation " + std::to_string(op) +
                     ", level " + std::to_string(level));
        ASSERT_EQ(task.operation, op);
        ASSERT_EQ(task.level, level);
        checkOperands(task);
        checkAnswers(task);
        // A broken rule could repeat through thousands of tasks, so the run ends at the first one,
        // named by the trace.
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

TEST(ArrowTaskProperty, TasksMadeFromARightCountKeepTheSameInvariants) {
  for (long seed = 1; seed <= 300; ++seed) {
    // Seeded once for the whole climb from 0 to 30, so each later task starts where the previous
    // one left the generator, and the choice of operation is under test too.
    srand48(seed);
    for (int right = 0; right <= 30; ++right) {
      const ArrowTask task = makeArrowTask(right);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", right count " + std::to_string(right));
      ASSERT_TRUE(allowedOperations(right)[task.operation]);
      ASSERT_EQ(task.level, arrowLevel(right));
      checkOperands(task);
      checkAnswers(task);
      if (testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
