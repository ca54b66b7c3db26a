/*
 * Creates keyboard listeners on the heap, held by RefPtr from the start.
 */
#include "engine/input/event_listener_keyboard.h"

namespace engine {

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
  return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
}

}  // namespace engine
