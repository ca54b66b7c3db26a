// The arithmetic race played through the harness: its picture countdown and
// when its clock starts, answers without a lock or a pause, answers before
// the start, the board showing each task, the time-out and the way back.
#include "game/trainings/arrow_layer.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/runner/node_query.h"
#include "engine/base/clock.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/screens.h"
#include "game_harness.h"
#include "support/case_name.h"

namespace {

// Times in these tests are seconds since open(): stepTo() counts from opened_, so a test names the
// moment it means whatever frames it has already stepped. The helpers for right and wrong taps ask
// the layer for its task at the time of the tap, which is why several can follow one another
// within a frame.
class ArrowTest : public GameHarness {
 protected:
  /// Opens the race as the select screen does, without a transition; the
  /// clock of the countdown runs from here (opened_).
  ArrowLayer* open() {
    // Read before the scene is built, so that a test can seed the generator with the same second
    // and draw the first task again.
    seedSecond_ = engine::wallClockSeconds();
    engine::RefPtr<engine::Scene> scene = createScreen(trainingScreen(kTrainingArithmetic));
    if (!scene) return nullptr;
    opened_ = now();
    engine::Director::instance().replaceScene(scene);
    frames(1);
    return arrow();
  }
  ArrowLayer* arrow() const { return dynamic_cast<ArrowLayer*>(app::firstLayer(scene())); }
  /// Steps until `seconds` after open().
  void stepTo(double seconds) {
    while (now() - opened_ < seconds - 1e-6) frames(1);
  }
  bool tapPosition(int position) { return tap(ArrowLayer::kAnswerButtonTags[position]); }
  bool tapRight() { return tapPosition(arrow()->task().rightPosition); }
  // The position after the right one, wrapping round: right at 2 gives (2 + 1) % 3 = 0. It needs a
  // task on the board.
  bool tapWrong() { return tapPosition((arrow()->task().rightPosition + 1) % 3); }

  std::string labelText(int tag) const {
    auto* label = dynamic_cast<engine::AtlasLabel*>(find(tag));
    return label ? label->getString() : "<no label " + std::to_string(tag) + ">";
  }
  std::vector<int> adCodes() const {
    std::vector<int> codes;
    for (const auto& event : traceOf("host")) {
      if (event.value("method", "") == "info") codes.push_back(event["args"][0]);
    }
    return codes;
  }
  /// The paths of the effects played so far.
  std::vector<std::string> effects() const {
    std::vector<std::string> paths;
    for (const auto& event : traceOf("audio")) {
      if (event["op"] == "playEffect") paths.push_back(event["path"]);
    }
    return paths;
  }

  double opened_ = 0;
  std::int64_t seedSecond_ = 0;
};

TEST_F(ArrowTest, IsBuiltWithItsBoardPlaysItsTipOnceAndTellsTheHostLast) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(layerName(), "ArrowLayer");
  EXPECT_EQ(race->getTimeLeft(), 60);
  EXPECT_EQ(labelText(9), "0");
  EXPECT_EQ(labelText(7), "60");
  EXPECT_NE(find(ArrowLayer::kSlidingPictureTag), nullptr);
  // find() passes over the hidden mark while findAll() still returns it, so the pair proves that
  // the node exists and is not shown.
  EXPECT_EQ(find(1082), nullptr) << "the feedback mark waits hidden";
  EXPECT_EQ(findAll(1082).front()->getLocalZOrder(), 1234);
  EXPECT_EQ(find(9)->getParent()->getLocalZOrder(), 100);
  ASSERT_NE(find(104), nullptr);
  EXPECT_FLOAT_EQ(find(104)->getScale(), 0.7f);
  EXPECT_EQ(find(104)->getPosition(), engine::Vec2(40, 500));
  EXPECT_EQ(adCodes(), std::vector<int>{1001});

  // The tip is an effect, heard once; no music starts for it.
  for (const auto& event : traceOf("audio")) {
    if (event.value("path", "") == "snd/tip/2.mp3") {
      EXPECT_EQ(event["op"], "playEffect");
    }
  }
  EXPECT_EQ(effects(), std::vector<std::string>{"snd/tip/2.mp3"});
  // 1001 goes to the host after everything else of the build.
  const auto events = trace().events();
  // Both positions begin past the end of the trace, so a tip that was not found stays there and
  // fails the comparison below.
  std::size_t tip = events.size();
  std::size_t host = events.size();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].value("path", "") == "snd/tip/2.mp3") tip = i;
    if (events[i].value("method", "") == "info") host = i;
  }
  EXPECT_LT(tip, host);
}

