// The harness and the headless game under it: boot, host fakes, input path,
// node lookup, dumps, overlays, store, clock and the autoplayer. Screens come
// later; these tests build small scenes of their own over the first scene.
#include "game_harness.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include "app/runner/store_dump.h"
#include "engine/action/actions.h"
#include "engine/base/clock.h"
#include "engine/host/host_bridge.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "game/core/answer_probe.h"
#include "support/case_name.h"

namespace {

// A button of a given size that counts its finished taps.
struct CountingButton {
  engine::RefPtr<engine::Button> button;
  int* taps;
};

// The explicit size gives the button an area to touch without any picture. The counter is kept by
// address, so it must live as long as the button can still be tapped.
engine::RefPtr<engine::Button> makeButton(int tag, engine::Vec2 position, int* taps) {
  auto button = engine::Button::create();
  button->setContentSize(engine::Size(100, 60));
  button->setPosition(position);
  button->setTag(tag);
  button->addTouchEventListener([taps](engine::Ref*, engine::TouchEventType type) {
    // A touch that leaves the button is cancelled and does not count, which the press and release
    // test depends on.
    if (type == engine::TouchEventType::Ended) ++*taps;
  });
  return button;
}

class NamedLayer : public engine::Layer {
 public:
  // Keeps the pointer and not the text, so the name has to outlive the layer; the tests pass
  // string literals.
  explicit NamedLayer(const char* name) : name_(name) {}
  const char* typeName() const override { return name_; }

