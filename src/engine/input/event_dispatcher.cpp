/*
 * Registered listeners are kept in listeners_, and each dispatch builds a sorted copy of those of
 * the right type that can receive now. A touch-down asks them in turn, and those whose handler
 * returns true are stored in claims_ under the touch id. Later events of that touch go straight to
 * its claimers without a new search; its end or cancel removes the claim. Keys have no claims and
 * are sorted afresh each time. Handlers may add, remove or block during a dispatch, so the loops
 * run over copies and check the state again as they go.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

const Node* rootOf(const Node* node) {
  while (node->getParent()) node = node->getParent();
  return node;
}

// Numbers the nodes of a tree in the order they are drawn, so that "on top"
// is "larger".
void numberInDrawOrder(const Node& node, int& next, std::unordered_map<const Node*, int>& order) {
  const auto& children = node.getChildren();
  // Relies on the children drawn behind the parent coming first in the list. With A behind P, and
  // B and C in front, the numbers are A 0, P 1, B 2, C 3.
  size_t i = 0;
  for (; i < children.size() && children[i]->isDrawnBehindParent(); ++i) {
    numberInDrawOrder(*children[i], next, order);
  }
  order[&node] = next++;
  for (; i < children.size(); ++i) numberInDrawOrder(*children[i], next, order);
}

bool canReceive(const EventListener& l) {
  if (!l.isRegistered() || !l.isEnabled()) return false;
  const Node* node = l.getAssociatedNode();
  // Without a node only a fixed priority makes a listener valid, and 0 is reserved for those bound
  // to a node.
  if (!node) return l.getFixedPriority() != 0;
  return node->isRunning() && node->isVisibleInTree();
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener,
                                                             Node* node) {
  // Refusing a registered listener keeps it in the list once, with a single node or priority.
  if (!listener || !node || listener->registered_) {
    log("EventDispatcher: listener refused (null, no node, or already registered)");
    return;
  }
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  listener->orderOfAdding_ = ++addCounter_;
  listeners_.push_back(std::move(listener));
}

void EventDispatcher::addEventListenerWithFixedPriority(RefPtr<EventListener> listener,
                                                        int priority) {
  if (!listener || priority == 0 || listener->registered_) {
    log("EventDispatcher: listener refused (null, priority 0, or already registered)");
    return;
  }
  listener->registered_ = true;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->orderOfAdding_ = ++addCounter_;
  listeners_.push_back(std::move(listener));
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener) return;
  auto it =
      std::find_if(listeners_.begin(), listeners_.end(),
                   [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
  if (it == listeners_.end()) return;
  // Running dispatches and stored claims may still hold this listener; the cleared flag is what
  // makes them skip it.
  listener->registered_ = false;
  listener->node_ = nullptr;
  // Dispatches in progress hold their own references: erasing is safe.
  listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  if (!node) return;
  std::erase_if(listeners_, [node](const RefPtr<EventListener>& l) {
    if (l->node_ != node) return false;
    l->registered_ = false;
    l->node_ = nullptr;
    return true;
  });
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& l : listeners_) {
    l->registered_ = false;
    l->node_ = nullptr;
  }
  listeners_.clear();
  claims_.clear();
}

void EventDispatcher::setBlocked(bool blocked) {
  blocked_ = blocked;
  // Touches already down lose their claimers without an ended or cancelled call. After unblocking,
  // they stay silent until a new touch-down is claimed.
  if (blocked) claims_.clear();
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(
    EventListener::Type type) const {
  std::vector<RefPtr<EventListener>> result;
  std::unordered_map<const Node*, int> drawOrder;
  std::vector<const Node*> numberedRoots;
  for (const auto& l : listeners_) {
    if (l->type() != type || !canReceive(*l)) continue;
    if (const Node* node = l->getAssociatedNode()) {
      const Node* root = rootOf(node);
      if (std::find(numberedRoots.begin(), numberedRoots.end(), root) == numberedRoots.end()) {
        // Numbering goes on where the last tree stopped: after a tree of 4 nodes (0 to 3) the next
        // one starts at 4, so a tree met later counts as on top.
        int next = static_cast<int>(drawOrder.size());
        numberInDrawOrder(*root, next, drawOrder);
        numberedRoots.push_back(root);
      }
    }
    result.push_back(l);
  }
  auto band = [](const EventListener& l) {
    // Negative priorities go first, then listeners bound to nodes, then positive ones. Priorities
    // 3, -1 and -5 plus one node listener are asked in the order -5, -1, node, 3.
    return l.fixedPriority_ < 0 ? 0 : (l.fixedPriority_ == 0 ? 1 : 2);
  };
  std::stable_sort(result.begin(), result.end(),
                   [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                     if (band(*a) != band(*b)) return band(*a) < band(*b);
                     if (a->fixedPriority_ != b->fixedPriority_) {
                       return a->fixedPriority_ < b->fixedPriority_;
                     }
                     if (a->node_ && b->node_ && a->node_ != b->node_) {
                       // The larger number is drawn later, so the topmost node is asked first.
                       // Listeners on the same node fall through to the order of adding.
                       return drawOrder[a->node_] > drawOrder[b->node_];
                     }
                     return a->orderOfAdding_ < b->orderOfAdding_;
                   });
  return result;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 designPoint) {
  if (blocked_) return;
  Claim claim;
  // All three points start out equal, so a new touch shows no movement.
  claim.touch = Touch{id, designPoint, designPoint, designPoint};
  // The returned list holds references, so a listener removed by a handler stays alive until the
  // loop ends. One added meanwhile does not see this touch.
  for (const auto& l : orderedListeners(EventListener::Type::TouchOneByOne)) {
    // An earlier handler may have removed, hidden or disabled this one.
    if (!canReceive(*l)) continue;
    // The cast holds because the list contains only listeners of this type.
    auto& touch = static_cast<EventListenerTouchOneByOne&>(*l);
    if (!touch.onTouchBegan) continue;
    const Touch event = claim.touch;
    if (!touch.onTouchBegan(event)) continue;
    claim.claimers.push_back(l);
    // Swallowing counts only after a claim: a listener that returned false has already been passed
    // over and the next one is asked.
    if (touch.isSwallowTouches()) break;
    if (blocked_) break;
  }
  // A handler that blocked input has cleared all claims; storing this one would bring a touch
  // back.
  if (blocked_) return;
  if (claim.claimers.empty()) {
    // Drops a claim left from an earlier touch with the same id, so its claimers do not receive
    // this touch's moves.
    claims_.erase(id);
  } else {
    claims_[id] = std::move(claim);
  }
}

void EventDispatcher::dispatchClaimed(int id, Vec2 designPoint, Phase phase) {
  if (blocked_) return;
  auto it = claims_.find(id);
  if (it == claims_.end()) return;
  Claim& claim = it->second;
  claim.touch.previousLocation = claim.touch.location;
  claim.touch.location = designPoint;
  const Touch event = claim.touch;
  // Handlers may block input or start another touch, which changes claims_ and can invalidate the
  // claim reference. From here on only the copied event and claimers are used.
  std::vector<RefPtr<EventListener>> claimers = claim.claimers;
  // Erased before the handlers run, so a claim that one of them creates under the same id
  // survives.
  if (phase != Phase::Moved) claims_.erase(it);
  for (const auto& l : claimers) {
    // Less strict than canReceive(): a claimer whose node was hidden or stopped after the
    // touch-down still gets the rest of the touch, including its end.
    if (!l->isRegistered() || !l->isEnabled()) continue;
    auto& touch = static_cast<EventListenerTouchOneByOne&>(*l);
    const auto& handler = phase == Phase::Moved   ? touch.onTouchMoved
                          : phase == Phase::Ended ? touch.onTouchEnded
                                                  : touch.onTouchCancelled;
    if (handler) {
      auto call = handler;  // the handler may replace itself while running
      call(event);
    }
    if (blocked_) return;
  }
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 designPoint) {
  dispatchClaimed(id, designPoint, Phase::Moved);
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 designPoint) {
  dispatchClaimed(id, designPoint, Phase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 designPoint) {
  dispatchClaimed(id, designPoint, Phase::Cancelled);
}

void EventDispatcher::dispatchKey(int code, bool pressed) {
  if (blocked_) return;
  for (const auto& l : orderedListeners(EventListener::Type::Keyboard)) {
    if (!canReceive(*l)) continue;
    auto& keys = static_cast<EventListenerKeyboard&>(*l);
    // Copied, so a handler may replace itself while it runs.
    auto handler = pressed ? keys.onKeyPressed : keys.onKeyReleased;
    if (handler) handler(code);
    // The flag is read after the handler ran and applies even when no handler is set for this
    // direction, so a swallowing listener also stops the keys it does not handle.
    if (blocked_ || keys.swallowsKeys) return;
  }
}

}  // namespace engine
