// The score report: bars, markers and labels from the stored scores, the
// total, the figure, the music it starts, the code 1001 on entry and 1 on
// both ways back, and cancelled touches.
#include "game/results/game_chengji.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/runner/node_query.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/menus/home_layer.h"
#include "results_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using ScoreReport = ResultsTest;

// The bar, marker and label of training `i`, found as the report finds them.
struct RowNodes {
  engine::Node* bar = nullptr;
  engine::Node* marker = nullptr;
  engine::Node* label = nullptr;
};

// The three nodes are nested, each the child with tag 0 of the one before. If one is missing, it
// and those below it stay null, so a non-null label proves that the bar and the marker are there
// too.
RowNodes rowOf(engine::Node* row) {
  RowNodes nodes;
  if (row == nullptr) return nodes;
  nodes.bar = row->getChildByTag(0);
  nodes.marker = nodes.bar ? nodes.bar->getChildByTag(0) : nullptr;
  nodes.label = nodes.marker ? nodes.marker->getChildByTag(0) : nullptr;
  return nodes;
}

// A stored score, how far its bar stretches and what its label shows.
struct BarCase {
  const char* name;
  int score;
  // The expected vertical scale of the bar, where 1 is its natural height.
  float stretch;
};

// Each point adds 0.07 to a scale of 1: 10 gives 1.7, 3 gives 1.21 and 50 gives 4.5. Beyond that
// the bar stops growing, so 63 also gives 4.5, and a negative score leaves it at 1.
constexpr BarCase kBarCases[] = {
    {"FirstRunTen", 10, 1.7f}, {"Zero", 0, 1.0f},         {"Negative", -6, 1.0f},
    {"AtTheCap", 50, 4.5f},    {"AboveTheCap", 63, 4.5f}, {"Small", 3, 1.21f},
};

// GoogleTest finds this by the type's namespace and uses it in failure messages, where it would
// otherwise print raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name << " (" << c.score << ")";
}

class ScoreReportBar : public ResultsTest, public testing::WithParamInterface<BarCase> {};

// Runs each score through all four rows, so a row wired to the wrong training's entry shows up.
TEST_P(ScoreReportBar, StretchesTheBarKeepsTheMarkerUnderItsTopAndShowsTheRawScore) {
  const BarCase& c = GetParam();
  EXPECT_FLOAT_EQ(GameChengji::stretchFor(c.score), c.stretch);
  // The score in each training's entry in turn, the others at 0.
  for (int training = 0; training < 4; ++training) {
    std::array<int, 4> scores{};
    scores[static_cast<size_t>(training)] = c.score;
    // The report takes its scores when it opens, so they are stored first and a new report is
    // opened for each training.
    setScores(scores);
    ASSERT_NE(openReport(), nullptr);
    const RowNodes row = rowOf(find(GameChengji::kFirstRowTag + training));
    ASSERT_NE(row.label, nullptr) << "training " << training;
    EXPECT_FLOAT_EQ(row.bar->getScaleY(), c.stretch) << "training " << training;
    // The marker hangs under the bar and would stretch along with it. The inverse scale cancels
    // that, so it keeps its size at any score.
    EXPECT_FLOAT_EQ(row.marker->getScaleY(), 1.0f / c.stretch);
    const float barHeight = row.bar->getContentSize().height;
    // The offset is in the bar's own units, which the stretch then enlarges. At 1.7 it is 20 /
    // 1.7, about 11.76, and 11.76 * 1.7 is 20 again on screen.
    EXPECT_FLOAT_EQ(row.marker->getPositionY(), barHeight - 20.0f / c.stretch);
    // On screen the marker stands 20 units under the stretched bar's top.
    EXPECT_NEAR((barHeight - row.marker->getPositionY()) * row.bar->getScaleY(), 20.0f, 1e-3);
    // The label shows the score itself, so 63 and -6 appear as they are although their bars are
    // held at the limits.
    EXPECT_EQ(describe(row.label)["text"], std::to_string(c.score));
    // The other three scores are 0, so the total must equal this one.
    EXPECT_EQ(textOf(GameChengji::kTotalLabelTag), std::to_string(c.score));
  }
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreReportBar, testing::ValuesIn(kBarCases),
                         [](const testing::TestParamInfo<BarCase>& info) {
                           return std::string(info.param.name);
                         });

