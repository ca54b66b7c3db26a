// The number every training is known by: the index into the score list, the
// number the result popup is told and the number the screens open it by.
#pragma once

inline constexpr int kTrainingAnalysis = 0;
inline constexpr int kTrainingMemory = 1;
inline constexpr int kTrainingArithmetic = 2;
inline constexpr int kTrainingCounting = 3;
inline constexpr int kTrainingCount = 4;
