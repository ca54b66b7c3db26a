/*
 * Makes the race's tasks from the right count alone plus random draws. makeArrowTask turns the
 * count into a level and a set of allowed operations, picks one of these and leaves operands,
 * wrong answers and right position to drawArrowTask. At 13 right answers, for example, the level
 * is 2 and the choice lies between division and the root sum.
 */
#include "game/trainings/arrow_task.h"

#include <algorithm>
#include <utility>

#include "game/core/game_random.h"

namespace {

// Serves both as the level step and as the length of the operation cycle, so changing it also
// changes how many rows kAllowedByRemainder needs.
constexpr int kRightAnswersPerLevel = 5;
/// Above this right count the root sum joins the allowed operations.
constexpr int kRootSumFromAbove = 12;

/// R by operation (rows) and level (columns).
constexpr std::array<std::array<int, kArrowLevelCount>, kArrowOperationCount> kOperandRanges = {{
    {9, 99, 500},
    {9, 99, 500},
    {10, 20, 30},
    {10, 20, 30},
    {3, 10, 22},
}};

/// What the right count modulo 5 allows of the four basic operations.
constexpr std::array<ArrowOperationFlags, kRightAnswersPerLevel> kAllowedByRemainder = {{
    {true, false, false, false, false},
    {false, true, false, false, false},
    {false, false, true, false, false},
    {false, false, false, true, false},
    {true, true, true, true, false},
}};

/// -1 or +1, one draw.
int drawSign() {
  return randomBelow(2) == 0 ? -1 : 1;
}

}  // namespace

int ArrowTask::numberAt(int position) const {
  // C++ keeps the sign in a remainder, hence the added count: position 0 with right position 2
  // gives -2, then 1, the first wrong number.
  const int offset =
      ((position - rightPosition) % kArrowAnswerCount + kArrowAnswerCount) % kArrowAnswerCount;
  if (offset == 0) return result;
  return offset == 1 ? firstWrong : secondWrong;
}

int arrowLevel(int rightCount) {
  return std::min(rightCount / kRightAnswersPerLevel, kArrowLevelCount - 1);
}

ArrowOperationFlags allowedOperations(int rightCount) {
  ArrowOperationFlags flags = kAllowedByRemainder[rightCount % kRightAnswersPerLevel];
  // Overrides the table's last column, which is false in each row; 13 is the first count to allow
  // roots.
  flags[kRootSum] = rightCount > kRootSumFromAbove;
  return flags;
}

int operandRange(int operation, int level) {
  return kOperandRanges[operation][level];
}

int reducedRange(int range) {
  return range > 10 ? range - 10 : range;
}

int answerSpread(int result) {
  if (result > 100) return 20;
  if (result > 10) return 10;
  return 3;
}

ArrowTask drawArrowTask(int operation, int level) {
  ArrowTask task;
  task.operation = operation;
  task.level = level;
  task.root = operation == kRootSum;
  task.shownOperation = task.root ? kAddition : operation;
  const int range = operandRange(operation, level);
  const int reduced = reducedRange(range);

  // Both operands are drawn for every operation; the product and the
  // quotient then draw theirs again.
  int a = randomBelow(range) + 1;
  int b = randomBelow(range) + 1;
  switch (operation) {
    case kAddition:
      task.result = a + b;
      break;
    case kRootSum:
      task.result = a + b;
      // Squared only after the result is taken: 3 and 5 give 8, shown as roots of 9 and 25.
      a *= a;
      b *= b;
      break;
    case kSubtraction:
      // Keeps the difference from going negative; equal operands give 0.
      if (a < b) std::swap(a, b);
      task.result = a - b;
      break;
    case kMultiplication:
      a = randomBelow(range) + 1;
      b = randomBelow(reduced) + 1;
      task.result = a * b;
      break;
    case kDivision:
      b = randomBelow(range) + 1;
      task.result = randomBelow(reduced) + 1;
      // Building the dividend from the result leaves no remainder: 4 times 7 gives 28 / 7.
      a = task.result * b;
      break;
    default:
      break;
  }
  task.first = a;
  task.second = b;

  const int spread = answerSpread(task.result);
  // The distance is at least 1, so this never equals the result. Only a minus sign can fall below
  // 0, so the loop ends once a plus comes.
  do {
    const int sign = drawSign();
    task.firstWrong = task.result + sign * (randomBelow(spread) + 1);
  } while (task.firstWrong < 0);
  do {
    const int sign = drawSign();
    int distance = sign * (randomBelow(spread) + 1);
    // Upward the distance is 10 or 20 whatever the spread, so result 8 gives 18 or 28, or 5 to 7
    // downward. At most one of the two upward values can match firstWrong, so a valid one remains.
    if (sign > 0) distance = (randomBelow(2) + 1) * 10;
    task.secondWrong = task.result + distance;
  } while (task.secondWrong < 0 || task.secondWrong == task.firstWrong);
  task.rightPosition = randomBelow(kArrowAnswerCount);
  return task;
}

ArrowTask makeArrowTask(int rightCount) {
  const int level = arrowLevel(rightCount);
  const ArrowOperationFlags allowed = allowedOperations(rightCount);
  // Redrawing ends because each remainder row allows at least one operation.
  int operation = randomBelow(kArrowOperationCount);
  while (!allowed[operation]) operation = randomBelow(kArrowOperationCount);
  return drawArrowTask(operation, level);
}
