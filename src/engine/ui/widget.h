// Base of the layout widgets: a node that may take touches in its content
// rectangle and reports them to one handler as began / moved / ended /
// canceled. A touch released outside the widget it began on is Canceled.
// Nothing hidden (itself or an ancestor) or disabled takes touches. The
// anchor is the centre.
#pragma once

#include <functional>

#include "engine/base/ref.h"
#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/scene/node.h"

namespace engine {

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Widget : public Node {
 public:
  /// `sender` is the widget (non-owning; valid during the call).
  using TouchHandler = std::function<void(Ref* sender, TouchEventType type)>;

  static RefPtr<Widget> create();

  const char* typeName() const override { return "Widget"; }

  /// Takes touches in its area through a one-by-one listener at scene-graph
  /// priority (the widget drawn on top is asked first).
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  /// On (default): a touch this widget takes reaches nothing under it.
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  /// Replaces the handler; null removes it.
  void addTouchEventListener(TouchHandler handler) { handler_ = std::move(handler); }
  bool hasTouchHandler() const { return static_cast<bool>(handler_); }

  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  /// True while a touch that began on this widget is held inside it.
  bool isHighlighted() const { return highlighted_; }

  /// Whether `worldPoint` (design units) lies in the content rectangle.
  bool hitTest(Vec2 worldPoint) const;
  /// Enabled and shown (itself and every ancestor).
  bool takesTouches() const { return enabled_ && isVisibleInTree(); }
  /// The listener through which it takes touches, null while it takes none.
  const EventListener* touchListener() const { return listener_.get(); }

  /// The mouse pointer rests on it (desktop only): a Button shows it.
  void setHovered(bool on);
  bool isHovered() const { return hovered_; }

  void onEnter() override;

 protected:
  Widget();
  /// Called when the pressed look should change (Button shows its picture).
  virtual void onHighlightChanged() {}

 private:
  void registerListener();
  void setHighlighted(bool on);
  void emit(TouchEventType type);
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled();

  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool enabled_ = true;
  bool highlighted_ = false;
  bool hovered_ = false;
  TouchHandler handler_;
  RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