 private:
  const char* name_;
};

using HarnessBoot = GameHarness;

// A second event here would mean that the boot replaced its own first scene.
TEST_F(HarnessBoot, RunsTheFirstSceneWithoutATransition) {
  const auto scenes = traceOf("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["op"], "run");
  EXPECT_EQ(scenes[0]["transition"], "none");
  EXPECT_EQ(scenes[0]["layer"], layerName());
  EXPECT_FALSE(layerName().empty());
}

TEST_F(HarnessBoot, SetsTheDesignResolutionOnTheScreenItWasGiven) {
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  EXPECT_EQ(visible, engine::Size(960, 540));
  EXPECT_EQ(engine::Director::instance().getView()->getName(), "Korvadel");
}

TEST_F(HarnessBoot, RoutesTheLogIntoTheTrace) {
  // The first scene builds the game state, which says so on every call.
  EXPECT_TRUE(logged("GameData.sharedGameData. "));
}

TEST_F(HarnessBoot, StartsTheWallClockAtTheEpochAndRunsItWithVirtualTime) {
  EXPECT_EQ(engine::wallClockSeconds(), kDefaultEpoch);
  step(2.5);
  // The wall clock gives whole seconds: 2.5 s of virtual time move it on by 2.
  EXPECT_EQ(engine::wallClockSeconds(), kDefaultEpoch + 2);
}

TEST_F(HarnessBoot, StepsTimeInFramesOfASixtiethOfASecond) {
  const double start = now();
  step(1);
  EXPECT_NEAR(now() - start, 1.0, 1e-9);
  frames(3);
  // One second is 60 frames and three more add 0.05 s, which makes 1.05 s since the start.
  EXPECT_NEAR(now() - start, 1.05, 1e-9);
}

TEST_F(HarnessBoot, RestartKeepsTheDataFolderAndItsStore) {
  store().setInt("harness-probe", 41);
  // A copy, because dataDir() returns a reference into the harness: a reference would be compared
  // with itself after the restart.
  const std::string folder = dataDir();
  ASSERT_TRUE(restart());
  EXPECT_EQ(dataDir(), folder);
  EXPECT_EQ(store().getInt("harness-probe", 0), 41);
}

TEST_F(HarnessBoot, BackgroundStopsTheFrameLoopAndForegroundStartsIt) {
  background();
  EXPECT_TRUE(engine::Director::instance().isAnimationStopped());
  foreground();
  EXPECT_FALSE(engine::Director::instance().isAnimationStopped());
}

TEST_F(HarnessBoot, TracesTheEndOfTheEngineOnce) {
  // Ending twice must leave one event in the trace, so a repeated call is harmless to whoever
  // counts them.
  game().end();
  game().end();
  EXPECT_EQ(trace().count("end"), 1u);
  EXPECT_TRUE(game().hasEnded());
}

// Host methods as the host file describes them.
struct HostCase {
  // Looked up in the table of host methods, and also the name of the test case.
  const char* method;
  bool missing;
  int answer;  // for int methods that exist
};

class HarnessHost : public GameHarness, public testing::WithParamInterface<HostCase> {
 protected:
  // Takes two methods away and gives a third an answer of its own. The remaining cases in the
  // table show what is registered when nothing is set, such as the 1 of IsShowCommAgent.
  void configure(app::BootOptions& options) override {
    options.host.setMissing("info", true);
    options.host.setMissing("getPkgType", true);
    options.host.setAnswer("getOpenday", 20261224);
  }
};

TEST_P(HarnessHost, RegistersWhatTheHostFileSays) {
  const HostCase& c = GetParam();
  const app::HostMethodInfo* info = app::findHostMethod(c.method);
  ASSERT_NE(info, nullptr);
  auto method = engine::HostBridge::shared().find(info->classPath, info->name, info->signature);
  EXPECT_EQ(method.has_value(), !c.missing);
  // A missing method has nothing to call, and one that returns no int has no answer to compare, so
  // for those the table's 0 is not checked. For getOpenday the call must give the 20261224 set in
  // configure().
  if (method && info->returnsInt) {
    EXPECT_EQ(method->callInt(), c.answer);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, HarnessHost,
    testing::Values(HostCase{"info", true, 0}, HostCase{"backButtonClicked", false, 0},
                    HostCase{"getPkgType", true, 0}, HostCase{"getOpenday", false, 20261224},
                    HostCase{"IsShowCommAgent", false, 1}, HostCase{"showApp", false, 0}),
    tindrovel_testing::NameFrom<&HostCase::method>{});

TEST_F(HarnessBoot, RecordsHostCallsInTheTrace) {
  auto method =
      engine::HostBridge::shared().find("com/pp/sdk/WindPPUtil", "IsShowCommAgent", "()I");
  ASSERT_TRUE(method);
  method->callInt();
  const auto calls = traceOf("host");
  // Guards back() below, which must not be called on an empty list.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back()["method"], "IsShowCommAgent");
  EXPECT_EQ(calls.back()["ret"], 1);
}

// Input and node lookup on a small scene added over the first one.
class HarnessInput : public GameHarness {
 protected:
  // The base goes first, since there is no scene to add the panel to before the game has booted.
  void SetUp() override {
    GameHarness::SetUp();
    auto layer = engine::createInitialized<NamedLayer>("TestPanel");
    layer_ = layer.get();
    scene()->addChild(layer, 50);
    frames(1);
  }
  // Valid while the first scene runs; a test that replaces the scene must not use it afterwards.
  engine::Layer* layer_ = nullptr;  // owned by the scene
};

TEST_F(HarnessInput, TapReachesTheButtonThroughTheTouchInput) {
  int taps = 0;
  layer_->addChild(makeButton(7, {200, 200}, &taps));
  ASSERT_TRUE(tap(7));
  EXPECT_EQ(taps, 1);
}

// Three reasons to refuse: the node itself is hidden, its parent is hidden though it is not, and
// no node has the tag. findAll() still finds the first two, which shows that they are in the scene
// and that visibility alone kept the taps out.
TEST_F(HarnessInput, TapIsRefusedWhenNoVisibleNodeHasTheTag) {
  int taps = 0;
  auto hidden = makeButton(8, {200, 200}, &taps);
  hidden->setVisible(false);
  layer_->addChild(hidden);
  auto parent = engine::Node::create();
  parent->setVisible(false);
  parent->addChild(makeButton(9, {300, 300}, &taps));
  layer_->addChild(parent);

  EXPECT_FALSE(tap(8));
  EXPECT_FALSE(tap(9));
  EXPECT_FALSE(tap(12345));
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(findAll(8).size(), 1u);
  EXPECT_EQ(findAll(9).size(), 1u);
}

TEST_F(HarnessInput, FindsTheTopmostOfNodesSharingATag) {
  int lowTaps = 0;
  int highTaps = 0;
  auto high = makeButton(5, {600, 200}, &highTaps);
  layer_->addChild(high, 10);
  // Both buttons carry tag 5 but stand apart, so the lookup is decided by draw order and not by
  // where they are.
  layer_->addChild(makeButton(5, {200, 200}, &lowTaps), 1);
  // Added later but drawn below: z-order decides first.
  EXPECT_EQ(find(5), high.get());

  auto later = makeButton(5, {400, 400}, &lowTaps);
  layer_->addChild(later, 10);
  // Same z-order: the one added last is drawn on top.
  EXPECT_EQ(find(5), later.get());

  // A child of negative z-order is drawn under its parent, a child of z 0 over it.
  int ignored = 0;
  auto parent = makeButton(6, {100, 400}, &ignored);
  auto under = makeButton(6, {100, 400}, &ignored);
  parent->addChild(under, -1);
  layer_->addChild(parent, 20);
  EXPECT_EQ(find(6), parent.get());
  auto over = makeButton(6, {100, 400}, &ignored);
  parent->addChild(over, 0);
  EXPECT_EQ(find(6), over.get());
}

TEST_F(HarnessInput, FindsNodesInOverlaysAboveTheFirstLayer) {
  int taps = 0;
  auto overlay = engine::createInitialized<NamedLayer>("TestOverlay");
  overlay->addChild(makeButton(77, {100, 100}, &taps));
  // Added to the scene beside the first layer, not inside it, so a lookup limited to that layer
  // would miss the button.
  scene()->addChild(overlay, 100);
  ASSERT_TRUE(tap(77));
  EXPECT_EQ(taps, 1);
}

TEST_F(HarnessInput, PressMoveAndReleaseFollowOneTouch) {
  int taps = 0;
  layer_->addChild(makeButton(11, {200, 200}, &taps));
  // With no touch down there is nothing to release or to move, and both calls say so.
  EXPECT_FALSE(release());
  EXPECT_FALSE(moveTo({1, 1}));
  ASSERT_TRUE(press(11));
  // One touch at a time: a second press is refused while the first is still down, and the first
  // goes on undisturbed.
  EXPECT_FALSE(pressAt({5, 5}));
  // Released outside the button it began on: cancelled, not a tap.
  ASSERT_TRUE(moveTo({800, 500}));
  ASSERT_TRUE(release());
  EXPECT_EQ(taps, 0);

  ASSERT_TRUE(press(11));
  // A move of 10 by 5 stays within the button of 100 by 60, so the release still counts as a tap.
  ASSERT_TRUE(moveTo({210, 205}));
  ASSERT_TRUE(release());
  EXPECT_EQ(taps, 1);
}

TEST_F(HarnessInput, KeyBackPressesAndReleasesKeySix) {
  std::vector<std::pair<int, bool>> keys;
  auto listener = engine::EventListenerKeyboard::create();
  listener->onKeyPressed = [&](int code) { keys.emplace_back(code, true); };
  listener->onKeyReleased = [&](int code) { keys.emplace_back(code, false); };
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                           layer_);
  keyBack();
  // A single keyBack() gives both halves of the key stroke, in this order, each with code 6.
  EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}}));
}

