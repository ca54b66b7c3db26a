/*
 * Gives menu tests short lists to compare and touches to play. The trace readers each filter one
 * channel of events, counting from the last time the trace was cleared, while the node readers and
 * touches look a node up by its tag at the moment of the call. A missing node or screen comes back
 * as a marker text, false or null, so the calling test decides how to fail.
 */
#include "menu_fixture.h"

#include "app/runner/node_query.h"
#include "engine/scene/node.h"
#include "engine/store/settings_store.h"
#include "game/menus/home_layer.h"
#include "game/menus/level_layer.h"

std::vector<std::string> MenuTest::audioCalls() const {
  std::vector<std::string> calls;
  for (const auto& event : traceOf("audio")) {
    std::string call = event.value("op", "");
    if (event.contains("path")) call += " " + event["path"].get<std::string>();
    calls.push_back(call);
  }
  return calls;
}

std::vector<nlohmann::json> MenuTest::storeWrites(const std::string& key) const {
  std::vector<nlohmann::json> values;
  for (const auto& event : traceOf("store")) {
    if (event.value("key", "") == key) values.push_back(event["value"]);
  }
  return values;
}

std::vector<nlohmann::json> MenuTest::hostCalls(const std::string& name) const {
  std::vector<nlohmann::json> calls;
  for (const auto& event : traceOf("host")) {
    if (event.value("method", "") == name && event.value("found", false))
      calls.push_back(event["args"]);
  }
  return calls;
}

bool MenuTest::hostMissed(const std::string& name) const {
  for (const auto& event : traceOf("host")) {
    // The default for a missing "found" is true here and false in hostCalls, so an event without
    // that field counts neither as a call nor as a miss.
    if (event.value("method", "") == name && !event.value("found", true)) return true;
  }
  return false;
}

std::string MenuTest::pictureOf(int tag) const {
  engine::Node* node = find(tag);
  return node ? node->pictureName() : "<no node with tag " + std::to_string(tag) + ">";
}

std::vector<std::string> MenuTest::actionsOf(int tag) const {
  engine::Node* node = find(tag);
  return node ? node->runningActionNames() : std::vector<std::string>{"<no node>"};
}

bool MenuTest::slideOff(int tag) {
  if (!press(tag)) return false;
  engine::Node* node = find(tag);
  // The opposite corner of the screen from the button is far from it.
  const engine::Vec2 centre = node ? app::worldCentre(node) : engine::Vec2(0, 0);
  // The screen halves split at 480 and 270: a centre at (920, 40) gives (60, 520), and one at
  // (100, 500) gives (900, 20).
  const engine::Vec2 away(centre.x < 480 ? 900 : 60, centre.y < 270 ? 520 : 20);
  return moveTo(away) && release();
}

void MenuTest::expectCodeMadeButtons(std::initializer_list<CodeMadeButton> buttons) const {
  for (const CodeMadeButton& expected : buttons) {
    engine::Node* button = find(expected.tag);
    // A missing button ends this helper, so the buttons after it in the list go unchecked, but the
    // calling test runs on.
    ASSERT_NE(button, nullptr) << "tag " << expected.tag;
    EXPECT_EQ(button->getPosition(), expected.position) << "tag " << expected.tag;
    EXPECT_FLOAT_EQ(button->getScaleX(), expected.scale) << "tag " << expected.tag;
    EXPECT_EQ(button->getLocalZOrder(), 110) << "tag " << expected.tag;
    EXPECT_EQ(button->getParent(), app::firstLayer(scene())) << "tag " << expected.tag;
    EXPECT_EQ(button->pictureName(), expected.picture);
  }
}

LevelLayer* MenuTest::openTrainingSelect() {
  if (!tap(HomeLayer::kSelectButtonTag)) return nullptr;
  step(1);
  return trainingSelect();
}

LevelLayer* MenuTest::trainingSelect() const {
  return dynamic_cast<LevelLayer*>(app::firstLayer(scene()));
}

void MenuTest::restartWithMusicOff() {
  ASSERT_TRUE(tap(HomeLayer::kMusicButtonTag));
  // The default is true, so this also fails when the tap stored nothing.
  ASSERT_FALSE(store().getBool("backGroundMusic", true));
  trace().clear();
  ASSERT_TRUE(restart());
}

std::string screenCaseName(const testing::TestParamInfo<ScreenCase>& info) {
  return info.param.name;
}

std::string tagCaseName(const testing::TestParamInfo<int>& info) {
  // The tag must not be negative, since gtest accepts just letters, digits and underscores in a
  // case name.
  return "Tag" + std::to_string(info.param);
}
