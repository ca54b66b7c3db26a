// A touch listener that gets each touch on its own. Returning true from
// onTouchBegan claims the touch: its moves, end or cancel come to this
// listener. With swallowing on, a claimed touch's began event reaches no
// listener below this one.
#pragma once

#include <functional>

#include "engine/input/event_listener.h"
#include "engine/input/touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
 public:
  static RefPtr<EventListenerTouchOneByOne> create();

  /// The touch is transient: copy what you keep.
  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;

  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool swallow_ = false;
};

}  // namespace engine
