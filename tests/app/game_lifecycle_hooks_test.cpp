// The desktop's background and foreground trips against the booted game.
#include "app/desktop/game_lifecycle_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "game_harness.h"

namespace app {
namespace {

class GameLifecycleHooksTest : public GameHarness {
 protected:
  // The audio operations traced since `from` events of that kind.
  std::vector<std::string> audioOps(size_t from) const {
    std::vector<std::string> ops;
    const auto events = traceOf("audio");
    for (size_t i = from; i < events.size(); ++i) ops.push_back(events[i]["op"]);
    return ops;
  }
};

TEST_F(GameLifecycleHooksTest, BackgroundStopsTheFrameLoopThenPausesTheSound) {
  step(1);
  engine::Scene* home = scene();
  const size_t audioBefore = traceOf("audio").size();
  int cancelled = 0;
  DesktopLifecycle::Hooks hooks = gameLifecycleHooks([&] { ++cancelled; });

  hooks.enterBackground();
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(engine::Director::instance().isAnimationStopped());
  EXPECT_TRUE(logged("GameData::ControlSound  0"));
  EXPECT_EQ(audioOps(audioBefore), (std::vector<std::string>{"pauseMusic", "stopEffects"}));

  const double stoppedAt = now();
  step(2);  // no frames run in the background
  EXPECT_EQ(now(), stoppedAt);

  hooks.enterForeground();
  EXPECT_FALSE(engine::Director::instance().isAnimationStopped());
  EXPECT_TRUE(logged("GameData::ControlSound  1"));
  EXPECT_EQ(audioOps(audioBefore), (std::vector<std::string>{"pauseMusic", "stopEffects",
                                                             "resumeEffects", "resumeMusic"}));
  EXPECT_EQ(scene(), home);  // nothing rebuilt
}

}  // namespace
}  // namespace app
