// What the focus ring may rest on: the buttons of the running scene and its
// overlays and the choices its screens declare (FocusChoices), each only
// while a touch at its centre would reach it. Hidden, disabled and covered
// ones are left out; the rest come in reading order, row by row from the
// top, each row from the left.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/focus_key.h"

namespace engine {

class EventDispatcher;
class Node;

struct FocusTarget {
  /// Non-owning: valid while the tree keeps it, so only until the next
  /// frame or input.
  Node* node = nullptr;
  /// Its content rectangle in design units.
  Rect rect;
  bool choice = false;
  /// The node's tag; for a choice without one (-1), that of its nearest
  /// ancestor with one.
  int tag = 0;
};

/// Every button and declared choice under `root` that the touch input would
/// hand a touch at its centre to, in reading order.
std::vector<FocusTarget> collectFocusTargets(Node& root, const EventDispatcher& dispatcher);

/// The declared choices alone, reached the same way, in reading order.
std::vector<FocusTarget> collectFocusChoices(Node& root, const EventDispatcher& dispatcher);

/// Rows from the top (an item whose centre lies within the height of a
/// row's first item joins that row), each from the left; ties keep the
/// order given (draw order).
void sortInReadingOrder(std::vector<FocusTarget>& targets);

/// The target an arrow leads to from `from`: the nearest whose centre lies
/// that way, a step off the line counting twice a step along it, those
/// within 45 degrees of the arrow first. Nothing when none lies that way.
std::optional<size_t> nearestInDirection(const std::vector<FocusTarget>& targets, size_t from,
                                         FocusKey direction);

}  // namespace engine
