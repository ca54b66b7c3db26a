#include "engine/ui/focus_targets.h"

#include <algorithm>
#include <cmath>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/scene/node.h"
#include "engine/ui/focus_choices.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

Rect worldRect(const Node& node) {
  const Size size = node.getContentSize();
  return node.nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

bool hasArea(const Rect& rect) {
  return rect.size.width > 0 && rect.size.height > 0 && std::isfinite(rect.midX()) &&
         std::isfinite(rect.midY());
}

// A choice picture often has no tag of its own (-1) while the card holding
// it has one; a reader of the trace wants the card's.
int tagFor(const Node& node) {
  for (const Node* n = &node; n; n = n->getParent()) {
    if (n->getTag() != -1) return n->getTag();
  }
  return -1;
}

bool isInside(const Node* node, const Node* ancestor) {
  for (; node; node = node->getParent()) {
    if (node == ancestor) return true;
  }
  return false;
}

// Walks the shown part of the tree in draw order, as the player sees it.
template <class Visit>
void forEachShown(Node& node, const Visit& visit) {
  if (!node.isVisible()) return;
  const auto& children = node.getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->isDrawnBehindParent(); ++i) {
    forEachShown(*children[i], visit);
  }
  visit(node);
  for (; i < children.size(); ++i) forEachShown(*children[i], visit);
}

// Whether a touch at the target's centre would reach it: the first listener
// that would take the touch must be the button's own, or for a choice a
// listener of a node that holds it. The handlers are not asked, so a
// listener of a screen that swallows is taken to claim every touch, and one
// that does not lets the touch go on.
bool isReached(const FocusTarget& target, const EventDispatcher& dispatcher) {
  const Vec2 centre(target.rect.midX(), target.rect.midY());
  for (const auto& listener : dispatcher.touchListenersInOrder()) {
    const Node* node = listener->getAssociatedNode();
    const auto* widget = dynamic_cast<const Widget*>(node);
    if (widget && widget->touchListener() == listener.get()) {
      if (!widget->takesTouches() || !widget->hitTest(centre)) continue;
      if (widget == target.node) return true;
      if (widget->isSwallowTouches()) return false;
      continue;
    }
    const auto& touch = static_cast<const EventListenerTouchOneByOne&>(*listener);
    if (!touch.isSwallowTouches()) continue;
    return target.choice && isInside(target.node, node);
  }
  return false;
}

std::vector<FocusTarget> declaredChoices(Node& root) {
  std::vector<FocusTarget> choices;
  forEachShown(root, [&](Node& node) {
    const auto* source = dynamic_cast<const FocusChoices*>(&node);
    if (!source) return;
    for (Node* choice : source->focusChoices()) {
      if (!choice || !choice->isVisibleInTree()) continue;
      choices.push_back({choice, worldRect(*choice), true, tagFor(*choice)});
    }
  });
  return choices;
}

void keepReached(std::vector<FocusTarget>& targets, const EventDispatcher& dispatcher) {
  std::erase_if(
      targets, [&](const FocusTarget& t) { return !hasArea(t.rect) || !isReached(t, dispatcher); });
}

}  // namespace

std::vector<FocusTarget> collectFocusTargets(Node& root, const EventDispatcher& dispatcher) {
  std::vector<FocusTarget> targets = declaredChoices(root);
  forEachShown(root, [&](Node& node) {
    // A button is a widget that takes touches and does something with them:
    // Button, and the game's own kinds; a touchable picture without a
    // handler (a hall's background) is not one.
    auto* button = dynamic_cast<Widget*>(&node);
    if (!button || !button->isTouchEnabled() || !button->hasTouchHandler() ||
        !button->takesTouches()) {
      return;
    }
    // A counting answer is a button and a declared choice: listed once.
    const bool listed = std::any_of(targets.begin(), targets.end(),
                                    [&](const FocusTarget& t) { return t.node == button; });
    if (!listed) targets.push_back({button, worldRect(*button), false, button->getTag()});
  });
  keepReached(targets, dispatcher);
  sortInReadingOrder(targets);
  return targets;
}

std::vector<FocusTarget> collectFocusChoices(Node& root, const EventDispatcher& dispatcher) {
  std::vector<FocusTarget> choices = declaredChoices(root);
  keepReached(choices, dispatcher);
  sortInReadingOrder(choices);
  return choices;
}

void sortInReadingOrder(std::vector<FocusTarget>& targets) {
  std::stable_sort(targets.begin(), targets.end(), [](const FocusTarget& a, const FocusTarget& b) {
    return a.rect.midY() > b.rect.midY();
  });
  std::vector<FocusTarget> ordered;
  ordered.reserve(targets.size());
  size_t rowStart = 0;
  while (rowStart < targets.size()) {
    const Rect& first = targets[rowStart].rect;
    size_t rowEnd = rowStart + 1;
    while (rowEnd < targets.size() && targets[rowEnd].rect.midY() >= first.minY()) ++rowEnd;
    std::stable_sort(
        targets.begin() + static_cast<long>(rowStart), targets.begin() + static_cast<long>(rowEnd),
        [](const FocusTarget& a, const FocusTarget& b) { return a.rect.midX() < b.rect.midX(); });
    rowStart = rowEnd;
  }
}

std::optional<size_t> nearestInDirection(const std::vector<FocusTarget>& targets, size_t from,
                                         FocusKey direction) {
  if (from >= targets.size()) return std::nullopt;
  const Rect& origin = targets[from].rect;
  // First among those within 45 degrees of the arrow, so that Left from a
  // corner button does not take the button just under it; then among all
  // that lie that way.
  for (const bool inCone : {true, false}) {
    std::optional<size_t> best;
    float bestScore = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
      if (i == from) continue;
      const float dx = targets[i].rect.midX() - origin.midX();
      const float dy = targets[i].rect.midY() - origin.midY();
      float along = 0;
      float across = 0;
      switch (direction) {
        case FocusKey::Left:
          along = -dx, across = dy;
          break;
        case FocusKey::Right:
          along = dx, across = dy;
          break;
        case FocusKey::Up:
          along = dy, across = dx;
          break;
        case FocusKey::Down:
          along = -dy, across = dx;
          break;
        default:
          return std::nullopt;
      }
      across = std::fabs(across);
      if (along <= 0.5f || (inCone && across > along)) continue;
      const float score = along + 2 * across;
      if (!best || score < bestScore) {
        best = i;
        bestScore = score;
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

}  // namespace engine
