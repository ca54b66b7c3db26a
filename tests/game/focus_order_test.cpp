// The focus ring on every screen: what it may rest on, in reading order.
// Hidden buttons (the score report's music switch, the counting training's
// number buttons before a question) are left out; the trainings' declared
// choices are in.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/ui/focus_navigator.h"
#include "game/screens.h"
#include "game_harness.h"

namespace {

struct FocusOrderCase {
  const char* name;
  Screen screen;
  ScreenArgs args;
  /// How long the screen runs before the look.
  double seconds;
  std::vector<int> readingOrder;
};

void PrintTo(const FocusOrderCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<int> targetTags() {
  std::vector<int> tags;
  for (const engine::FocusTarget& t : engine::FocusNavigator::shared().targets()) {
    tags.push_back(t.tag);
  }
  return tags;
}

const FocusOrderCase kFocusOrders[] = {
    // Music top right, the select button, the more-games button on the
    // right, the score button, the agreement, exit bottom left, privacy.
    {"Home", Screen::Home, {}, 1.0, {102, 249, 104, 250, 105, 103, 104}},
    // Home and music along the top, then the five training buttons.
    {"Select", Screen::Select, {}, 1.0, {103, 102, 0, 1, 2, 3, 4}},
    // Back, the start button over the cages, then, once the cages have been
    // shown, the first question's choices (their cards 110 on), which may be
    // played before the start.
    {"Memory", Screen::Memory, {}, 1.0, {104, 1111}},
    {"MemoryChoices", Screen::Memory, {}, 3.5, {104, 1111, 110, 111, 112}},
    // Back, start, then the choice pictures of the first question.
    {"Analysis", Screen::Analysis, {}, 1.0, {104, 1111, 34, 35}},
    // Back, start, the three answer buttons from the left.
    {"Arithmetic", Screen::Arithmetic, {}, 1.0, {104, 1111, 753, 755, 757}},
    // The number buttons show only once the cages have driven by.
    {"Counting", Screen::Counting, {}, 1.0, {104, 1111}},
    // Back and music, the badge, the more-games button, report and next.
    {"ResultPopup", Screen::ResultPopup, {3, 27}, 1.0, {104, 102, 4, 104, 2, 1}},
    // Its music switch is hidden; the progress button (held for 2 s) is in.
    {"ScoreReport", Screen::ScoreReport, {}, 1.0, {104, 105}},
};

class FocusOrder : public GameHarness, public testing::WithParamInterface<FocusOrderCase> {};

TEST_P(FocusOrder, TakesTheScreensButtonsAndChoicesInReadingOrder) {
  const FocusOrderCase& c = GetParam();
  ASSERT_TRUE(openScreen(c.screen, {}, c.args));
  step(c.seconds);
  EXPECT_EQ(targetTags(), c.readingOrder);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FocusOrder, testing::ValuesIn(kFocusOrders),
                         [](const testing::TestParamInfo<FocusOrderCase>& info) {
                           return std::string(info.param.name);
                         });

class FocusDuringTraining : public GameHarness {};

TEST_F(FocusDuringTraining, NoTargetsWhileATransitionRuns) {
  ASSERT_TRUE(openScreen(Screen::Select, {engine::TransitionKind::ProgressHorizontal, 0.8f}, {}));
  frames(2);
  ASSERT_TRUE(engine::Director::instance().isInTransition());
  EXPECT_TRUE(targetTags().empty());
}

TEST_F(FocusDuringTraining, TheCountingNumbersJoinOnceAQuestionShows) {
  ASSERT_TRUE(openScreen(Screen::Counting, {}, {}));
  step(1.0);
  ASSERT_TRUE(tap(1111));
  for (int frame = 0; frame < 60 * 20 && find(170) == nullptr; ++frame) frames(1);
  ASSERT_NE(find(170), nullptr);
  const std::vector<int> tags = targetTags();
  EXPECT_EQ(tags, (std::vector<int>{104, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179}))
      << "the start button is gone";
}

}  // namespace

namespace {

// What a screen did, the ring's own events left out.
std::vector<nlohmann::json> withoutFocus(const std::vector<nlohmann::json>& events) {
  std::vector<nlohmann::json> kept;
  for (const nlohmann::json& e : events) {
    if (e.value("ev", "") != "focus") kept.push_back(e);
  }
  return kept;
}

struct PressCase {
  const char* name;
  Screen screen;
  double seconds;
  int tag;
};

void PrintTo(const PressCase& c, std::ostream* out) {
  *out << c.name;
}

class PressLikeATap : public GameHarness, public testing::WithParamInterface<PressCase> {};

// A press of the ring and a tap on the button's centre: the same handlers,
// host calls, sounds, stores, log lines and scene changes, at the same time.
// (Buttons whose press is stored, the music switch, would meet the second
// boot with the first one's store, so they are not among these.)
TEST_P(PressLikeATap, DoesWhatATapOnTheCentreDoes) {
  const PressCase& c = GetParam();
  auto run = [&](bool byKey) {
    EXPECT_TRUE(restart());
    EXPECT_TRUE(openScreen(c.screen, {}, {}));
    step(c.seconds);
    auto& focus = engine::FocusNavigator::shared();
    if (byKey) {
      // Round the ring to the button, then clear what the moves traced.
      for (int i = 0; i < 20 && (!focus.focusedNode() || focus.focusedNode()->getTag() != c.tag);
           ++i) {
        focus.handleKey(engine::FocusKey::Next);
      }
      EXPECT_EQ(focus.focusedNode()->getTag(), c.tag);
    }
    trace().clear();
    if (byKey) {
      EXPECT_TRUE(focus.handleKey(engine::FocusKey::Press));
    } else {
      EXPECT_TRUE(tap(c.tag));
    }
    step(1.0);
    return withoutFocus(trace().events());
  };
  const auto tapped = run(false);
  const auto pressed = run(true);
  EXPECT_FALSE(tapped.empty());
  EXPECT_EQ(pressed, tapped);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressLikeATap,
                         testing::Values(PressCase{"HomeSelect", Screen::Home, 1.0, 249},
                                         PressCase{"HomeScores", Screen::Home, 1.0, 250},
                                         PressCase{"SelectCounting", Screen::Select, 1.0, 3},
                                         PressCase{"MemoryStart", Screen::Memory, 1.0, 1111},
                                         PressCase{"CountingBack", Screen::Counting, 1.0, 104}),
                         [](const testing::TestParamInfo<PressCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