TEST_F(ArrowTest, CountdownPicturesFlyToTheCentreDoublingOneASecond) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  for (int number = 3; number >= 0; --number) {
    SCOPED_TRACE("picture " + std::to_string(number));
    // Halfway through the second of each picture: number 3 is looked at after 0.5 s and number 0
    // after 3.5 s. A scale of 1.5 is the middle of the growth from 1 to 2.
    stepTo(3 - number + 0.5);
    auto* picture = dynamic_cast<engine::ImageView*>(find(ArrowLayer::kCountdownPictureTag));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pictureName(), "pics/d" + std::to_string(number) + ".png");
    EXPECT_NEAR(picture->getPositionX(), 240, 6);
    EXPECT_NEAR(picture->getScale(), 1.5, 0.03);
    EXPECT_TRUE(race->isCountingDown());
    EXPECT_FALSE(race->hasTask());
  }
  // Four pictures of one second each end the countdown at 4 s; the two checks stand 0.05 s on
  // either side of it.
  stepTo(3.95);
  EXPECT_TRUE(race->isCountingDown());
  stepTo(4.05);
  EXPECT_FALSE(race->isCountingDown());
  EXPECT_TRUE(race->hasTask());
  EXPECT_EQ(find(ArrowLayer::kCountdownPictureTag), nullptr);
}

/// When the start button is pressed (or never), and when the clock first counts.
struct StartCase {
  const char* name;
  double startAt;  // seconds after the scene was opened; < 0: never
  double firstTickAt;
};

// Ticks fall on whole seconds after the countdown's end at 4 s, not after the press. A start at
// 1.5 waits for the end and first counts at 5; a start at 6.5 joins the running beat and first
// counts at 7, half a second later. The last row's tick time is not read.
const StartCase kStartCases[] = {
    {"DuringTheCountdown", 1.5, 5.0},
    {"AfterTheCountdown", 6.5, 7.0},
    {"Never", -1, 0},
};

// GoogleTest finds this overload by the type's namespace and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.name;
}

class ArrowStart : public ArrowTest, public testing::WithParamInterface<StartCase> {};

TEST_P(ArrowStart, TheClockRunsFromTheCountdownsEndOnceStarted) {
  const StartCase& c = GetParam();
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  if (c.startAt < 0) {
    stepTo(30);
    EXPECT_EQ(race->getTimeLeft(), 60);
    EXPECT_EQ(labelText(7), "60");
    EXPECT_NE(find(1111), nullptr);
    return;
  }
  stepTo(c.startAt);
  ASSERT_TRUE(tap(1111));
  EXPECT_TRUE(race->isStarted());
  EXPECT_EQ(find(1111), nullptr);
  // The start builds a task at once, even during the countdown.
  EXPECT_TRUE(race->hasTask());
  const auto effectsNow = effects();
  EXPECT_EQ(effectsNow.back(), "snd/go.mp3");
  stepTo(c.firstTickAt - 0.05);
  EXPECT_EQ(race->getTimeLeft(), 60);
  stepTo(c.firstTickAt + 0.05);
  EXPECT_EQ(race->getTimeLeft(), 59);
  EXPECT_EQ(labelText(7), "59");
}

INSTANTIATE_TEST_SUITE_P(StartPresses, ArrowStart, testing::ValuesIn(kStartCases),
                         tindrovel_testing::NameFrom<&StartCase::name>{});

// Taps both before and after the press of the start button. Each tap must reach a button, since
// tap() has to return true, yet leave the count at 0 and play neither of the two answer sounds.
TEST_F(ArrowTest, AnswerButtonsDoNothingDuringTheCountdownStartedOrNot) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  stepTo(1);
  ASSERT_TRUE(tapPosition(0));
  stepTo(2);
  ASSERT_TRUE(tap(1111));
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(tapPosition(k));
  EXPECT_EQ(race->getRightCount(), 0);
  EXPECT_FALSE(race->acceptsAnswer());
  for (const std::string& path : effects()) {
    EXPECT_TRUE(path != "raw/sound 3.mp3" && path != "raw/sound 4.mp3") << path;
  }
}

// The count changes although acceptsAnswer() is false, for that also asks for a start. Two right
// and one wrong take it 0, 1, 2, 1, and the score label shows three times the count, 3. Stepping
// on to 20 s shows that answers do not set the clock going.
TEST_F(ArrowTest, AnswersBeforeTheStartCountWhileTimeLeftStaysSixty) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  stepTo(4.5);
  EXPECT_FALSE(race->acceptsAnswer()) << "the autoplayer starts first";
  ASSERT_TRUE(tapRight());
  ASSERT_TRUE(tapRight());
  ASSERT_TRUE(tapWrong());
  EXPECT_EQ(race->getRightCount(), 1);
  EXPECT_EQ(labelText(9), "3");
  stepTo(20);
  EXPECT_EQ(race->getTimeLeft(), 60);
  EXPECT_EQ(labelText(7), "60");
}

