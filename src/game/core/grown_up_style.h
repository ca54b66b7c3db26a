// The colours and sizes of the grown-ups' parts of the game (the progress
// screen and its way in), taken from the score report's pictures: cream
// board, purple frame and title, the trainings' bar colours.
#pragma once

#include <array>

#include "engine/render/color.h"
#include "game/core/training_numbers.h"

namespace grown_up_style {

inline constexpr engine::Color4B kBoard{255, 250, 238, 255};
inline constexpr engine::Color4B kFrame{137, 112, 214, 255};
inline constexpr engine::Color4B kTitle{104, 76, 190, 255};
inline constexpr engine::Color4B kText{84, 62, 44, 255};
inline constexpr engine::Color4B kFaintLine{226, 220, 245, 255};
inline constexpr engine::Color4B kAverageLine{232, 96, 64, 255};
inline constexpr engine::Color4B kRounds{150, 150, 170, 255};
inline constexpr engine::Color4B kButton{137, 112, 214, 255};
inline constexpr engine::Color4B kButtonPressed{98, 74, 170, 255};
inline constexpr engine::Color4B kButtonText{255, 255, 255, 255};
inline constexpr engine::Color4B kHoldFill{255, 196, 64, 255};
/// The bar colour of each training, as the report draws its bars.
inline constexpr std::array<engine::Color4B, kTrainingCount> kTrainingColours = {{
    {62, 163, 110, 255},
    {129, 92, 200, 255},
    {70, 140, 226, 255},
    {245, 120, 52, 255},
}};

/// Font pixel sizes, in design units.
inline constexpr float kTitleText = 4.0f;
inline constexpr float kBodyText = 2.0f;
inline constexpr float kButtonTextSize = 2.0f;

}  // namespace grown_up_style
