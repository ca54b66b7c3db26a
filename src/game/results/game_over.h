// The hand-over from a training whose countdown ran out to the result popup.
#pragma once

class GameOver {
 public:
  /// Called once by a training when its time is up, with its training number
  /// (0 analysis, 1 memory, 2 arithmetic, 3 counting) and its score (three
  /// times its right count). For now it only logs the two values.
  static void PopGameOver(int trainingNumber, int score);
};
