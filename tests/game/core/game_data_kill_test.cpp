// The game state against SIGKILL at moments nobody chose: a child process
// flushes one generation of the state after the other (scores, music and
// sound switches, coins, progress), and the parent kills it after a random
// delay drawn from a fixed seed, over and over. After every kill the store
// must open and hold one whole generation: every key the value of the same
// flush, never a mix, and never an older one than before the kill. The icon
// cache gets the same treatment: a file under its final name is always one
// whole download.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "game/core/core_test_env.h"
#include "game/core/game_data.h"
#include "game/promotion/dt_model.h"

namespace {

namespace fs = std::filesystem;

engine::SettingsStore& store() {
  return engine::SettingsStore::shared();
}

// Every value a flush writes, as a function of its generation, so that any
// key read back tells which flush wrote it.
void applyGeneration(GameData& data, int generation) {
  data.bscore = {generation, generation + 1, generation + 2, generation + 3};
  data.maxZimu = generation % 26;
  data.currZiMu = (generation + 1) % 26;
  data.setCoin(100 + generation);
  data.setHighScore(generation);
  data.setTaskFinished(generation % 7);
  data.setCurrround(generation % 4);
  data.setContinueLoginDay(generation % 30);
  data.setLastLoadDate("2026" + std::to_string(generation));
  data.setBackGroundMusic(generation % 2 == 0);
  data.setSound(generation % 3 == 0);
}

// Empty when `data` holds generation `generation` whole, else what differs.
std::string mismatch(GameData& data, int generation) {
  std::string out;
  auto expect = [&](bool same, const char* what) {
    if (!same) out += std::string(what) + " ";
  };
  const std::array<int, GameData::kScoreCount> scores{generation, generation + 1, generation + 2,
                                                      generation + 3};
  expect(data.bscore == scores, "bscore");
  expect(data.maxZimu == generation % 26, "maxZimu");
  expect(data.currZiMu == (generation + 1) % 26, "currZiMu");
  expect(data.getCoin() == 100 + generation, "coin");
  expect(data.getTaskFinished() == generation % 7, "taskFinished");
  expect(data.getCurrround() == generation % 4, "currRound");
  expect(data.getContinueLoginDay() == generation % 30, "continueLoginDay");
  expect(data.getLastLoadDate() == "2026" + std::to_string(generation), "lastLoadDate");
  expect(data.getBackGroundMusic() == (generation % 2 == 0), "backGroundMusic");
  expect(data.getSound() == (generation % 3 == 0), "sound");
  return out;
}

class GameDataKillTest : public CoreTestEnv {
 protected:
  // Generation 0 on disk before the first kill.
  void SetUp() override {
    CoreTestEnv::SetUp();
    storeFile_ = store().path();
    GameData* data = GameData::sharedGameData();
    applyGeneration(*data, 0);
    data->Doflush();
    GameData::purge();
    store().close();
  }

  // A child that flushes generation after generation from the stored one;
  // the loop is bounded so that a missed kill cannot leave it running.
  pid_t startFlushingChild() {
    const pid_t child = fork();
    if (child == 0) {
      if (!store().open(storeFile_)) _exit(2);
      GameData* data = GameData::sharedGameData();
      for (int generation = data->getHighScore() + 1, n = 0; n < 200000; ++generation, ++n) {
        applyGeneration(*data, generation);
        data->Doflush();
      }
      _exit(0);
    }
    return child;
  }

  std::string storeFile_;
};

TEST_F(GameDataKillTest, EverySigkillLeavesOneWholeGeneration) {
  constexpr int kKills = 200;
  std::mt19937 random(20261223);  // fixed: the same delays on every run
  std::uniform_int_distribution<long> delayMicros(0, 40000);
  int generation = 0;
  int advanced = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = startFlushingChild();
    ASSERT_GT(child, 0);
    const long micros = delayMicros(random);
    const timespec delay{0, micros * 1000};
    nanosleep(&delay, nullptr);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << " came after the child ended";

    ASSERT_TRUE(store().open(storeFile_)) << "kill " << kill;
    GameData* data = GameData::sharedGameData();
    const int stored = data->getHighScore();
    EXPECT_GE(stored, generation) << "kill " << kill << " lost a flush that was on disk";
    EXPECT_EQ(mismatch(*data, stored), "")
        << "kill " << kill << " after " << micros << " us left a mix in generation " << stored;
    if (stored > generation) ++advanced;
    generation = stored;
    GameData::purge();
    store().close();
    ASSERT_FALSE(fs::exists(storeFile_ + ".broken-1")) << "kill " << kill;
  }
  // Kills that all landed before the first flush would have checked little.
  EXPECT_GT(advanced, kKills / 10);
  std::printf("%d kills, %d after new flushes, last generation %d\n", kKills, advanced, generation);
  for (const std::string& line : logLines()) EXPECT_EQ(line.find("damaged"), std::string::npos);
}

// The download of generation `generation`: its size and every byte tell
// which one it is.
std::vector<char> iconBytes(int generation) {
  return std::vector<char>(20000 + generation % 97, static_cast<char>('a' + generation % 26));
}

bool isWholeDownload(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  if (bytes.size() < 20000 || bytes.size() >= 20000 + 97) return false;
  // Size and fill together name one generation modulo 97 * 26.
  const int byLength = static_cast<int>(bytes.size() - 20000);
  int generation = byLength;
  while (generation % 26 != bytes[0] - 'a' && generation < 97 * 26) generation += 97;
  return bytes == iconBytes(generation);
}

TEST_F(GameDataKillTest, EverySigkillLeavesOnlyWholeIconsInTheCache) {
  constexpr int kKills = 200;
  constexpr const char* kAddresses[] = {"http://127.0.0.1/a.png", "http://127.0.0.1/b.jpg",
                                        "http://127.0.0.1/c.png"};
  std::mt19937 random(20261224);
  std::uniform_int_distribution<long> delayMicros(0, 20000);
  int filesChecked = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int generation = 0; generation < 100000; ++generation) {
        DtModel::saveImage(iconBytes(generation), kAddresses[generation % 3]);
      }
      _exit(0);
    }
    const timespec delay{0, delayMicros(random) * 1000};
    nanosleep(&delay, nullptr);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << " came after the child ended";
    for (const char* address : kAddresses) {
      const std::string path = DtModel::getImagePath(address);
      if (!fs::exists(path)) continue;
      ++filesChecked;
      EXPECT_TRUE(isWholeDownload(path)) << "kill " << kill << " cut " << path;
    }
  }
  EXPECT_GT(filesChecked, kKills);
  std::printf("%d kills, %d cache files checked\n", kKills, filesChecked);
}

}  // namespace