// No scores are set here: these are the values a fresh store starts with, 10 for each training.
TEST_F(ScoreReport, AfterTheFirstRunEveryBarShowsTenAndTheTotalForty) {
  ASSERT_NE(openReport(), nullptr);
  for (int training = 0; training < 4; ++training) {
    const RowNodes row = rowOf(find(GameChengji::kFirstRowTag + training));
    ASSERT_NE(row.label, nullptr);
    EXPECT_FLOAT_EQ(row.bar->getScaleY(), 1.7f);
    EXPECT_EQ(describe(row.label)["text"], "10");
  }
  EXPECT_EQ(textOf(GameChengji::kTotalLabelTag), "40");
}

// 10 + 63 - 5 + 0 is 68. Adding the scores as the bars show them, held between 0 and 50, would
// give 60.
TEST_F(ScoreReport, TheTotalAddsTheRawScoresNegativeAndAboveTheCapAlike) {
  setScores({10, 63, -5, 0});
  ASSERT_NE(openReport(), nullptr);
  EXPECT_EQ(textOf(GameChengji::kTotalLabelTag), "68");
}

// Four times 2147483647 is 8589934588, which needs more than 32 bits. A sum kept in 32 bits would
// come out as -4.
TEST_F(ScoreReport, TheTotalOfFourHugeScoresDoesNotWrapAround) {
  setScores({2147483647, 2147483647, 2147483647, 2147483647});
  ASSERT_NE(openReport(), nullptr);
  EXPECT_EQ(textOf(GameChengji::kTotalLabelTag), "8589934588");
}

TEST_F(ScoreReport, ReadsTheStoreWithoutWritingItAndAsksTheHostWithCode1001) {
  // Drops what the boot left in the trace, so the checks below see just what opening the report
  // did.
  trace().clear();
  ASSERT_NE(openReport(), nullptr);
  EXPECT_TRUE(traceOf("store").empty());
  EXPECT_EQ(adCodes(), std::vector<int>{1001});
}

TEST_F(ScoreReport, StopsTheMusicAndStartsItsOwnWhileTheSwitchIsOn) {
  trace().clear();
  GameChengji* shown = openReport();
  ASSERT_NE(shown, nullptr);
  // The order matters: the earlier music has to end before the report's own begins.
  EXPECT_EQ(audioCalls(), (Strings{"stopMusic", "playMusic snd/bg1.mp3"}));
  ASSERT_NE(shown->musicButton(), nullptr);
  EXPECT_EQ(shown->musicButton()->pictureName(), "comm/musicOn.qerva");
}

TEST_F(ScoreReport, WithTheMusicOffStaysSilent) {
  GameData::sharedGameData()->setBackGroundMusic(false);
  trace().clear();
  GameChengji* shown = openReport();
  ASSERT_NE(shown, nullptr);
  // With the switch off a second stop takes the place of the play call, so two stops in a row are
  // expected.
  EXPECT_EQ(audioCalls(), (Strings{"stopMusic", "stopMusic"}));
  EXPECT_EQ(shown->musicButton()->pictureName(), "comm/musicOff.qerva");
}

TEST_F(ScoreReport, TheMusicButtonIsNeverShownButCarriesTheSwitch) {
  GameChengji* shown = openReport();
  ASSERT_NE(shown, nullptr);
  engine::Button* music = shown->musicButton();
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->isVisible());
  // The lookup passes over hidden nodes, so the button can be reached only through the report's
  // own accessor.
  EXPECT_EQ(find(GameChengji::kMusicButtonTag), nullptr) << "nothing to tap";
  EXPECT_EQ(music->getPosition(), engine::Vec2(900, 480));
  EXPECT_EQ(music->getLocalZOrder(), 110);

  // Its handler, as a press would call it: the switch flips and is stored.
  trace().clear();
  // NextLevel serves as the press handler of the music button too. It is called directly because a
  // hidden button cannot be tapped.
  shown->NextLevel(music, engine::TouchEventType::Ended);
  // The fallback is true, so the check passes only if false was really written to the store.
  EXPECT_FALSE(store().getBool("backGroundMusic", true));
  EXPECT_EQ(music->pictureName(), "comm/musicOff.qerva");
  EXPECT_EQ(audioCalls(), Strings{"stopMusic"});
  // The press must not lead away: the same report is still open.
  EXPECT_EQ(report(), shown);
}