TEST_F(HarnessInput, TracesEachOverlayOnceWhenItAppears) {
  scene()->addChild(engine::createInitialized<NamedLayer>("TestHall"), 110);
  // Several frames, because an overlay reported anew in every frame would look right after just
  // one.
  frames(3);
  const auto overlays = traceOf("overlay");
  ASSERT_FALSE(overlays.empty());
  // Counted by name, since the trace holds other overlays as well.
  size_t hall = 0;
  for (const auto& event : overlays) {
    if (event["name"] == "TestHall") {
      ++hall;
      EXPECT_EQ(event["z"], 110);
    }
  }
  EXPECT_EQ(hall, 1u);
  // The panel of SetUp is an overlay too, after the home menu's own.
  EXPECT_TRUE(std::any_of(overlays.begin(), overlays.end(), [](const nlohmann::json& event) {
    return event["name"] == "TestPanel";
  }));
}

TEST_F(HarnessInput, DescribesANodeAsTheDumpCommandDoes) {
  // The holder is moved away from the origin so that local and world position differ: the label at
  // (10, 20) under a holder at (100, 50) is at (110, 70) in the world.
  auto holder = engine::Node::create();
  holder->setPosition(100, 50);
  layer_->addChild(holder);
  auto label = engine::AtlasLabel::create("42", "pics/none.png", 20, 30, '0');
  ASSERT_TRUE(label);
  label->setTag(9);
  label->setPosition(10, 20);
  // Scales one axis only, so a dump that mixed up the two or wrote one value for both would fail.
  label->setScaleX(2);
  label->setRotation(30);
  label->setOpacity(128);
  holder->addChild(label, 100);

  const auto event = describe(label.get());
  EXPECT_EQ(event["ev"], "node");
  EXPECT_EQ(event["tag"], 9);
  EXPECT_EQ(event["type"], "AtlasLabel");
  EXPECT_EQ(event["visible"], true);
  EXPECT_FLOAT_EQ(event["x"].get<float>(), 10);
  EXPECT_FLOAT_EQ(event["y"].get<float>(), 20);
  EXPECT_FLOAT_EQ(event["worldX"].get<float>(), 110);
  EXPECT_FLOAT_EQ(event["worldY"].get<float>(), 70);
  EXPECT_FLOAT_EQ(event["scaleX"].get<float>(), 2);
  EXPECT_FLOAT_EQ(event["scaleY"].get<float>(), 1);
  EXPECT_FLOAT_EQ(event["rotation"].get<float>(), 30);
  EXPECT_EQ(event["opacity"], 128);
  EXPECT_EQ(event["z"], 100);
  EXPECT_EQ(event["text"], "42");
  EXPECT_EQ(event["picture"], "pics/none.png");
  EXPECT_TRUE(event["running"].is_array());
  // The path counts children in draw order from the scene down.
  const std::string path = event["path"];
  // The label lies three levels below the scene, through the panel and the holder, and two slashes
  // separate the three steps.
  EXPECT_EQ(std::count(path.begin(), path.end(), '/'), 2) << path;
}

