// The tasks of the arithmetic race: which operations the right count allows,
// how large the operands get, and the result with its two wrong neighbours.
// Every draw goes through randomBelow (lrand48) in the order the race has
// always drawn them, so a seed gives the same tasks.
#pragma once

#include <array>

enum ArrowOperation : int {
  kAddition,
  kSubtraction,
  kMultiplication,
  kDivision,
  /// The square roots of two squares, added: shown as a² and b² under root
  /// signs with the addition sign.
  kRootSum,
};
inline constexpr int kArrowOperationCount = 5;
inline constexpr int kArrowLevelCount = 3;
/// Answer positions, each an answer button.
inline constexpr int kArrowAnswerCount = 3;

using ArrowOperationFlags = std::array<bool, kArrowOperationCount>;

/// One task as its labels show it.
struct ArrowTask {
  int operation = kAddition;
  bool root = false;
  /// The operation whose sign shows: the root sum shows the addition sign.
  int shownOperation = kAddition;
  int level = 0;
  int first = 0;
  int second = 0;
  int result = 0;
  int firstWrong = 0;
  int secondWrong = 0;
  /// 0 to 2; the first wrong answer sits one position after it, the second
  /// two positions after it (both modulo 3).
  int rightPosition = 0;

  /// The number that answer position `position` shows.
  int numberAt(int position) const;
};

/// Right count / 5, at most 2.
int arrowLevel(int rightCount);
/// The operations the next task may use at `rightCount` (not negative).
ArrowOperationFlags allowedOperations(int rightCount);
/// R: operands are drawn from 1 to R.
int operandRange(int operation, int level);
/// R': R - 10 when R is above 10, else R. The second factor of a product and
/// the result of a division stay within it.
int reducedRange(int range);
/// How far the wrong answers lie from `result`: 3, 10 above 10, 20 above 100.
int answerSpread(int result);

/// Draws the operands and the wrong answers of one task of `operation` at
/// `level`, and its right position.
ArrowTask drawArrowTask(int operation, int level);
/// The next task at `rightCount`: its level, an allowed operation drawn
/// until one comes, then drawArrowTask.
ArrowTask makeArrowTask(int rightCount);
