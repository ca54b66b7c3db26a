#include "engine/ui/focus_navigator.h"

#include <algorithm>

#include "engine/base/current_instance.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

std::optional<size_t> indexOf(const std::vector<FocusTarget>& targets, const Node* node) {
  if (!node) return std::nullopt;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].node == node) return i;
  }
  return std::nullopt;
}

// The node of the tree under `root` that is `wanted`, found by walking, so
// that a node the tree has dropped is never reached through.
Node* findInTree(Node& root, const Node* wanted) {
  if (&root == wanted) return &root;
  for (const auto& child : root.getChildren()) {
    if (Node* found = findInTree(*child, wanted)) return found;
  }
  return nullptr;
}

// The index of the scene's child that holds `node`.
size_t layerIndexOf(const Scene& scene, const Node* node) {
  while (node && node->getParent() != &scene) node = node->getParent();
  const auto& layers = scene.getChildren();
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].get() == node) return i;
  }
  return 0;
}

}  // namespace

FocusNavigator::FocusNavigator(Director& director, EventDispatcher& dispatcher)
    : director_(director), dispatcher_(dispatcher) {}

FocusNavigator& FocusNavigator::shared() {
  return CurrentInstance<FocusNavigator>::require("FocusNavigator::shared");
}

void FocusNavigator::bindShortcut(FocusKey key, int tag) {
  shortcuts_[key] = tag;
}

std::vector<FocusTarget> FocusNavigator::targets() const {
  Scene* scene = director_.getRunningScene();
  if (!scene || dispatcher_.isBlocked() || director_.isInTransition()) return {};
  return collectFocusTargets(*scene, dispatcher_);
}

Node* FocusNavigator::pressableAt(Vec2 point) const {
  // The last in draw order is on top; reading order is kept by draw order
  // within ties only, so look for the smallest rectangle holding the point.
  Node* found = nullptr;
  float foundArea = 0;
  for (const FocusTarget& target : targets()) {
    if (!target.rect.containsPoint(point)) continue;
    const float area = target.rect.size.width * target.rect.size.height;
    if (!found || area < foundArea) {
      found = target.node;
      foundArea = area;
    }
  }
  return found;
}

FocusNavigator::Whereabouts FocusNavigator::whereabouts(
    const std::vector<FocusTarget>& targets) const {
  if (indexOf(targets, focused_)) return Whereabouts::Target;
  Scene* scene = director_.getRunningScene();
  Node* node = scene && focused_ ? findInTree(*scene, focused_) : nullptr;
  if (!node) return Whereabouts::Gone;
  const auto* widget = dynamic_cast<const Widget*>(node);
  if (!node->isVisibleInTree() || (widget && !widget->takesTouches())) return Whereabouts::Waiting;
  return Whereabouts::Covered;
}

const FocusTarget& FocusNavigator::firstOfTopLayer(const std::vector<FocusTarget>& targets) const {
  Scene* scene = director_.getRunningScene();
  const FocusTarget* best = &targets.front();
  size_t bestLayer = layerIndexOf(*scene, best->node);
  for (const FocusTarget& target : targets) {
    const size_t layer = layerIndexOf(*scene, target.node);
    if (layer > bestLayer) {
      best = &target;
      bestLayer = layer;
    }
  }
  return *best;
}

void FocusNavigator::focusOn(const FocusTarget& target) {
  shown_ = true;
  lastRect_ = target.rect;
  isWaitingOnChoice_ = target.choice;
  if (focused_ == target.node) return;
  focused_ = target.node;
  traceEvent({{"ev", "focus"}, {"tag", target.tag}});
}

void FocusNavigator::press(const FocusTarget& target) {
  focusOn(target);
  const Vec2 centre(target.rect.midX(), target.rect.midY());
  dispatcher_.dispatchTouchBegan(kPressTouchId, centre);
  dispatcher_.dispatchTouchEnded(kPressTouchId, centre);
}

bool FocusNavigator::move(FocusKey key) {
  std::vector<FocusTarget> all = targets();
  if (all.empty()) return false;
  const Whereabouts where = whereabouts(all);
  // The first key on a screen shows the ring where reading starts (or ends,
  // going backwards) rather than moving past it; so does the first key
  // after a touch, where the ring was.
  if (where == Whereabouts::Gone || where == Whereabouts::Covered) {
    focusOn(key == FocusKey::Previous ? all.back() : all.front());
    return true;
  }
  if (where == Whereabouts::Target && !shown_) {
    focusOn(all[*indexOf(all, focused_)]);
    return true;
  }
  // A waiting ring moves on from where it was last seen.
  if (where == Whereabouts::Waiting) {
    all.push_back({nullptr, lastRect_, false, 0});
    sortInReadingOrder(all);
  }
  size_t at = 0;
  while (all[at].node != (where == Whereabouts::Waiting ? nullptr : focused_)) ++at;
  const size_t n = all.size();
  std::optional<size_t> next;
  if (key == FocusKey::Next) {
    next = (at + 1) % n;
  } else if (key == FocusKey::Previous) {
    next = (at + n - 1) % n;
  } else {
    next = nearestInDirection(all, at, key);
  }
  // Round the end past the place where the ring waited.
  if (next && !all[*next].node)
    next = key == FocusKey::Next ? (*next + 1) % n : (*next + n - 1) % n;
  if (!next || !all[*next].node) {
    shown_ = true;
    return where == Whereabouts::Target;
  }
  focusOn(all[*next]);
  return true;
}

