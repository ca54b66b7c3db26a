// The analysis training on screen: its build, the scales and choices of a
// question at each level, the doubled sides, the touches it claims or lets
// through, and its countdown.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/image_view.h"
#include "game/core/item_kinds.h"

namespace {

using AnalysisTraining = AnalysisTest;

// Accepts null, so a missing node counts as not shown.
bool shown(const engine::Node* node) {
  return node != nullptr && node->isVisible();
}

// A missing node gives a text no picture has, so a comparison fails with a readable message
// instead of a crash.
std::string pictureOf(const engine::Node* node) {
  return node == nullptr ? "<none>" : node->pictureName();
}

// Checks the layer before any question is built. Only scale 0 is shown, but the sprites of all
// three scales already exist and are checked too.
TEST_F(AnalysisTraining, TheSceneShowsScaleZeroTheChoicesTheHandAndTheStartButton) {
  GameFenxi* training = open();
  ASSERT_NE(training, nullptr);
  EXPECT_EQ(layerName(), "GameFenxi");
  EXPECT_EQ(training->getTimeLeft(), 60);
  EXPECT_EQ(scoreText(), "0");
  EXPECT_EQ(timeText(), "60");
  EXPECT_NE(find(GameFenxi::kScaleTag0), nullptr);
  EXPECT_EQ(find(GameFenxi::kScaleTag0 + 1), nullptr);
  EXPECT_EQ(find(GameFenxi::kScaleTag0 + 2), nullptr);
  for (int c = 0; c < 3; ++c) EXPECT_NE(find(GameFenxi::kChoiceTag0 + c), nullptr) << c;
  EXPECT_NE(find(1111), nullptr);
  EXPECT_NE(find(104), nullptr);
  EXPECT_EQ(find(9)->getParent()->getLocalZOrder(), 100);
  EXPECT_EQ(find(182), nullptr) << "the feedback mark waits hidden";
  ASSERT_NE(find(GameFenxi::kHandTag), nullptr);
  EXPECT_EQ(find(GameFenxi::kHandTag)->runningActionNames(),
            std::vector<std::string>{"RepeatForever"});
  for (int s = 0; s < 3; ++s) {
    for (int k = 0; k < 2; ++k) {
      const engine::Sprite* main = training->mainSprite(s, k);
      ASSERT_NE(main, nullptr);
      // findAll also returns nodes that are hidden, which find does not; the beams of scales 1 and
      // 2 can only be reached this way here.
      EXPECT_EQ(main->getParent(), findAll(GameFenxi::kBeamTag0 + s).front()) << "rides the beam";
      // Anchored at the middle of its lower edge, so the picture stands on its position whatever
      // its height.
      EXPECT_EQ(main->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
      // The tags number the sides across the scales: scale 2, side 1 has tag 5.
      EXPECT_EQ(main->getTag(), 2 * s + k);
      EXPECT_GT(main->getLocalZOrder(), training->extraSprite(s, k)->getLocalZOrder())
          << "the item weighed stands in front of its second item";
      EXPECT_FALSE(training->extraSprite(s, k)->isVisible());
      // The home of a second item is the first one's position; doubled sides are later laid out
      // around it.
      EXPECT_EQ(training->extraHome(s, k), main->getPosition());
    }
  }
  auto audio = traceOf("audio");
  // Guards the index below, which would wrap around with fewer than two events.
  ASSERT_GE(audio.size(), 2u);
  EXPECT_EQ(audio[audio.size() - 2]["op"], "stopMusic");
  EXPECT_EQ(audio.back()["path"], "snd/tip/0.mp3");
}

// Building takes 15 draws: three scales with two sides of two items make 12, and the three choices
// add 3. The expected names are drawn first from the same seed, so a change in number or order
// shows.
TEST_F(AnalysisTraining, BuildingTheLayerDrawsTwoAnimalsPerSideThenOnePerChoice) {
  constexpr long kSeed = 77;
  srand48(kSeed);
  std::vector<std::string> expected;
  for (int i = 0; i < 15; ++i) {
    expected.push_back(itemKindPictureName(static_cast<int>(std::labs(lrand48()) % 10)));
  }
  GameFenxi* training = openProbed(kSeed);
  ASSERT_NE(training, nullptr);
  std::vector<std::string> drawn;
  for (int s = 0; s < 3; ++s) {
    for (int k = 0; k < 2; ++k) {
      // The main item is drawn before the second one of the same side; this list has to keep that
      // order to match.
      drawn.push_back(pictureOf(training->mainSprite(s, k)));
      drawn.push_back(pictureOf(training->extraSprite(s, k)));
    }
  }
  for (int c = 0; c < 3; ++c) drawn.push_back(pictureOf(find(GameFenxi::kChoiceTag0 + c)));
  EXPECT_EQ(drawn, expected);
}

struct LevelCase {
  int rightCount;
  std::vector<int> scales;
  int choices;
};

// Runs the cases on one training, so each question also has to undo what the last one showed.
TEST_F(AnalysisTraining, TheScalesAndChoicesFollowTheRightCount) {
  ProbedGameFenxi* training = openProbed();
  ASSERT_NE(training, nullptr);
  // The change comes between 4 and 5, and higher levels keep two scales and three choices. The
  // last case goes from 31 back to 2, where scales 1 and 2 and the third card must be hidden
  // again.
  const LevelCase cases[] = {{0, {0}, 2},     {4, {0}, 2},     {5, {1, 2}, 3},
                             {9, {1, 2}, 3},  {10, {1, 2}, 3}, {14, {1, 2}, 3},
                             {15, {1, 2}, 3}, {31, {1, 2}, 3}, {2, {0}, 2}};
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "right count " << c.rightCount);
    training->setRightCount(c.rightCount);
    training->initAnswer();
    std::vector<int> scales;
    for (int s = 0; s < 3; ++s) {
      if (find(GameFenxi::kScaleTag0 + s) != nullptr) scales.push_back(s);
    }
    EXPECT_EQ(scales, c.scales);
    EXPECT_EQ(training->getChoiceCount(), c.choices);
    EXPECT_EQ(find(GameFenxi::kChoiceTag0 + 2) != nullptr, c.choices == 3) << "the third card";
    EXPECT_EQ(training->getLevel(), c.rightCount / 5);
    EXPECT_FALSE(training->isAnswerLocked());
  }
}

