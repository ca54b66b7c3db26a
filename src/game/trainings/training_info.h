// What each training is known by: its number, its layout, its time limit
// and the tag of its feedback mark.
#pragma once

#include <array>

#include "game/core/training_numbers.h"

struct TrainingInfo {
  int number;
  const char* layoutFile;
  int timeLimitSeconds;
  int feedbackMarkTag;
};

/// Indexed by training number.
inline constexpr std::array<TrainingInfo, kTrainingCount> kTrainings = {{
    {kTrainingAnalysis, "qorbul/xl_fx.json", 60, 182},
    {kTrainingMemory, "qorbul/xl_jy.json", 60, 98},
    {kTrainingArithmetic, "qorbul/xl_fire.json", 60, 1082},
    {kTrainingCounting, "qorbul/xl_ss.json", 120, 182},
}};