TEST_F(ScoreReport, PutsTheBackButtonInTheTopLeftCorner) {
  ASSERT_NE(openReport(), nullptr);
  engine::Node* back = find(GameChengji::kBackButtonTag);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getPosition(), engine::Vec2(60, 480));
  EXPECT_FLOAT_EQ(back->getScaleX(), 0.7f);
  EXPECT_EQ(back->getLocalZOrder(), 110);
  EXPECT_EQ(back->pictureName(), "comm/menu_down1.qerva");
}

TEST_F(ScoreReport, TheFigureTakesThePlaceholdersPlaceAndRunsItsAnimation) {
  ASSERT_NE(openReport(), nullptr);
  // The placeholder is hidden but still in the scene, and findAll reaches it where find would not.
  const auto placeholders = findAll(GameChengji::kFigureTag);
  ASSERT_EQ(placeholders.size(), 1u);
  engine::Node* placeholder = placeholders[0];
  EXPECT_FALSE(placeholder->isVisible());
  engine::Node* figure = nullptr;
  for (const auto& child : placeholder->getParent()->getChildren()) {
    // The figure is looked up by the start of its picture name, since its frames are numbered and
    // the current one can change.
    if (child->pictureName().rfind("ttlhappy", 0) == 0) figure = child.get();
  }
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->getPosition(), placeholder->getPosition());
  EXPECT_FLOAT_EQ(figure->getScaleX(), placeholder->getScaleX());
  // Both axes of the figure follow the placeholder's horizontal scale, so comparing with getScaleX
  // here is intended.
  EXPECT_FLOAT_EQ(figure->getScaleY(), placeholder->getScaleX());
  EXPECT_EQ(figure->getLocalZOrder(), 1);
  EXPECT_EQ(figure->pictureName(), "ttlhappy01.png");
  EXPECT_EQ(figure->runningActionNames(), Strings{"Animate"});
  // The animation goes on by itself.
  step(2);
  // Still running after this step, so the animation repeats instead of ending after one pass.
  EXPECT_EQ(figure->runningActionNames(), Strings{"Animate"});
}

// The back button and the back key: code 1, then a new home menu.
class ScoreReportBack : public ResultsTest, public testing::WithParamInterface<bool> {};

TEST_P(ScoreReportBack, PassesCode1AndReturnsHomeWithABackwardPageTurn) {
  ASSERT_NE(openReport(), nullptr);
  // Cleared after the opening, so the 1001 sent on entry does not mix with the code sent on
  // leaving.
  trace().clear();
  if (GetParam()) {
    keyBack();
  } else {
    ASSERT_TRUE(tap(GameChengji::kBackButtonTag));
  }
  // Checked before another frame runs: the code goes out with the press itself and does not wait
  // for the scene change.
  EXPECT_EQ(adCodes(), std::vector<int>{1});
  frames(1);
  const auto scenes = sceneChanges();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["layer"], "HomeLayer");
  EXPECT_EQ(scenes[0]["transition"], "page-turn-backward");
  EXPECT_EQ(scenes[0]["duration"], 0.8);
  // Gives the page turn of 0.8 time to finish before the layer is read.
  step(1);
  EXPECT_EQ(layerName(), "HomeLayer");
}

// The parameter is false for the button on screen and true for the back key, and both must lead
// through the same steps.
INSTANTIATE_TEST_SUITE_P(ButtonAndKey, ScoreReportBack, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "BackKey" : "BackButton";
                         });

TEST_F(ScoreReport, ACancelledTouchOnTheBackButtonDoesNothing) {
  ASSERT_NE(openReport(), nullptr);
  trace().clear();
  ASSERT_TRUE(slideOff(GameChengji::kBackButtonTag));
  // Leaves time for a delayed scene change to show itself before the checks that nothing happened.
  step(1);
  EXPECT_NE(report(), nullptr);
  EXPECT_TRUE(sceneChanges().empty());
  EXPECT_TRUE(adCodes().empty());
  EXPECT_TRUE(audioCalls().empty());
}

// Goes in through the home menu's own button instead of the openReport shortcut, so the way in is
// tested as well.
TEST_F(ScoreReport, OpensFromTheHomeMenuAndLeadsBackToIt) {
  ASSERT_TRUE(tap(HomeLayer::kScoreButtonTag));
  step(1);
  ASSERT_NE(report(), nullptr);
  keyBack();
  step(1);
  EXPECT_EQ(layerName(), "HomeLayer");
}

}  // namespace