// Going from 5 to 4 drops the level from 1 to 0, so scale 0 returns and the third choice goes.
TEST_F(AnalysisTraining, AWrongAnswerAtFiveTakesTheNextQuestionBackToScaleZero) {
  ProbedGameFenxi* training = openProbed();
  ASSERT_NE(training, nullptr);
  training->setRightCount(5);
  ASSERT_TRUE(start());
  EXPECT_NE(find(GameFenxi::kScaleTag0 + 1), nullptr);
  ASSERT_TRUE(answer(false));
  EXPECT_EQ(training->getRightCount(), 4);
  // Lets the feedback run out; the next question, built from the lowered count, is the one looked
  // at below.
  step(0.9);
  EXPECT_NE(find(GameFenxi::kScaleTag0), nullptr);
  EXPECT_EQ(find(GameFenxi::kScaleTag0 + 1), nullptr);
  EXPECT_EQ(find(GameFenxi::kScaleTag0 + 2), nullptr);
  EXPECT_EQ(find(GameFenxi::kChoiceTag0 + 2), nullptr);
  EXPECT_EQ(training->getChoiceCount(), 2);
}

// Compares what is on screen with the question behind it. The 300 draws go through right counts 0
// to 24 twelve times, which covers levels 0 to 4.
TEST_F(AnalysisTraining, TheHeaviestNeverSitsOnTheRaisedSideAndTheChoicesShowEachKindOnce) {
  ProbedGameFenxi* training = openProbed(3);
  ASSERT_NE(training, nullptr);
  for (int draw = 0; draw < 300; ++draw) {
    const int right = draw % 25;
    training->setRightCount(right);
    training->initAnswer();
    const FenxiQuestion& q = training->question();
    const std::string heaviest = itemKindPictureName(q.heaviestKind());
    SCOPED_TRACE(testing::Message() << "question " << draw << ", right count " << right);
    for (int s = 0; s < 3; ++s) {
      if (find(GameFenxi::kScaleTag0 + s) == nullptr) continue;
      const float rotation = findAll(GameFenxi::kBeamTag0 + s).front()->getRotation();
      ASSERT_TRUE(rotation == 15.0f || rotation == -15.0f) << rotation;
      // A negative rotation turns the beam counterclockwise, so side 0 goes down at -15 and side 1
      // at 15. The world positions below confirm this reading.
      const int lowered = rotation < 0 ? 0 : 1;
      const engine::Sprite* down = training->mainSprite(s, lowered);
      const engine::Sprite* up = training->mainSprite(s, 1 - lowered);
      ASSERT_LT(down->convertToWorldSpace({}).y, up->convertToWorldSpace({}).y)
          << "the tilt lowers the heavier side";
      // Only the raised side is checked, since the heaviest kind need not be on each scale.
      ASSERT_NE(pictureOf(up), heaviest) << "scale " << s;
    }
    std::set<std::string> pictures;
    for (int c = 0; c < training->getChoiceCount(); ++c) {
      pictures.insert(pictureOf(find(GameFenxi::kChoiceTag0 + c)));
    }
    // A set drops repeats, so a kind offered twice would leave fewer pictures than choices.
    ASSERT_EQ(pictures.size(), static_cast<size_t>(training->getChoiceCount()));
    ASSERT_EQ(pictureOf(find(GameFenxi::kChoiceTag0 + q.answerIndex())), heaviest);
  }
}

