// The game state's flushes against a process killed half way: a child
// process boots the game state and flushes, and is ended at one kill point of
// SQLite's file work (every write, truncate, sync and delete, just before and
// just after it), one child per kill point until a child runs to its end.
// After every kill the store must hold exactly the state of before the flush
// in flight or of after it: never some keys of each. The result popup's
// flush carries the round's history record: never one without the other.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/store/settings_store.h"
#include "game/core/core_test_env.h"
#include "game/core/game_data.h"
#include "game/core/round_history.h"
#include "support/sqlite_kill_points.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kKilledAtStep;

engine::SettingsStore& store() {
  return engine::SettingsStore::shared();
}

// The whole store as one text, so that a mismatch shows every key.
std::string storedState() {
  std::string out;
  for (const auto& entry : store().entries()) {
    out +=
        entry.key + ":" + std::to_string(static_cast<int>(entry.type)) + ":" + entry.value + "\n";
  }
  for (const std::string& record : store().history()) out += "history:" + record + "\n";
  return out;
}

using Edit = std::function<void(GameData&)>;

struct CrashCase {
  const char* name;
  // False: the store starts as a first run leaves it; true: there is none.
  bool firstBoot;
  // After the boot, each edit is made and followed by one Doflush, both in
  // one batch as the result popup makes them.
  std::vector<Edit> flushes;
};

// What the popup does to the state before its flush: the score and the round.
Edit popupRound(int training, int score) {
  return [=](GameData& d) {
    d.bscore[static_cast<size_t>(training)] = score;
    appendRoundRecord(store(), training, score / 3, score, 60);
  };
}

// One flush as the popup makes it.
void flush(GameData& data, const Edit& edit) {
  engine::SettingsStore::Batch batch(store());
  edit(data);
  data.Doflush();
}

const CrashCase kCases[] = {
    {"FirstBoot", true, {}},
    {"FirstBootThenMusicOff",
     true,
     {[](GameData&) {}, [](GameData& d) { d.setBackGroundMusic(false); }}},
    {"ScoreAfterATraining", false, {[](GameData& d) { d.bscore[2] = 27; }}},
    {"MusicButtonFlushesBeforeAndAfter",
     false,
     {[](GameData&) {}, [](GameData& d) { d.setBackGroundMusic(!d.getBackGroundMusic()); }}},
    {"ResultPopupScoreThenMusicButton",
     false,
     {[](GameData& d) { d.bscore[1] = 15; }, [](GameData&) {},
      [](GameData& d) { d.setBackGroundMusic(false); }}},
    {"EveryValueChanged", false, {[](GameData& d) {
       d.maxZimu = 5;
       d.currZiMu = 6;
       d.bscore = {30, 21, 27, 12};
       d.setCurrround(2);
       d.setCoin(250);
       d.setTaskFinished(4);
       d.setHighScore(99);
       d.setLastLoadDate("20261223");
       d.setContinueLoginDay(3);
       d.setBackGroundMusic(false);
       d.setSound(false);
     }}},
    {"TwoTrainingsInARow",
     false,
     {[](GameData& d) { d.bscore[3] = 36; }, [](GameData& d) { d.bscore[0] = 0; }}},
    {"ResultPopupScoreWithItsRound", false, {popupRound(2, 27)}},
    {"TwoRoundsThenMusicButton",
     false,
     {popupRound(3, 36), popupRound(3, 12), [](GameData& d) { d.setBackGroundMusic(false); }}},
};

void PrintTo(const CrashCase& crashCase, std::ostream* out) {
  *out << crashCase.name;
}

class GameDataCrashTest : public CoreTestEnv, public ::testing::WithParamInterface<CrashCase> {
 protected:
  void SetUp() override {
    CoreTestEnv::SetUp();
    // The parent's states and the children's rounds carry the same time.
    engine::setWallClockSource([] { return std::int64_t{1798058253}; });
    storeFile_ = store().path();
    template_ = (dir_ / "first-run.sqlite").string();
    // The state a first run leaves, taken from the game itself.
    GameData::sharedGameData();
    GameData::purge();
    store().close();
    fs::copy_file(storeFile_, template_);
  }

  void TearDown() override {
    engine::setWallClockSource({});
    CoreTestEnv::TearDown();
  }

  // The data folder as the case starts from, and its store opened.
  void resetStore() {
    store().close();
    const fs::path folder = fs::path(storeFile_).parent_path();
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (!GetParam().firstBoot) fs::copy_file(template_, storeFile_);
  }

  // What the store may hold: before any flush, then after each one.
  std::vector<std::string> statesInOrder() {
    resetStore();
    std::vector<std::string> states;
    store().open(storeFile_);
    states.push_back(storedState());
    GameData* data = GameData::sharedGameData();
    if (GetParam().firstBoot) states.push_back(storedState());
    for (const Edit& edit : GetParam().flushes) {
      flush(*data, edit);
      states.push_back(storedState());
    }
    GameData::purge();  // flushes the last state once more: no change
    store().close();
    return states;
  }

  // Runs the case in a child ended at `point`; its exit status.
  int runChildUntil(int point) {
    resetStore();
    store().close();
    const pid_t child = fork();
    if (child == 0) {
      testing_support::armSqliteKillPoint(point);
      if (!store().open(storeFile_)) _exit(2);
      GameData* data = GameData::sharedGameData();
      for (const Edit& edit : GetParam().flushes) flush(*data, edit);
      // The end of the process: the store's last close folds its journal
      // into the database, and a kill then must lose nothing either.
      store().close();
      _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string storeFile_;
  std::string template_;
};

TEST_P(GameDataCrashTest, EveryKillLeavesTheStateOfBeforeOrAfterAFlush) {
  const std::vector<std::string> states = statesInOrder();
  ASSERT_NE(states.front(), states.back()) << "the case should change the store";
  int kills = 0;
  for (int point = 0;; ++point) {
    const int status = runChildUntil(point);
    if (status == 0) break;
    ASSERT_EQ(status, kKilledAtStep) << "kill point " << point;
    ++kills;
    ASSERT_TRUE(store().open(storeFile_)) << "kill point " << point;
    const std::string state = storedState();
    EXPECT_NE(std::find(states.begin(), states.end(), state), states.end())
        << "kill point " << point << " left a state of no flush:\n"
        << state;
    store().close();
    ASSERT_FALSE(fs::exists(storeFile_ + ".broken-1")) << "kill point " << point;
  }
  // With no kill point reached the check above would have checked nothing.
  EXPECT_GT(kills, 0);
  std::printf("%s: %d kills\n", GetParam().name, kills);
  for (const std::string& line : logLines()) EXPECT_EQ(line.find("damaged"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Flushes, GameDataCrashTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CrashCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
