#include "app/desktop/director_input.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"

namespace app {
namespace {

engine::EventDispatcher& dispatcher() {
  return engine::Director::instance().getEventDispatcher();
}

}  // namespace

void DirectorInput::touchBegan(int id, engine::Vec2 design) {
  dispatcher().dispatchTouchBegan(id, design);
}
void DirectorInput::touchMoved(int id, engine::Vec2 design) {
  dispatcher().dispatchTouchMoved(id, design);
}
void DirectorInput::touchEnded(int id, engine::Vec2 design) {
  dispatcher().dispatchTouchEnded(id, design);
}
void DirectorInput::touchCancelled(int id, engine::Vec2 design) {
  dispatcher().dispatchTouchCancelled(id, design);
}
void DirectorInput::key(int code, bool pressed) {
  dispatcher().dispatchKey(code, pressed);
}

}  // namespace app
