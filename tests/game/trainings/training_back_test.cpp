// Leaving a training by the back key or the back button, at every phase of
// it: the training select screen comes back through a backward page turn,
// the host is told with code 1, and nothing is stored (no score, no round
// in the history).
#include <string>
#include <vector>

#include "counting_fixture.h"
#include "engine/store/settings_store.h"

namespace {

class TrainingBack : public CountingTest {
 public:
  bool waitForTheStart() { return true; }
  bool driveTheCage() { return startAndStep(1.0); }
  bool stopAtTheBarn() { return startAndStep(2.6); }
  bool reachAnswering() { return start() && stepUntilAnswerable(); }
  bool reachFeedback() {
    return reachAnswering() && tapAnswer(counting()->getBarnCount()) &&
           counting()->isAnswerLocked();
  }
  bool pressBackKey() {
    keyBack();
    return true;
  }
  bool tapBackButton() { return tap(104); }

 private:
  bool startAndStep(double seconds) {
    if (!start()) return false;
    step(seconds);
    return true;
  }
};

/// A moment of the training, or a way out of it: false when it cannot be done.
struct BackStep {
  const char* name;
  bool (TrainingBack::*run)();
};

constexpr BackStep kPhases[] = {
    {"during the spoken tip", &TrainingBack::waitForTheStart},
    {"while the cage drives", &TrainingBack::driveTheCage},
    {"while the cage stands at the barn", &TrainingBack::stopAtTheBarn},
    {"while the answer buttons show", &TrainingBack::reachAnswering},
    {"during the feedback", &TrainingBack::reachFeedback},
};

constexpr BackStep kWaysBack[] = {
    {"the back key", &TrainingBack::pressBackKey},
    {"the back button", &TrainingBack::tapBackButton},
};

TEST_F(TrainingBack, LeadsToTheTrainingSelectAtEveryPhaseWithCodeOneAndStoresNothing) {
  for (const BackStep& way : kWaysBack) {
    for (const BackStep& phase : kPhases) {
      SCOPED_TRACE(testing::Message() << way.name << " " << phase.name);
      ASSERT_NE(open(), nullptr);
      ASSERT_TRUE((this->*phase.run)());
      const std::string scoresBefore = store().getString("bscore", "");
      const size_t roundsBefore = store().history().size();
      const size_t storesBefore = traceOf("store").size();
      const size_t scenesBefore = traceOf("scene").size();
      const size_t adsBefore = adCodes().size();

      ASSERT_TRUE((this->*way.run)());
      step(1.0);

      // Code 1 from the training, then the select screen's own 1002.
      const auto codes = adCodes();
      ASSERT_EQ(codes.size(), adsBefore + 2);
      EXPECT_EQ(codes[adsBefore], 1);
      EXPECT_EQ(codes[adsBefore + 1], 1002);
      const auto scenes = traceOf("scene");
      ASSERT_EQ(scenes.size(), scenesBefore + 1);
      EXPECT_EQ(scenes.back()["op"], "replace");
      EXPECT_EQ(scenes.back()["transition"], "page-turn-backward");
      EXPECT_FLOAT_EQ(scenes.back()["duration"].get<float>(), 0.8f);
      EXPECT_EQ(layerName(), "LevelLayer");
      EXPECT_EQ(traceOf("store").size(), storesBefore) << "a training left early stores nothing";
      EXPECT_EQ(store().getString("bscore", ""), scoresBefore);
      EXPECT_EQ(store().history().size(), roundsBefore) << "nor is the round kept";
      EXPECT_EQ(countLoggedPopups(), 0);
    }
  }
}

}  // namespace