TEST_F(HarnessInput, DescribesRunningActionsAndPlainNodesWithoutPictureOrText) {
  auto node = engine::Node::create();
  node->setTag(31);
  node->runAction(engine::RepeatForever::create(engine::RotateTo::create(1, 90)));
  layer_->addChild(node);
  const auto event = describe(node.get());
  // Just the outer action is listed; the rotation that it repeats does not appear by itself.
  EXPECT_EQ(event["running"], nlohmann::json::array({"RepeatForever"}));
  EXPECT_TRUE(event["picture"].is_null());
  EXPECT_TRUE(event["text"].is_null());
}

TEST_F(HarnessBoot, StoreDumpKeepsEachValueItsType) {
  store().setBool("flag", true);
  store().setInt("count", -12);
  // A list of numbers with commas must come back as the same text, not be read as a number or
  // split.
  store().setString("list", ",10,10,");
  const auto values = app::storeValues();
  EXPECT_EQ(values["flag"], true);
  EXPECT_EQ(values["count"], -12);
  EXPECT_EQ(values["list"], ",10,10,");
}

// A training stand-in: two choices, one right; takes an answer when open.
class FakeTraining : public engine::Layer, public AnswerProbe {
 public:
  const char* typeName() const override { return "FakeTraining"; }
  bool init() override {
    // The buttons keep the addresses of the counters in this object, so a test can read or reset
    // the counters directly.
    right_ = makeButton(21, {200, 200}, &rightTaps);
    wrong_ = makeButton(22, {600, 200}, &wrongTaps);
    start_ = makeButton(1111, {480, 400}, &startTaps);
    addChild(right_);
    addChild(wrong_);
    addChild(start_);
    return true;
  }
  // Closed until the start button has been tapped, as in a real training. A test that sets
  // startTaps to 1 skips the start.
  bool acceptsAnswer() const override { return open && startTaps > 0; }
  // The position within the layer serves as the point to tap, which holds as long as the layer
  // stays unmoved and unscaled at the scene's origin.
  engine::Vec2 answerPoint(bool right) const override {
    return (right ? right_ : wrong_)->getPosition();
  }