TEST_F(ArrowTest, EachAnswerIsJudgedAtOnceWithItsOwnSoundAndTheNextTaskFollows) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  stepTo(4.5);
  ASSERT_TRUE(tap(1111));
  // The tip and the start sound are already in the list, so the answer sounds are looked up from
  // this index on.
  const std::size_t before = effects().size();

  // Three answers in one frame: no lock, no pause.
  ASSERT_TRUE(tapRight());
  EXPECT_TRUE(race->acceptsAnswer());
  ASSERT_TRUE(tapRight());
  ASSERT_TRUE(tapWrong());
  EXPECT_EQ(race->getRightCount(), 1);
  EXPECT_EQ(labelText(9), "3");
  const auto played = effects();
  ASSERT_EQ(played.size(), before + 3);
  EXPECT_EQ(played[before], "raw/sound 3.mp3");
  EXPECT_EQ(played[before + 1], "raw/sound 3.mp3");
  EXPECT_EQ(played[before + 2], "raw/sound 4.mp3");
  for (const auto& event : traceOf("audio")) {
    EXPECT_NE(event.value("path", ""), "snd/right.mp3");
    EXPECT_NE(event.value("path", ""), "snd/error.mp3");
  }
  auto* mark = dynamic_cast<engine::ImageView*>(find(1082));
  ASSERT_NE(mark, nullptr) << "the mark flashes";
  EXPECT_EQ(mark->pictureName(), "pics/error.png");
  // Right count 1: the next task is a subtraction.
  EXPECT_EQ(race->task().operation, kSubtraction);
}

// The count does not fall below 0, so twenty wrong answers keep the race at the operation and
// level of right count 0: additions with both numbers from 1 to 9.
TEST_F(ArrowTest, AWrongAnswerAtZeroKeepsTheScoreAndTheNextTaskIsAnAdditionToNine) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  stepTo(4.5);
  ASSERT_TRUE(tap(1111));
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(tapWrong());
    EXPECT_EQ(labelText(9), "0");
    const ArrowTask& task = race->task();
    EXPECT_EQ(task.operation, kAddition);
    EXPECT_TRUE(task.first >= 1 && task.first <= 9 && task.second >= 1 && task.second <= 9);
  }
}

TEST_F(ArrowTest, TheBoardShowsTheTaskAndThePictureSlidesInEachTime) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  stepTo(4.5);
  ASSERT_TRUE(tap(1111));
  auto* slide = find(ArrowLayer::kSlidingPictureTag);
  ASSERT_NE(slide, nullptr);
  EXPECT_FLOAT_EQ(slide->getPositionX(), -slide->getContentSize().width);
  step(0.5);
  EXPECT_FLOAT_EQ(slide->getPositionX(), ArrowLayer::kSlideRestX);

  // Up to a right count of 14 the tasks pass every operation; root sums come
  // from 13 on.
  bool sawRootSum = false;
  // The first fourteen passes raise the count from 0 to 14, one right answer each. From then on a
  // wrong and a right answer move it 14, 13, 14, so the remaining passes look at fresh tasks of
  // count 14, where all five operations may come.
  for (int i = 0; i < 40; ++i) {
    const ArrowTask& task = race->task();
    EXPECT_EQ(labelText(760), std::to_string(task.first));
    EXPECT_EQ(labelText(762), std::to_string(task.second));
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(labelText(ArrowLayer::kAnswerLabelTags[k]), std::to_string(task.numberAt(k)));
    }
    auto* sign = dynamic_cast<engine::ImageView*>(find(ArrowLayer::kOperatorSignTag));
    ASSERT_NE(sign, nullptr);
    // Sign pictures are numbered from 1 while operations count from 0, so operation 0 shows f1. A
    // root sum has the sign of the addition, because shownOperation is used and not operation.
    EXPECT_EQ(sign->pictureName(), "pics/f" + std::to_string(task.shownOperation + 1) + ".png");
    EXPECT_EQ(find(761) != nullptr, task.root);
    EXPECT_EQ(find(763) != nullptr, task.root);
    sawRootSum = sawRootSum || task.root;
    if (race->getRightCount() < 14) {
      ASSERT_TRUE(tapRight());
    } else {
      ASSERT_TRUE(tapWrong());
      ASSERT_TRUE(tapRight());
    }
  }
  EXPECT_TRUE(sawRootSum);
  // Answers within the 0.4 s of a slide leave the earlier slides running.
  EXPECT_GE(slide->getNumberOfRunningActions(), 2u);
}