// The flag tells which rule the second items follow: a copy of their own side's item, or one kind
// shared by both sides.
struct DoubledCase {
  int rightCount;
  bool secondIsTheSameKind;
};

// Right counts 5, 12 and 18 stand for levels 1, 2 and 3. The first two double a side with its own
// kind; at level 3 both sides get the same additional kind.
TEST_F(AnalysisTraining, DoubledSidesShowTheirSecondItemBesideTheFirst) {
  ProbedGameFenxi* training = openProbed(8);
  ASSERT_NE(training, nullptr);
  for (const DoubledCase& c :
       {DoubledCase{5, true}, DoubledCase{12, true}, DoubledCase{18, false}}) {
    SCOPED_TRACE(testing::Message() << "right count " << c.rightCount);
    int doubledScales = 0;
    for (int draw = 0; draw < 60; ++draw) {
      training->setRightCount(c.rightCount);
      training->initAnswer();
      const FenxiQuestion& q = training->question();
      ASSERT_FALSE(shown(training->extraSprite(0, 0)));
      // At level 2 and above either scale may be the doubled one, or both; level 1 is held to
      // scale 2 just below.
      ASSERT_TRUE(q.scale(1).doubled || q.scale(2).doubled);
      if (c.rightCount < 10) {
        ASSERT_TRUE(q.scale(2).doubled) << "level 1 doubles scale 2";
      }
      for (int s : {1, 2}) {
        const FenxiQuestion::Scale& scale = q.scale(s);
        doubledScales += scale.doubled ? 1 : 0;
        for (int k = 0; k < 2; ++k) {
          const engine::Sprite* extra = training->extraSprite(s, k);
          ASSERT_EQ(extra->isVisible(), scale.doubled);
          if (!scale.doubled) continue;
          const engine::Vec2 home = training->extraHome(s, k);
          // The second item stands 30 to the left or right of its home, at the same height; the
          // sign is left open.
          ASSERT_FLOAT_EQ(std::abs(extra->getPositionX() - home.x), 30.0f);
          ASSERT_FLOAT_EQ(extra->getPositionY(), home.y);
          const std::string second = pictureOf(extra);
          if (c.secondIsTheSameKind) {
            ASSERT_EQ(second, pictureOf(training->mainSprite(s, k)));
          } else {
            ASSERT_EQ(second, itemKindPictureName(scale.extraKind));
            ASSERT_EQ(second, pictureOf(training->extraSprite(s, 1 - k))) << "both sides alike";
          }
        }
      }
    }
    // Each of the 60 questions gives one or two doubled scales, so fewer than 60 means some had
    // none.
    EXPECT_GE(doubledScales, 60) << "at least one doubled scale a question";
  }
}

// Whether a side moves depends on its main item alone, and the second item follows it. Right
// counts 3 to 22 bring in doubled scales of both sorts.
TEST_F(AnalysisTraining, PictureKindsNeverAnimateNotEvenAsSecondItems) {
  ProbedGameFenxi* training = openProbed(13);
  ASSERT_NE(training, nullptr);
  int stillPictures = 0;
  int stillSecondAnimals = 0;
  for (int draw = 0; draw < 200; ++draw) {
    training->setRightCount(3 + draw % 20);
    training->initAnswer();
    const FenxiQuestion& q = training->question();
    for (int s = 0; s < 3; ++s) {
      const FenxiQuestion::Scale& scale = q.scale(s);
      if (!scale.shown) continue;
      for (int k = 0; k < 2; ++k) {
        const bool animal = FenxiQuestion::isAnimal(scale.sides[k]);
        const engine::Sprite* main = training->mainSprite(s, k);
        const engine::Sprite* extra = training->extraSprite(s, k);
        // An animal runs exactly one action. A second one would mean an animation from an earlier
        // question was left running on the reused sprite.
        ASSERT_EQ(main->getNumberOfRunningActions(), animal ? 1u : 0u);
        if (animal) {
          ASSERT_EQ(main->runningActionNames(), std::vector<std::string>{"Animate"});
        }
        if (!scale.doubled) continue;
        // Tested against the main item's kind, not the second item's own.
        ASSERT_EQ(extra->getNumberOfRunningActions(), animal ? 1u : 0u);
        stillPictures += animal ? 0 : 1;
        // Counts animals that stand beside a picture. Without such a case in the 200 draws the
        // rule about second items would pass untested.
        stillSecondAnimals += !animal && FenxiQuestion::isAnimal(scale.secondKinds[k]) ? 1 : 0;
      }
    }
  }
  EXPECT_GT(stillPictures, 0);
  EXPECT_GT(stillSecondAnimals, 0) << "an animal beside a picture stands still too";
}

