#include "engine/ui/focus_navigator.h"

#include <algorithm>

#include "engine/base/current_instance.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/focus_ring.h"

namespace engine {
namespace {

std::optional<size_t> indexOf(const std::vector<FocusTarget>& targets, const Node* node) {
  if (!node) return std::nullopt;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].node == node) return i;
  }
  return std::nullopt;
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

void FocusNavigator::focusOn(const FocusTarget& target) {
  shown_ = true;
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
  const std::vector<FocusTarget> all = targets();
  if (all.empty()) return false;
  const std::optional<size_t> at = indexOf(all, focused_);
  // The first key on a screen shows the ring where reading starts (or ends,
  // going backwards) rather than moving past it.
  if (!at || !shown_) {
    const size_t start = key == FocusKey::Previous && !at ? all.size() - 1 : at.value_or(0);
    focusOn(all[start]);
    return true;
  }
  size_t next = *at;
  if (key == FocusKey::Next) {
    next = (*at + 1) % all.size();
  } else if (key == FocusKey::Previous) {
    next = (*at + all.size() - 1) % all.size();
  } else if (const auto way = nearestInDirection(all, *at, key)) {
    next = *way;
  }
  focusOn(all[next]);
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
      const std::vector<FocusTarget> all = targets();
      const std::optional<size_t> at = indexOf(all, focused_);
      // Enter on a screen where the ring is not yet shown only shows it, so
      // that nothing unseen is pressed.
      if (!at || !shown_) return move(FocusKey::Next);
      press(all[*at]);
      return true;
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
  if (indexOf(all, focused_)) return;
  if (all.empty()) {
    focused_ = nullptr;
    return;
  }
  focusOn(all.front());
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
