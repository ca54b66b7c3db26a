// What each training is known by: its number (the index into the score list
// and the first argument of GameOver::PopGameOver), its layout, its time
// limit and the tag of its feedback mark.
#pragma once

#include <array>

struct TrainingInfo {
  int number;
  const char* layoutFile;
  int timeLimitSeconds;
  int feedbackMarkTag;
};

inline constexpr int kTrainingAnalysis = 0;
inline constexpr int kTrainingMemory = 1;
inline constexpr int kTrainingArithmetic = 2;
inline constexpr int kTrainingCounting = 3;
inline constexpr int kTrainingCount = 4;

/// Indexed by training number.
inline constexpr std::array<TrainingInfo, kTrainingCount> kTrainings = {{
    {kTrainingAnalysis, "qorbul/xl_fx.json", 60, 182},
    {kTrainingMemory, "qorbul/xl_jy.json", 60, 98},
    {kTrainingArithmetic, "qorbul/xl_fire.json", 60, 1082},
    {kTrainingCounting, "qorbul/xl_ss.json", 120, 182},
}};
