/*
 * Creates touch listeners on the heap, with no handlers set and swallowing off.
 */
#include "engine/input/event_listener_touch_one_by_one.h"

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
  return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

}  // namespace engine
