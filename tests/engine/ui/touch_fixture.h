// A running scene on the director for widget tests, with touches in design
// units and a record of the touch events each widget reported.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

namespace engine::testing {

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    scene_ = Scene::create();
    Director::instance().runWithScene(scene_);
  }
  void TearDown() override {
    scene_.reset();
    Director::instance().reset();
  }

  /// Records "<name>:<event>" for every event `widget` reports.
  void record(Widget& widget) {
    widget.addTouchEventListener([this](Ref* sender, TouchEventType type) {
      static constexpr const char* kNames[] = {"began", "moved", "ended", "canceled"};
      events_.push_back(static_cast<Widget*>(sender)->getName() + ":" +
                        kNames[static_cast<int>(type)]);
    });
  }

  EventDispatcher& input() { return Director::instance().getEventDispatcher(); }
  void tap(Vec2 at, int id = 1) {
    input().dispatchTouchBegan(id, at);
    input().dispatchTouchEnded(id, at);
  }

  RefPtr<Scene> scene_;
  std::vector<std::string> events_;
};

}  // namespace engine::testing
