#include "game/core/key_release.h"

#include <utility>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/scene/director.h"

void listenForKeyRelease(engine::Node* node, std::function<void(int keyCode)> onRelease) {
  engine::RefPtr<engine::EventListenerKeyboard> listener = engine::EventListenerKeyboard::create();
  listener->onKeyReleased = std::move(onRelease);
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                           node);
}