  // Lets a test close the training to answers although it has started.
  bool open = true;
  int rightTaps = 0;
  int wrongTaps = 0;
  int startTaps = 0;

 private:
  engine::RefPtr<engine::Button> right_, wrong_, start_;
};

class HarnessTraining : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    auto scene = engine::Scene::create();
    auto training = engine::createInitialized<FakeTraining>();
    training_ = training.get();
    scene->addChild(training);
    engine::Director::instance().replaceScene(scene);
    // The new scene takes over with a frame, so without stepping the layer name would still be the
    // old one.
    frames(2);
    ASSERT_EQ(layerName(), "FakeTraining");
  }
  FakeTraining* training_ = nullptr;  // owned by the running scene
};

TEST_F(HarnessTraining, AnswerTapsTheRightOrTheWrongChoice) {
  training_->startTaps = 1;
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(answer(false));
  EXPECT_EQ(training_->rightTaps, 1);
  EXPECT_EQ(training_->wrongTaps, 1);
}

TEST_F(HarnessTraining, AnswerWaitsUntilTheTrainingTakesOne) {
  training_->startTaps = 1;
  training_->open = false;
  // Opens after 2 s of virtual time. Nothing here steps the clock, so answer() has to do it while
  // it waits.
  training_->scheduleOnce([this](float) { training_->open = true; }, 2.0f, "open");
  const double start = now();
  ASSERT_TRUE(answer(true));
  EXPECT_NEAR(now() - start, 2.0, 0.05);
  EXPECT_EQ(training_->rightTaps, 1);
}

TEST_F(HarnessTraining, AnswerGivesUpAfterFifteenSeconds) {
  // Stays closed for the whole test, so the wait can end only by giving up, about 15 s of virtual
  // time later.
  training_->open = false;
  const double start = now();
  std::string error;
  EXPECT_FALSE(answer(true, &error));
  EXPECT_NEAR(now() - start, 15.0, 0.05);
  EXPECT_NE(error.find("15 s"), std::string::npos);
}

TEST_F(HarnessBoot, AnswerIsAnErrorWithoutATraining) {
  std::string error;
  EXPECT_FALSE(answer(true, &error));
  EXPECT_EQ(error, "no training is running");
}

TEST_F(HarnessBoot, AnswerFindsATrainingAskedForInTheSameFrame) {
  auto scene = engine::Scene::create();
  auto training = engine::createInitialized<FakeTraining>();
  // The started state is set before the scene runs, so the answer can go in as soon as the
  // training has taken over.
  training->startTaps = 1;
  scene->addChild(training);
  engine::Director::instance().replaceScene(scene);
  // No frame yet: the training starts with the next one.
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(training->rightTaps, 1);
}

struct AutoplayCase {
  const char* name;
  double probability;
  // Neither flag is set for a share in between, where both kinds of answer are expected.
  bool allRight;
  bool allWrong;
};

// GoogleTest uses this to print the parameter; otherwise it would show the bytes of the struct.
void PrintTo(const AutoplayCase& c, std::ostream* out) {
  *out << c.name;
}

class HarnessAutoplay : public HarnessTraining, public testing::WithParamInterface<AutoplayCase> {};

