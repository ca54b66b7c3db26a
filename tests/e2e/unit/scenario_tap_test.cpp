// `tap TAG` and `press TAG` against the booted game: a node without a point
// to touch is an error naming the tag, not a touch that silently reaches
// whatever lies under it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/runner/scenario.h"
#include "app/runner/scenario_runner.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game_harness.h"

namespace app {
namespace {

// The expected messages below spell this number out as 4242, so the two must change together.
constexpr int kTag = 4242;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct TapCase {
  const char* name;
  const char* command;  // "tap" or "press"
  engine::Size size;
  engine::Vec2 position;
  const char* error;  // "" : the command is carried out
};

// WithParamInterface adds just the parameter, because the harness is already a testing::Test and
// TestWithParam would bring in a second one.
class ScenarioTapOnANode : public GameHarness, public testing::WithParamInterface<TapCase> {};

TEST_P(ScenarioTapOnANode, NeedsAPointToTouch) {
  step(1);
  auto node = engine::Node::create();
  node->setContentSize(GetParam().size);
  node->setPosition(GetParam().position);
  // The node has to be in the scene under kTag before the command runs, since the tag is all the
  // command knows about it.
  scene()->addChild(node.get(), 1000, kTag);

  bool isEmpty = false;
  std::string problem;
  const auto command = parseCommandLine(
      std::string(GetParam().command) + " " + std::to_string(kTag), 7, &isEmpty, &problem);
  ASSERT_TRUE(command) << problem;
  ScenarioRunner runner(game(), 960, 540);
  const bool done = runner.execute(*command);
  // Ties both results together: execute must return true exactly when no error text is expected.
  EXPECT_EQ(done, GetParam().error[0] == '\0');
  EXPECT_EQ(runner.error(), GetParam().error);
}

// One missing side is enough to have no size, as 10 by 0 shows. A NaN width counts as no size too,
// although NaN compares false with every number, so a test for zero or less would not catch it. A
// node with a proper size but a NaN or infinite coordinate gets the other message.
INSTANTIATE_TEST_SUITE_P(
    Nodes, ScenarioTapOnANode,
    testing::Values(
        TapCase{"sized", "tap", {10, 10}, {100, 100}, ""},
        TapCase{"no_size",
                "tap",
                {0, 0},
                {100, 100},
                "scenario line 7: the node with tag 4242 has no size, so no point to touch"},
        TapCase{"no_height",
                "press",
                {10, 0},
                {100, 100},
                "scenario line 7: the node with tag 4242 has no size, so no point to touch"},
        TapCase{"nan_size",
                "tap",
                {kNaN, 10},
                {100, 100},
                "scenario line 7: the node with tag 4242 has no size, so no point to touch"},
        TapCase{"nan_position",
                "tap",
                {10, 10},
                {kNaN, 100},
                "scenario line 7: the node with tag 4242 is at a point that is not finite"},
        TapCase{"infinite_position",
                "press",
                {10, 10},
                {100, kInf},
                "scenario line 7: the node with tag 4242 is at a point that is not finite"}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
