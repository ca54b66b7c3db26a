// Scene transitions and their names in the trace.
#pragma once

#include <string_view>

namespace engine {

enum class TransitionKind { None, ProgressHorizontal, PageTurnBackward, FadeTilesTopRight };

struct Transition {
  TransitionKind kind = TransitionKind::None;
  /// Seconds; 0 or less behaves as None.
  float duration = 0.0f;
};

/// "none", "progress-horizontal", "page-turn-backward", "fade-tiles-top-right".
std::string_view transitionName(TransitionKind kind);

}  // namespace engine