TEST_P(HarnessAutoplay, StartsTheTrainingAndAnswersRightWithTheGivenShare) {
  // The stand-in takes an answer in every frame; autoplay thinks 0.5 s to
  // 1 s after each, so a minute gives 60 to 121 answers.
  const int answers = autoplay(GetParam().probability, 60);
  // The fixture leaves the training unstarted, so this one tap comes from autoplay, which must not
  // press start again later.
  EXPECT_EQ(training_->startTaps, 1);
  EXPECT_GE(answers, 60);
  EXPECT_LE(answers, 121);
  // Each answer that autoplay reports must have reached exactly one of the two buttons.
  EXPECT_EQ(training_->rightTaps + training_->wrongTaps, answers);
  if (GetParam().allRight) {
    EXPECT_EQ(training_->wrongTaps, 0);
  }
  if (GetParam().allWrong) {
    EXPECT_EQ(training_->rightTaps, 0);
  }
  if (!GetParam().allRight && !GetParam().allWrong) {
    // With at least 60 answers an even share expects 30 or more of each kind; the bound of 20
    // leaves room for chance.
    EXPECT_GT(training_->rightTaps, 20);
    EXPECT_GT(training_->wrongTaps, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, HarnessAutoplay,
                         testing::Values(AutoplayCase{"AllRight", 1.0, true, false},
                                         AutoplayCase{"AllWrong", 0.0, false, true},
                                         AutoplayCase{"Half", 0.5, false, false}),
                         tindrovel_testing::NameFrom<&AutoplayCase::name>{});

TEST_F(HarnessTraining, AutoplayThinksHalfASecondToASecondBetweenAnswersAcrossCallsAndWaits) {
  training_->startTaps = 1;
  std::vector<std::uint64_t> answerFrames;
  // 1200 calls of one frame and twelve pauses of 7 frames make 1284 frames. With at most 67 frames
  // between answers that gives well over the ten answers asked for below.
  for (int call = 0; call < 1200; ++call) {
    const std::uint64_t frame = engine::Director::instance().frameCount();
    const int before = training_->rightTaps;
    // A think time that began afresh with each call would never run out here, and one that was
    // forgotten would allow an answer in every frame.
    autoplay(1.0, 1.0 / 60);  // one frame a call
    if (training_->rightTaps != before) answerFrames.push_back(frame);
    // Time that passes outside autoplay counts as thinking too.
    if (call % 100 == 50) frames(7);
  }
  ASSERT_GT(answerFrames.size(), 10u);
  std::set<std::uint64_t> gaps;
  for (std::size_t i = 1; i < answerFrames.size(); ++i) {
    // Half a second to a second is 30 to 60 frames. When thinking ends during a pause of 7 frames,
    // the answer waits for the next call, hence the 7 more at the upper end.
    const std::uint64_t gap = answerFrames[i] - answerFrames[i - 1];
    EXPECT_GE(gap, 30u) << "answer " << i;
    EXPECT_LE(gap, 60u + 7u) << "answer " << i;
    gaps.insert(gap);
  }
  EXPECT_GT(gaps.size(), 5u) << "the think time is drawn, not fixed";
}

TEST_F(HarnessTraining, AutoplayRepeatsItsChoicesAndItsTimesFromTheSameSeed) {
  app::Autoplayer first(game(), 7);
  // Skips the start for both runs, so that the second, on a training already started, meets the
  // same conditions as the first.
  training_->startTaps = 1;
  const int firstAnswers = first.autoplay(0.5, 20);
  const int firstRight = training_->rightTaps;
  // The training is shared by both runs, so the counters go back to 0 before the second; startTaps
  // stays as it is.
  training_->rightTaps = training_->wrongTaps = 0;
  app::Autoplayer second(game(), 7);
  EXPECT_EQ(second.autoplay(0.5, 20), firstAnswers);
  // The same number of answers could still hide other choices, so the right ones are compared too.
  EXPECT_EQ(training_->rightTaps, firstRight);
}

}  // namespace
