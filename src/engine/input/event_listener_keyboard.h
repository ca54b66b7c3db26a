// A key listener. Every enabled keyboard listener of a running, shown node
// gets each key, topmost first, until one that swallows keys has had it.
#pragma once

#include <functional>

#include "engine/input/event_listener.h"

namespace engine {

/// The back key and escape.
inline constexpr int kKeyBack = 6;

class EventListenerKeyboard : public EventListener {
 public:
  static RefPtr<EventListenerKeyboard> create();

  std::function<void(int keyCode)> onKeyPressed;
  std::function<void(int keyCode)> onKeyReleased;
  /// A popup's listener: the listeners below it do not get the keys it got.
  bool swallowsKeys = false;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
