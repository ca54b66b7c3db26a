/*
 * Maps each transition kind to a fixed string; a value outside the enumerators falls past the
 * switch and also gives "none".
 */
#include "engine/scene/transition.h"

namespace engine {

std::string_view transitionName(TransitionKind kind) {
  switch (kind) {
    case TransitionKind::None:
      return "none";
    case TransitionKind::ProgressHorizontal:
      return "progress-horizontal";
    case TransitionKind::PageTurnBackward:
      return "page-turn-backward";
    case TransitionKind::FadeTilesTopRight:
      return "fade-tiles-top-right";
  }
  return "none";
}

}  // namespace engine