bool FocusNavigator::pressChoice(size_t index) {
  Scene* scene = director_.getRunningScene();
  if (!scene || dispatcher_.isBlocked() || director_.isInTransition()) return false;
  const std::vector<FocusTarget> choices = collectFocusChoices(*scene, dispatcher_);
  if (index >= choices.size()) return false;
  press(choices[index]);
  return true;
}

bool FocusNavigator::pressShortcut(FocusKey key) {
  const auto bound = shortcuts_.find(key);
  if (bound == shortcuts_.end()) return false;
  for (const FocusTarget& target : targets()) {
    if (target.tag != bound->second) continue;
    press(target);
    return true;
  }
  return false;
}

bool FocusNavigator::pressDown() {
  if (dispatcher_.isBlocked() || pressHeld_) return false;
  const std::vector<FocusTarget> all = targets();
  const std::optional<size_t> at = indexOf(all, focused_);
  // Nothing unseen is pressed: Enter where the ring is not shown only shows
  // it, and a waiting ring presses nothing.
  if (whereabouts(all) == Whereabouts::Waiting) return false;
  if (!at || !shown_) return move(FocusKey::Next);
  const FocusTarget& target = all[*at];
  pressPoint_ = Vec2(target.rect.midX(), target.rect.midY());
  pressHeld_ = true;
  dispatcher_.dispatchTouchBegan(kPressTouchId, pressPoint_);
  return true;
}

void FocusNavigator::pressUp() {
  if (!pressHeld_) return;
  pressHeld_ = false;
  // Ended where it began: a screen that changed meanwhile gets a touch that
  // ends as any finger's would (dropped when the dispatcher forgot it).
  dispatcher_.dispatchTouchEnded(kPressTouchId, pressPoint_);
}

bool FocusNavigator::handleKey(FocusKey key) {
  if (dispatcher_.isBlocked()) return false;
  switch (key) {
    case FocusKey::Left:
    case FocusKey::Right:
    case FocusKey::Up:
    case FocusKey::Down:
    case FocusKey::Next:
    case FocusKey::Previous:
      return move(key);
    case FocusKey::Press: {
      const bool pressed = pressDown();
      pressUp();
      return pressed;
    }
    case FocusKey::Choice1:
    case FocusKey::Choice2:
    case FocusKey::Choice3:
    case FocusKey::Choice4:
    case FocusKey::Choice5:
      return pressChoice(static_cast<size_t>(key) - static_cast<size_t>(FocusKey::Choice1));
    case FocusKey::Music:
    case FocusKey::Start:
      return pressShortcut(key);
    case FocusKey::Back:
      dispatcher_.dispatchKey(kKeyBack, true);
      dispatcher_.dispatchKey(kKeyBack, false);
      return true;
  }
  return false;
}

void FocusNavigator::follow() {
  if (!shown_ || dispatcher_.isBlocked() || director_.isInTransition()) return;
  const std::vector<FocusTarget> all = targets();
  switch (whereabouts(all)) {
    case Whereabouts::Target:
      lastRect_ = all[*indexOf(all, focused_)].rect;
      return;
    case Whereabouts::Waiting:
      // A pressed start button or the like: once a question opens, the ring
      // goes to its first choice.
      if (!isWaitingOnChoice_) {
        for (const FocusTarget& target : all) {
          if (!target.choice) continue;
          focusOn(target);
          return;
        }
      }
      return;
    case Whereabouts::Covered:
      if (!all.empty()) focusOn(firstOfTopLayer(all));
      return;
    case Whereabouts::Gone:
      if (all.empty()) {
        focused_ = nullptr;
      } else {
        focusOn(all.front());
      }
      return;
  }
}

void FocusNavigator::paintRing(Renderer& renderer) {
  if (!isRingShown() || dispatcher_.isBlocked() || director_.isInTransition()) return;
  for (const FocusTarget& target : targets()) {
    if (target.node != focused_) continue;
    drawFocusRing(renderer, target.rect, director_.totalTime());
    return;
  }
}

}  // namespace engine
