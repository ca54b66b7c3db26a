#include "engine/ui/widget.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"

namespace engine {

RefPtr<Widget> Widget::create() {
  RefPtr<Widget> widget(new Widget());
  return widget->init() ? widget : nullptr;
}

Widget::Widget() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

void Widget::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (enabled) {
    registerListener();
  } else if (listener_) {
    Director::instance().getEventDispatcher().removeEventListener(listener_.get());
    listener_.reset();
    highlighted_ = false;
  }
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::onEnter() {
  Node::onEnter();
  // A clean-up (removal from a parent) drops the listener; coming back on
  // stage must bring it back.
  if (touchEnabled_) registerListener();
}

void Widget::registerListener() {
  if (listener_ && listener_->isRegistered()) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(swallow_);
  // A node drops its listeners when it is cleaned up or destroyed, so the
  // dispatcher never calls these after `this` is gone.
  listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
  listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
  listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
  listener_->onTouchCancelled = [this](const Touch&) { touchCancelled(); };
  Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

bool Widget::hitTest(Vec2 worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

void Widget::setHovered(bool on) {
  if (on == hovered_) return;
  hovered_ = on;
  onHighlightChanged();
}

void Widget::setHighlighted(bool on) {
  if (on == highlighted_) return;
  highlighted_ = on;
  onHighlightChanged();
}

void Widget::emit(TouchEventType type) {
  if (!handler_) return;
  // The handler may remove this widget from the tree; keep it alive until
  // the call has returned.
  RefPtr<Widget> keepAlive(this);
  TouchHandler handler = handler_;
  handler(this, type);
}

bool Widget::touchBegan(const Touch& touch) {
  if (!takesTouches() || !hitTest(touch.location)) return false;
  setHighlighted(true);
  emit(TouchEventType::Began);
  return true;
}

void Widget::touchMoved(const Touch& touch) {
  if (!takesTouches()) {
    setHighlighted(false);
    return;
  }
  setHighlighted(hitTest(touch.location));
  emit(TouchEventType::Moved);
}

void Widget::touchEnded(const Touch& touch) {
  RefPtr<Widget> keepAlive(this);
  const bool inside = hitTest(touch.location);
  setHighlighted(false);
  if (!takesTouches()) return;
  emit(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::touchCancelled() {
  setHighlighted(false);
  if (takesTouches()) emit(TouchEventType::Canceled);
}

}  // namespace engine
