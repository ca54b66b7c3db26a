/*
 * Steps the shared director by hand and checks what a frame does: it runs posted tasks, steps
 * timers and actions, and moves a virtual clock by a sixtieth of a second. step() gives exact
 * frame counts, while advance() is fed made-up real seconds to see how many frames they become.
 * The scene cases listen on a trace sink or the scene observer, where a run shows up at once and a
 * replace is looked for after one more step. Two cases bring in a second thread, one posting tasks
 * and one reading the clock. The fixture resets the director around each case, since it outlives
 * them all.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/trace.h"
#include "engine/scene/director_fixture.h"
#include "engine/scene/layer.h"

namespace engine {
namespace {

using testing::DirectorTest;

class DirectorLoopTest : public DirectorTest {};

TEST_F(DirectorLoopTest, StepFrameAdvancesVirtualTimeByOneSixtieth) {
  // 120 steps of 1/60 s make 2 s; the tolerance covers the rounding of 1/60.
  step(120);
  EXPECT_EQ(director().frameCount(), 120u);
  EXPECT_NEAR(director().totalTime(), 2.0, 1e-9);
}

TEST_F(DirectorLoopTest, StoppedAnimationRunsNoFrameTimerOrAction) {
  Node* node = addRunningNode();
  int fires = 0;
  // An interval of 0 fires on each frame, so the count equals the frames that really ran.
  node->schedule([&](float) { ++fires; }, 0.0f, "t");
  // 60 units in one second is one unit per frame, so the position also counts frames.
  node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
  director().stopAnimation();
  EXPECT_TRUE(director().isAnimationStopped());
  step(100);
  // advance() is offered a full second and must run nothing. That second is not owed later either:
  // after startAnimation(), 60 steps give exactly 60 fires.
  EXPECT_EQ(director().advance(1.0), 0);
  EXPECT_EQ(fires, 0);
  EXPECT_EQ(node->getPositionX(), 0.0f);
  EXPECT_EQ(director().frameCount(), 0u);
  director().startAnimation();
  step(60);
  EXPECT_EQ(fires, 60);
  EXPECT_EQ(node->getPositionX(), 60.0f);
}

// An action started by the frame's own work (a timer, another action's
// callback) takes its first step on the frame after, as one started by a
// touch between frames does. Posted tasks run at the start of a frame, before
// the actions step, as input does.
struct ActionStart {
  // `start` must call `run` sooner or later, at once or from a later frame, because the test steps
  // until it has happened. It is a plain function pointer, so the lambdas given for it cannot
  // capture.
  const char* what;
  void (*start)(Node& node, std::function<void()> run);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const ActionStart& c, std::ostream* os) {
  *os << c.what;
}

class DirectorActionStart : public DirectorTest,
                            public ::testing::WithParamInterface<ActionStart> {};

TEST_P(DirectorActionStart, TakesItsFirstStepOnTheNextFrame) {
  Node* node = addRunningNode();
  step(3);
  bool started = false;
  // Capturing locals by reference works because the loop below does not end before this has run.
  // Between frames it runs inside start(), and the loop then takes no step.
  GetParam().start(*node, [&] {
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    started = true;
  });
  while (!started) step(1);
  EXPECT_EQ(node->getPositionX(), 0.0f) << "not stepped on the frame it started";
  step(1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 1.0f);
  // One step is already done, so 59 more make the 60 frames of the one-second move.
  step(59);
  EXPECT_EQ(node->getPositionX(), 60.0f) << "a whole second after its start";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectorActionStart,
    ::testing::Values(ActionStart{"BetweenFrames", [](Node&, std::function<void()> run) { run(); }},
                      ActionStart{"ByATimer",
                                  [](Node& node, std::function<void()> run) {
                                    // 0.05 s is about three frames; the test waits for the flag,
                                    // so rounding to one more does not matter.
                                    node.scheduleOnce([run](float) { run(); }, 0.05f, "start");
                                  }},
                      ActionStart{"ByAnotherActionsCallback",
                                  [](Node& node, std::function<void()> run) {
                                    // The callback runs while the actions are being stepped, so
                                    // the new action joins in the middle of that pass and must
                                    // still be left for the next.
                                    node.runAction(
                                        Sequence::create({DelayTime::create(0.05f),
                                                          CallFunc::create([run] { run(); })}));
                                  }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DirectorLoopTest, PostedTasksRunAtTheStartOfTheNextFrameInOrder) {
  std::vector<int> ran;
  // Task 1 posts task 3 while the queue is being run. It waits for the next frame, so a task that
  // keeps posting itself cannot hold up a frame.
  director().getTaskQueue().post([&] {
    ran.push_back(1);
    director().getTaskQueue().post([&] { ran.push_back(3); });
  });
  director().getTaskQueue().post([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  step(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  step(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(DirectorLoopTest, TasksPostedFromAnotherThreadRunOnTheFrameLoop) {
  std::atomic<int> ran{0};
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) director().getTaskQueue().post([&] { ++ran; });
  });
  // Joining first makes sure all 100 tasks are queued before the single step that has to run them.
  worker.join();
  step(1);
  EXPECT_EQ(ran.load(), 100);
}

TEST_F(DirectorLoopTest, AdvanceTurnsRealTimeIntoWholeStepsWithACap) {
  struct Case {
    std::string name;
    std::vector<double> realSeconds;
    uint64_t frames;
  };
  // The part of a frame left over is carried to the next call: 0.01 s is 0.6 of a frame, so the
  // first call runs none and the second, at 1.2, runs one and keeps 0.2. Ten seconds would be 600
  // frames without the cap.
  const Case cases[] = {
      {"exactly one frame", {1.0 / 60.0}, 1},
      {"half frames add up", {1.0 / 120.0, 1.0 / 120.0}, 1},
      {"a second in small pieces", std::vector<double>(100, 0.01), 60},
      {"a long stall is capped", {10.0}, static_cast<uint64_t>(Director::kMaxCatchUpSteps)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    director().reset();
    for (double s : c.realSeconds) director().advance(s);
    EXPECT_EQ(director().frameCount(), c.frames);
  }
}

TEST_F(DirectorLoopTest, TotalTimeIsReadableFromAnotherThread) {
  std::atomic<bool> done{false};
  std::thread reader([&] {
    double last = 0.0;
    while (!done.load()) {
      const double now = director().totalTime();
      EXPECT_GE(now, last);
      last = now;
    }
  });
  step(200);
  // The reader loops until this is set, so it has to come before the join.
  done = true;
  reader.join();
}

TEST_F(DirectorLoopTest, EndIsReportedAndResetMakesTheDirectorAsNew) {
  runScene();
  director().end();
  EXPECT_TRUE(director().hasEnded());
  director().setDisplayStats(true);
  director().setAnimationInterval(1.0 / 30.0);
  director().reset();
  EXPECT_FALSE(director().hasEnded());
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
  EXPECT_EQ(director().totalTime(), 0.0);
}

TEST_F(DirectorLoopTest, VisibleSizeComesFromTheView) {
  EXPECT_EQ(director().getVisibleSize(), Size(960, 540));
  auto view = View::create("test", Size(1024, 768));
  view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
  director().setView(view);
  // FixedHeight keeps the 540 and takes the width from the window's shape: 540 * 1024 / 768 = 720.
  EXPECT_EQ(director().getVisibleSize(), Size(720, 540));
  EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
  EXPECT_EQ(director().getView(), view.get());
}

// --- scene changes and the trace ---

class NamedLayer : public Layer {
 public:
  static RefPtr<NamedLayer> create() { return RefPtr<NamedLayer>(new NamedLayer()); }
  // Differs from the class name on purpose of the check: the trace must show what typeName()
  // returns.
  const char* typeName() const override { return "HomeLayer"; }
};

class SceneTraceTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    // Added after the base reset and removed before the final one, so only the case's own scene
    // changes are collected. The sink captures this fixture and must not outlive it.
    sink_ = addTraceSink([this](const nlohmann::json& e) {
      if (e.value("ev", "") == "scene") events_.push_back(e);
    });
  }
  void TearDown() override {
    removeTraceSink(sink_);
    DirectorTest::TearDown();
  }

  static RefPtr<Scene> sceneWithLayer() {
    auto scene = Scene::create();
    scene->addChild(Node::create());  // not a layer: skipped
    scene->addChild(NamedLayer::create());
    return scene;
  }

  int sink_ = 0;
  std::vector<nlohmann::json> events_;
};

TEST_F(SceneTraceTest, RunAndReplaceAreTracedWithTheFirstLayerAndTransition) {
  director().runWithScene(sceneWithLayer());
  director().replaceScene(sceneWithLayer(), {TransitionKind::PageTurnBackward, 0.8f});
  step(1);
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0]["op"], "run");
  EXPECT_EQ(events_[0]["layer"], "HomeLayer");
  EXPECT_EQ(events_[0]["transition"], "none");
  EXPECT_EQ(events_[1]["op"], "replace");
  EXPECT_EQ(events_[1]["layer"], "HomeLayer");
  EXPECT_EQ(events_[1]["transition"], "page-turn-backward");
  // 0.8f widened to double is not exactly 0.8, hence the tolerance.
  EXPECT_NEAR(events_[1]["duration"].get<double>(), 0.8, 1e-6);
  EXPECT_TRUE(events_[1].contains("t"));
}

TEST_F(SceneTraceTest, SceneWithoutLayersIsTracedWithAnEmptyLayerName) {
  director().runWithScene(Scene::create());
  ASSERT_EQ(events_.size(), 1u);
  // The field must be there and empty; a missing key would read as null, which does not equal "".
  EXPECT_EQ(events_[0]["layer"], "");
}

TEST_F(SceneTraceTest, ObserverSeesEverySceneChange) {
  std::vector<std::string> ops;
  director().setSceneObserver([&](const Director::SceneChange& c) { ops.push_back(c.op); });
  director().runWithScene(Scene::create());
  director().replaceScene(Scene::create());
  step(1);
  EXPECT_EQ(ops, (std::vector<std::string>{"run", "replace"}));
}

TEST(TransitionNameTest, EachKindHasItsTraceName) {
  const std::pair<TransitionKind, const char*> cases[] = {
      {TransitionKind::None, "none"},
      {TransitionKind::ProgressHorizontal, "progress-horizontal"},
      {TransitionKind::PageTurnBackward, "page-turn-backward"},
      {TransitionKind::FadeTilesTopRight, "fade-tiles-top-right"},
  };
  for (auto [kind, name] : cases) EXPECT_EQ(transitionName(kind), name);
}

}  // namespace
}  // namespace engine
