// Delivers touches and keys to listeners. Front ends call the dispatch entry
// points with points already in design units (View converts pixels).
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph
// listeners, the node drawn on top first (several on one node: in order of
// adding), then fixed priorities above 0. A scene-graph listener whose node
// is not running, is hidden or has a hidden ancestor gets nothing.
//
// Listeners added during a dispatch are asked from the next event on;
// listeners removed during a dispatch are not called again.
#pragma once

#include <map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/node_services.h"

namespace engine {

// The ListenerRegistry of the trees the engine runs.
class EventDispatcher final : public ListenerRegistry {
 public:
  /// `node` must outlive the registration; a node removes its listeners when
  /// cleaned up or destroyed. A listener already registered is refused.
  void addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
  /// `priority` 0 is reserved for scene-graph listeners and is refused.
  void addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node) override;
  void removeAllEventListeners() override;
  size_t listenerCount() const { return listeners_.size(); }

  /// While blocked (scene transitions) every event is dropped, and touches
  /// claimed before the block are forgotten.
  void setBlocked(bool blocked) override;
  bool isBlocked() const { return blocked_; }

  void dispatchTouchBegan(int id, Vec2 designPoint);
  void dispatchTouchMoved(int id, Vec2 designPoint);
  void dispatchTouchEnded(int id, Vec2 designPoint);
  void dispatchTouchCancelled(int id, Vec2 designPoint);
  void dispatchKey(int code, bool pressed);

  /// The touch listeners a touch would be offered to now, in that order
  /// (those that cannot receive left out). Asks no handler: the focus
  /// navigator uses it to tell which node a touch at a point would reach.
  std::vector<RefPtr<EventListener>> touchListenersInOrder() const {
    return orderedListeners(EventListener::Type::TouchOneByOne);
  }

 private:
  enum class Phase { Moved, Ended, Cancelled };
  struct Claim {
    Touch touch;
    std::vector<RefPtr<EventListener>> claimers;
  };

  std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type) const;
  void dispatchClaimed(int id, Vec2 designPoint, Phase phase);

  std::vector<RefPtr<EventListener>> listeners_;
  std::map<int, Claim> claims_;
  unsigned long long addCounter_ = 0;
  bool blocked_ = false;
};

}  // namespace engine