// Touches: a choice answers; anything else passes on, except while an answer
// shows, after the time is up, or (on a choice) before the start.
TEST_F(AnalysisTraining, ATouchOutsideEveryChoicePassesToWhatLiesUnderTheLayer) {
  GameFenxi* training = open();
  ASSERT_NE(training, nullptr);
  listenUnderTheLayer();
  // A point that lies on none of the choices.
  const engine::Vec2 meadow(120, 300);
  tapAt(meadow);
  EXPECT_EQ(touchesUnderTheLayer(), 1) << "before the start";
  ASSERT_TRUE(start());
  tapAt(meadow);
  // The listener's count adds up over the test, so 2 means this touch came through as well.
  EXPECT_EQ(touchesUnderTheLayer(), 2) << "with a question open";
  EXPECT_EQ(scoreText(), "0");
  EXPECT_FALSE(training->isAnswerLocked());
}

// A touch the layer claims does not reach the listener below it, so a count of 0 shows that both
// were taken, and the other checks show that they changed nothing.
TEST_F(AnalysisTraining, AChoiceTouchedBeforeTheStartIsClaimedAndIgnored) {
  GameFenxi* training = open();
  ASSERT_NE(training, nullptr);
  listenUnderTheLayer();
  for (int c = 0; c < 2; ++c) tapChoice(c);
  EXPECT_EQ(touchesUnderTheLayer(), 0);
  EXPECT_EQ(find(182), nullptr) << "no feedback";
  EXPECT_FALSE(training->isAnswerLocked());
  EXPECT_EQ(training->getRightCount(), 0);
  EXPECT_FALSE(training->question().isBuilt()) << "no question before the start";
  // The tip played on opening is still the last sound.
  EXPECT_TRUE(traceOf("audio").back()["path"] == "snd/tip/0.mp3") << "no feedback sound";
}

// Answers once, then touches the right choice, the other one and an open spot while the feedback
// shows. A right count of 1 and a silent listener prove that the later touches had no effect.
TEST_F(AnalysisTraining, TouchesDuringTheFeedbackAreClaimedAndIgnored) {
  GameFenxi* training = open();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(start());
  listenUnderTheLayer();
  tapChoice(training->question().answerIndex());
  EXPECT_EQ(scoreText(), "3");
  ASSERT_TRUE(training->isAnswerLocked());
  // A tenth of a second, well inside the feedback.
  frames(6);
  tapChoice(training->question().answerIndex());
  // The modulus is 2 because a question at right count 0 has two choices.
  tapChoice((training->question().answerIndex() + 1) % 2);
  tapAt({120, 300});
  EXPECT_EQ(touchesUnderTheLayer(), 0);
  EXPECT_EQ(training->getRightCount(), 1);
  auto* mark = dynamic_cast<engine::ImageView*>(find(182));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->pictureName(), "pics/right.png");
  step(0.8);
  EXPECT_FALSE(training->isAnswerLocked()) << "the next question is open";
}