TEST_F(ArrowTest, TheFirstTaskComesFromTheSeedOfTheSecondTheSceneWasMadeIn) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  stepTo(4.05);
  ASSERT_TRUE(race->hasTask());
  const ArrowTask shown = race->task();
  // Seeding again with the noted second and drawing once at right count 0 must give the same task.
  // An extra draw from this generator between the scene's seeding and its first task would shift
  // the numbers and fail the comparison.
  srand48(static_cast<long>(seedSecond_));
  const ArrowTask drawn = makeArrowTask(0);
  EXPECT_EQ(shown.first, drawn.first);
  EXPECT_EQ(shown.second, drawn.second);
  EXPECT_EQ(shown.firstWrong, drawn.firstWrong);
  EXPECT_EQ(shown.secondWrong, drawn.secondWrong);
  EXPECT_EQ(shown.rightPosition, drawn.rightPosition);
}

TEST_F(ArrowTest, AfterTheTimeOutNoButtonActsButTheBackKeyLeadsToTheSelectScreen) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  stepTo(4.5);
  ASSERT_TRUE(tap(1111));
  ASSERT_TRUE(tapRight());
  ASSERT_TRUE(tapRight());
  while (!race->isOver() && now() - opened_ < 80) frames(1);
  ASSERT_TRUE(race->isOver());
  EXPECT_FALSE(race->isStarted()) << "the time-out clears the started flag";
  // The clock runs through 0: with the first count at 5 s it shows 0 at 64 s and -1 at 65 s, where
  // the race is over. The 80 s limit above only keeps a race that does not end from looping for
  // ever.
  EXPECT_EQ(race->getTimeLeft(), -1);
  EXPECT_EQ(labelText(7), "-1");
  EXPECT_FALSE(race->acceptsAnswer());

  // In the frame of the time-out, before the popup can take over.
  const std::size_t scenes = traceOf("scene").size();
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(tapPosition(k));
  EXPECT_EQ(race->getRightCount(), 2);
  ASSERT_TRUE(tap(104));
  keyBack();
  step(1.0);
  EXPECT_EQ(layerName(), "LevelLayer");
  const auto scenesAfter = traceOf("scene");
  ASSERT_EQ(scenesAfter.size(), scenes + 1) << "the back button did nothing, the key did";
  EXPECT_EQ(scenesAfter.back()["transition"], "page-turn-backward");
}

// Four right and one wrong leave a count of 3, reported as 3 * 3 = 9. Stepping 62 s from 4.5 s
// reaches 66.5 s, past the time-out at 65 s.
TEST_F(ArrowTest, TheTimeOutReportsTrainingTwoWithThreeTimesTheRightCount) {
  ArrowLayer* race = open();
  ASSERT_NE(race, nullptr);
  stepTo(4.5);
  ASSERT_TRUE(tap(1111));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(tapRight());
  ASSERT_TRUE(tapWrong());
  step(62);
  EXPECT_TRUE(logged("GameOver::PopGameOver 2 9"));
}

struct BackCase {
  const char* name;
  double at;  // seconds after opening
  bool started;
  bool byKey;
};

// Each row picks a moment, started or not, and a way out. The start press comes straight after
// opening, at 0 s, and only then does the time step to the row's moment.
const BackCase kBackCases[] = {
    {"KeyDuringTheCountdown", 1.5, false, true}, {"ButtonDuringTheCountdown", 1.5, true, false},
    {"KeyWhilePlaying", 10, true, true},         {"ButtonWhilePlaying", 10, true, false},
    {"ButtonBeforeTheStart", 10, false, false},
};

void PrintTo(const BackCase& c, std::ostream* out) {
  *out << c.name;
}

class ArrowBack : public ArrowTest, public testing::WithParamInterface<BackCase> {};

TEST_P(ArrowBack, LeadsToTheSelectScreenWithoutACodeForTheHost) {
  const BackCase& c = GetParam();
  ASSERT_NE(open(), nullptr);
  if (c.started) {
    ASSERT_TRUE(tap(1111));
  }
  stepTo(c.at);
  // The codes sent by the race itself are counted first, so the one added afterwards belongs to
  // the leaving.
  const std::size_t codes = adCodes().size();
  if (c.byKey) {
    keyBack();
  } else {
    ASSERT_TRUE(tap(104));
  }
  step(1.0);
  EXPECT_EQ(layerName(), "LevelLayer");
  const auto after = adCodes();
  // Only the select screen's own 1002.
  ASSERT_EQ(after.size(), codes + 1);
  EXPECT_EQ(after.back(), 1002);
  const auto scenes = traceOf("scene");
  EXPECT_EQ(scenes.back()["transition"], "page-turn-backward");
  EXPECT_FLOAT_EQ(scenes.back()["duration"].get<float>(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Moments, ArrowBack, testing::ValuesIn(kBackCases),
                         tindrovel_testing::NameFrom<&BackCase::name>{});

}  // namespace
