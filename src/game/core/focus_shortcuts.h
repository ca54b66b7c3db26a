// The keys that press one button of whatever screen shows it: M the music
// switch (tag 102 on every screen that has one), a gamepad's Start a
// training's start button (tag 1111 in every training layout).
#pragma once

#include <array>
#include <utility>

#include "engine/ui/focus_key.h"

inline constexpr int kMusicSwitchTag = 102;
inline constexpr int kTrainingStartTag = 1111;

inline constexpr std::array<std::pair<engine::FocusKey, int>, 2> kFocusShortcuts{{
    {engine::FocusKey::Music, kMusicSwitchTag},
    {engine::FocusKey::Start, kTrainingStartTag},
}};

/// Binds kFocusShortcuts on the running engine's focus navigator.
void bindFocusShortcuts();