// Time left runs from 60 to -1, so the training is still going at 0 and ends on the tick after it,
// which makes 61 ticks.
TEST_F(AnalysisTraining, TheCountdownEndsOnThe61stCountedTickAndLaterTouchesAreClaimed) {
  GameFenxi* training = open();
  ASSERT_NE(training, nullptr);
  // Time before the start must not count: the first change seen below still has to be from 60 to
  // 59.
  step(0.5);
  ASSERT_TRUE(start());
  int ticks = 0;
  int last = 60;
  while (training->getTimeLeft() >= 0 && now() < 100) {
    // Three right answers at 3 points each give the 9 that the score and the popup log must show,
    // so later touches have a known score to leave alone.
    if (training->getRightCount() < 3 && training->acceptsAnswer()) {
      ASSERT_TRUE(answer(true));
    }
    frames(1);
    const int left = training->getTimeLeft();
    if (left == last) continue;
    // Fails if a tick is skipped or the time goes up.
    ASSERT_EQ(left, last - 1);
    last = left;
    ++ticks;
    EXPECT_EQ(timeText(), std::to_string(left));
    if (ticks == 1) {
      EXPECT_EQ(left, 59);
    }
    if (left >= 0) {
      EXPECT_EQ(countLoggedPopups(), 0) << "at tick " << ticks;
    }
  }
  EXPECT_EQ(ticks, 61);
  EXPECT_TRUE(training->isOver());
  EXPECT_EQ(timeText(), "-1");
  EXPECT_EQ(scoreText(), "9");
  EXPECT_TRUE(logged("GameOver::PopGameOver 0 9"));

  listenUnderTheLayer();
  tapChoice(training->question().answerIndex());
  tapAt({120, 300});
  EXPECT_EQ(touchesUnderTheLayer(), 0);
  EXPECT_EQ(scoreText(), "9");
  step(2);
  // Two more seconds must not bring a second popup.
  EXPECT_EQ(countLoggedPopups(), 1);
}

// Two right answers and one wrong in turn take the right count 1, 2, 1, 2, 3, 2 and so on up to 5
// after the eleventh, so the last question also tests the probe with three choices.
TEST_F(AnalysisTraining, TheProbePointsAtTheHeaviestChoiceOrAnotherShownOne) {
  ProbedGameFenxi* training = openProbed(21);
  ASSERT_NE(training, nullptr);
  EXPECT_FALSE(training->acceptsAnswer()) << "before the start";
  ASSERT_TRUE(start());
  for (int question = 0; question < 12; ++question) {
    ASSERT_TRUE(training->acceptsAnswer());
    for (bool wanted : {true, false}) {
      const engine::Vec2 point = training->answerPoint(wanted);
      std::vector<int> hit;
      for (int c = 0; c < training->getChoiceCount(); ++c) {
        const engine::Node* view = find(GameFenxi::kChoiceTag0 + c);
        ASSERT_NE(view, nullptr);
        // A bounding box is given in the parent's coordinates, so the point has to be brought
        // there from the screen first.
        const engine::Vec2 local = view->getParent()->convertToNodeSpace(point);
        if (view->getBoundingBox().containsPoint(local)) hit.push_back(c);
      }
      ASSERT_EQ(hit.size(), 1u);
      EXPECT_EQ(hit[0] == training->question().answerIndex(), wanted);
    }
    const int before = training->getRightCount();
    ASSERT_TRUE(answer(question % 3 != 2));
    // The right count does not fall below zero.
    EXPECT_EQ(training->getRightCount(), question % 3 != 2 ? before + 1 : std::max(0, before - 1));
    // Waits out the feedback, or the next round's acceptsAnswer would fail.
    step(0.8);
  }
}

struct BackCase {
  const char* name;
  int answersBefore;  // -1: before the start; otherwise answers, then back during feedback
  bool key;
};

// Leaves by key and by button at different moments, each time from a newly opened training, and
// expects the same result.
TEST_F(AnalysisTraining, BackLeadsToTheTrainingSelectWithCodeOneAndStoresNothing) {
  const BackCase cases[] = {{"key before the start", -1, true},
                            {"button with a question open", 0, false},
                            {"key during the feedback", 1, true},
                            {"button during the feedback", 2, false}};
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFenxi* training = open();
    ASSERT_NE(training, nullptr);
    if (c.answersBefore >= 0) {
      ASSERT_TRUE(start());
    }
    for (int a = 0; a < c.answersBefore; ++a) {
      // Stepping before each answer, not after it, ends the previous feedback but leaves the last
      // one showing when back is pressed.
      step(0.8);
      ASSERT_TRUE(answer(true));
    }
    // Drops the events of opening and answering, so what follows comes from leaving alone.
    trace().clear();
    if (c.key) {
      keyBack();
    } else {
      ASSERT_TRUE(tap(104));
    }
    step(1);
    EXPECT_EQ(layerName(), "LevelLayer");
    std::vector<int> codes;
    for (const auto& event : traceOf("host")) {
      if (event.value("method", "") == "info") codes.push_back(event["args"][0]);
    }
    // The order counts as well: 1 has to be reported before 1002, with no other info code around
    // them.
    EXPECT_EQ(codes, (std::vector<int>{1, 1002}));
    EXPECT_TRUE(traceOf("store").empty()) << "a training left early stores nothing";
    EXPECT_EQ(countLoggedPopups(), 0);
  }
}

}  // namespace
