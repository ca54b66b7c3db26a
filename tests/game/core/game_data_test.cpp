/*
 * Checks the game state against the settings store over its whole life: first run, later start,
 * change in memory, flush and purge. Most tests write the store through restartWith, build the
 * state with sharedGameData(), then compare its values, the captured log lines or the stored
 * entries. The state is shared by the process and loads only when it is built, so a test that
 * wants a fresh load must purge first. Setters change memory alone; Doflush and the purge carry
 * the values to the store.
 */
#include "game/core/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "game/core/core_test_env.h"
#include "game/core/encrytion_util.h"

namespace {

using Type = engine::SettingsStore::Type;

engine::SettingsStore& store() {
  return engine::SettingsStore::shared();
}

// Keyed by name, so that tests can look up an entry whatever order the store lists them in.
std::map<std::string, engine::SettingsStore::Entry> storedEntries() {
  std::map<std::string, engine::SettingsStore::Entry> out;
  for (auto& entry : store().entries()) out.emplace(entry.key, entry);
  return out;
}

class GameDataTest : public CoreTestEnv {
 protected:
  // Ends this process's state without letting its flush touch the store, so
  // that the next sharedGameData() reads exactly what the test wrote.
  void restartWith(const std::function<void()>& writeStore) {
    // The purge has to come first: its flush writes the old state's values, which would otherwise
    // overwrite what writeStore puts there.
    GameData::purge();
    writeStore();
    // Drops the lines of the earlier state, so that log checks see the coming load alone.
    clearCaptured();
  }
  // A later run's store as the first run leaves it.
  void firstRunThenRestart(const std::function<void()>& edit = [] {}) {
    // Building the state writes the full set of first-run keys, so `edit` needs to set only the
    // ones a test cares about.
    GameData::sharedGameData();
    restartWith(edit);
  }
};

// Types are compared as well as values, since the coin is stored as enciphered text and not as an
// integer.
TEST_F(GameDataTest, FirstRunWritesEveryKeyOfTheFirstRunColumn) {
  GameData::sharedGameData();
  struct Row {
    const char* key;
    Type type;
    std::string value;
  };
  const Row rows[] = {
      {"isFirstTime", Type::Bool, "false"}, {"coin", Type::Text, EncrytionUtil::encrytInt(100)},
      {"currRound", Type::Int, "0"},        {"taskFinished", Type::Int, "1"},
      {"highScore", Type::Int, "0"},        {"lastLoadDate", Type::Text, ""},
      {"continueLoginDay", Type::Int, "0"}, {"maxZimu", Type::Int, "0"},
      {"currZiMu", Type::Int, "0"},         {"backGroundMusic", Type::Bool, "true"},
      {"sound", Type::Bool, "true"},        {"bscore", Type::Text, "10,10,10,10"},
  };
  const auto entries = storedEntries();
  for (const Row& row : rows) {
    const auto it = entries.find(row.key);
    ASSERT_NE(it, entries.end()) << row.key;
    EXPECT_EQ(it->second.type, row.type) << row.key;
    EXPECT_EQ(it->second.value, row.value) << row.key;
  }
  for (const char* key : {"scoreList", "levelStatus", "levelSubSarts"}) {
    EXPECT_EQ(entries.count(key), 0u) << key;
  }
  // With every row found above, equal counts mean that the first run wrote no further key.
  EXPECT_EQ(entries.size(), std::size(rows));
}

TEST_F(GameDataTest, FirstRunLogsItsFlagAndLeavesTheFirstRunValues) {
  GameData* data = GameData::sharedGameData();
  EXPECT_TRUE(logged("GameData.init.isFirstTime=1 "));
  EXPECT_FALSE(logged("GameData.init.load."));
  EXPECT_TRUE(logged("saveIntArray(bscore =10,10,10,10)"));
  // The log line shows the flag as it was read, 1; by the time the state is handed out the first
  // run has cleared it.
  EXPECT_FALSE(data->getIsFirstTime());
  EXPECT_EQ(data->getCoin(), 100);
  EXPECT_EQ(data->getTaskFinished(), 1);
  EXPECT_TRUE(data->getBackGroundMusic());
  EXPECT_TRUE(data->getSound());
  EXPECT_EQ(data->bscore, (std::array<int, 4>{10, 10, 10, 10}));
}

TEST_F(GameDataTest, StoredTrueFirstTimeFlagTakesTheFirstRunPathAgain) {
  store().setBool("isFirstTime", true);
  store().setInt("highScore", 55);
  GameData::sharedGameData();
  EXPECT_TRUE(logged("GameData.init.isFirstTime=1 "));
  // The stored 55 is gone because the first-run path flushes its starting values over whatever the
  // store held.
  EXPECT_EQ(store().getInt("highScore", -1), 0);
}

// Nearly all the values differ from those of a first run, so a key that is not loaded shows up as
// a mismatch.
TEST_F(GameDataTest, SecondStartLoadsEveryStoredValue) {
  firstRunThenRestart([] {
    store().setBool("backGroundMusic", false);
    store().setBool("sound", true);
    store().setString("bscore", "3,6,9,12");
    store().setString("coin", EncrytionUtil::encrytInt(250));
    store().setInt("currRound", 4);
    store().setInt("taskFinished", 7);
    store().setInt("highScore", 99);
    store().setString("scoreList", "kept");
    store().setString("lastLoadDate", "20261223");
    store().setInt("continueLoginDay", 3);
    store().setInt("maxZimu", 11);
    store().setInt("currZiMu", 12);
  });
  GameData* data = GameData::sharedGameData();
  EXPECT_FALSE(data->getBackGroundMusic());
  EXPECT_TRUE(data->getSound());
  EXPECT_EQ(data->bscore, (std::array<int, 4>{3, 6, 9, 12}));
  EXPECT_EQ(data->getCoin(), 250);
  EXPECT_EQ(data->getCurrround(), 4);
  EXPECT_EQ(data->getTaskFinished(), 7);
  EXPECT_EQ(data->getHighScore(), 99);
  EXPECT_EQ(data->getScoreList(), "kept");
  EXPECT_EQ(data->getLastLoadDate(), "20261223");
  EXPECT_EQ(data->getContinueLoginDay(), 3);
  EXPECT_EQ(data->maxZimu, 11);
  EXPECT_EQ(data->currZiMu, 12);
  EXPECT_FALSE(data->getIsFirstTime());
}

TEST_F(GameDataTest, SecondStartLogsTheLoadStepsInOrder) {
  firstRunThenRestart([] {
    store().setString("levelStatus", "ls");
    store().setString("levelSubSarts", "sub");
  });
  GameData::sharedGameData();
  const std::vector<std::string> expected = {
      "GameData.sharedGameData. ",
      "GameData.init.isFirstTime=0 ",
      "GameData.init.load.",
      "GameData.init.load.coin=100",
      "GameData.init.load.2",
      "GameData.init.load.3",
      "GameData.init.load.levelStatus=ls",
      "GameData.init.load.levelSubSarts=sub",
  };
  std::vector<std::string> seen;
  // Other lines are skipped but repeats are kept, so a step that is missing, doubled or out of
  // order fails the comparison.
  for (const std::string& line : logLines()) {
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) seen.push_back(line);
  }
  EXPECT_EQ(seen, expected);
}

// A missing key does not fall back to the first-run value: music reads false and taskFinished 0,
// where a first run sets true and 1.
TEST_F(GameDataTest, MissingKeysOnALaterRunReadAsTheirDefaults) {
  restartWith([] { store().setBool("isFirstTime", false); });
  GameData* data = GameData::sharedGameData();
  EXPECT_FALSE(data->getBackGroundMusic());
  EXPECT_FALSE(data->getSound());
  EXPECT_EQ(data->getTaskFinished(), 0);
  EXPECT_EQ(data->getLastLoadDate(), "");
}

TEST_F(GameDataTest, MissingOrEmptyCoinOnALaterRunKeepsOneHundredAndSaysSo) {
  // The missing case must run first. The purge at the start of the second round flushes a coin
  // into the store, so from then on the key exists and can only be made empty.
  for (bool writeEmpty : {false, true}) {
    restartWith([writeEmpty] {
      store().setBool("isFirstTime", false);
      if (writeEmpty) store().setString("coin", "");
    });
    EXPECT_EQ(GameData::sharedGameData()->getCoin(), 100) << writeEmpty;
    EXPECT_TRUE(logged("GameData.init.load.coin missing, keeping 100")) << writeEmpty;
    EXPECT_TRUE(logged("GameData.init.load.coin=100")) << writeEmpty;
  }
}

// Empty fields are skipped, missing scores are filled with 10 and extra ones dropped: ",7,,8,"
// gives 7 and 8, then 10 and 10.
TEST_F(GameDataTest, StoredScoreListAlwaysBecomesFourEntries) {
  struct Case {
    std::string stored;
    std::array<int, 4> scores;
  };
  const Case cases[] = {
      {"1,2,3,4", {1, 2, 3, 4}},     {"5", {5, 10, 10, 10}},     {"", {10, 10, 10, 10}},
      {"1,2,3,4,5,6", {1, 2, 3, 4}}, {",7,,8,", {7, 8, 10, 10}}, {"-3,0", {-3, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    restartWith([&c] {
      store().setBool("isFirstTime", false);
      store().setString("bscore", c.stored);
    });
    EXPECT_EQ(GameData::sharedGameData()->bscore, c.scores) << c.stored;
  }
}

// Values that are not what the game writes are read as before (atoi's
// reading), and each says so in one line.
TEST_F(GameDataTest, StoredValuesThatDoNotDecodeAreReadAsBeforeAndSaySoOnce) {
  struct Case {
    std::string coin;
    std::string bscore;
    int coinRead;
    std::array<int, 4> scores;
    std::vector<std::string> lines;
  };
  const std::string coin7 = EncrytionUtil::encrytInt(7);
  // Stored characters lie in 0x40-0x5F: all shown as they are but the backslash.
  std::string coin7Shown;
  // A stored digit can turn into a backslash, as '7' ^ 'k' is 0x37 ^ 0x6B = 0x5C, and the log
  // writes that one as \x5c.
  for (char c : coin7) coin7Shown += c == '\\' ? std::string("\\x5c") : std::string(1, c);
  // Fields are numbered from 1 in the messages. " 6" is reported although it reads as 6, because
  // the game writes no blanks; 99999999999 is held at the largest int, and the absent fourth score
  // in that case becomes 10 without a message.
  const Case cases[] = {
      {coin7, "1,2,3,4", 7, {1, 2, 3, 4}, {}},
      {"100",
       "1,2,3,4",
       0,
       {1, 2, 3, 4},
       {"GameData.init.load.coin \"100\" is not a stored number, read as 0"}},
      // "7" and two more bytes: deciphers to 7 and then other characters.
      {coin7 + "ZZ",
       "1,2,3,4",
       7,
       {1, 2, 3, 4},
       {"GameData.init.load.coin \"" + coin7Shown + "ZZ\" is not a stored number, read as 7"}},
      {coin7,
       "12abc,x,5, 6",
       7,
       {12, 0, 5, 6},
       {"GameData.init.load.bscore field 1 \"12abc\" is not a number, read as 12",
        "GameData.init.load.bscore field 2 \"x\" is not a number, read as 0",
        "GameData.init.load.bscore field 4 \" 6\" is not a number, read as 6"}},
      {coin7,
       "9,\x01\\,99999999999",
       7,
       {9, 0, 2147483647, 10},
       {"GameData.init.load.bscore field 2 \"\\x01\\x5c\" is not a number, read as 0",
        "GameData.init.load.bscore field 3 \"99999999999\" is not a number, read as "
        "2147483647"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coin + " / " + c.bscore);
    restartWith([&c] {
      store().setBool("isFirstTime", false);
      store().setString("coin", c.coin);
      store().setString("bscore", c.bscore);
    });
    GameData* data = GameData::sharedGameData();
    EXPECT_EQ(data->getCoin(), c.coinRead);
    EXPECT_EQ(data->bscore, c.scores);
    std::vector<std::string> said;
    for (const std::string& line : logLines()) {
      // The fragment matches both wordings, "is not a stored number" and "is not a number".
      // Comparing the full list then also proves that well-formed values log nothing.
      if (line.find("is not a") != std::string::npos) said.push_back(line);
    }
    EXPECT_EQ(said, c.lines);
  }
}

TEST_F(GameDataTest, DoflushWritesEveryKeyInItsOrder) {
  GameData* data = GameData::sharedGameData();
  // The first run has already flushed once; without this its store events would precede the ones
  // under test.
  clearCaptured();
  data->Doflush();
  std::vector<std::string> keys;
  for (const auto& event : eventsOf("store")) keys.push_back(event.value("key", ""));
  const std::vector<std::string> expected = {
      "currRound", "isFirstTime",  "maxZimu",          "currZiMu",        "coin",  "taskFinished",
      "highScore", "lastLoadDate", "continueLoginDay", "backGroundMusic", "sound", "bscore"};
  EXPECT_EQ(keys, expected);
}

TEST_F(GameDataTest, ScoreStoredForATrainingIsFlushedAsText) {
  GameData* data = GameData::sharedGameData();
  data->bscore[2] = 27;
  data->Doflush();
  EXPECT_EQ(store().getString("bscore", ""), "10,10,27,10");
}

// The store is read before and after the flush, so the test shows both that the setters leave it
// alone and that Doflush brings it up to date.
TEST_F(GameDataTest, ChangesWithoutDoflushAreNotWritten) {
  GameData* data = GameData::sharedGameData();
  data->setHighScore(400);
  data->setCoin(7);
  EXPECT_EQ(store().getInt("highScore", -1), 0);
  EXPECT_EQ(store().getString("coin", ""), EncrytionUtil::encrytInt(100));
  data->Doflush();
  EXPECT_EQ(store().getInt("highScore", -1), 400);
  EXPECT_EQ(EncrytionUtil::decrytInt(store().getString("coin", "")), 7);
}

// Doflush leaves this key out, so even a value changed in memory never replaces the stored text.
TEST_F(GameDataTest, ScoreListWrittenByOthersSurvivesEveryFlush) {
  store().setString("scoreList", "1;2;3");
  GameData* data = GameData::sharedGameData();
  data->setScoreList("changed in memory");
  data->Doflush();
  data->Doflush();
  EXPECT_EQ(store().getString("scoreList", ""), "1;2;3");
}

// saveIntArray writes at once, without a Doflush, and takes the element count as its last
// argument.
TEST_F(GameDataTest, SaveIntArrayWritesTheTextFormAndLogsTheReadBack) {
  GameData* data = GameData::sharedGameData();
  const int values[] = {-3, 0};
  EXPECT_TRUE(data->saveIntArray(values, "pair", 2));
  EXPECT_EQ(store().getString("pair", ""), "-3,0");
  EXPECT_TRUE(logged("saveIntArray(pair =-3,0)"));
  EXPECT_TRUE(logged("saveIntArray read back pair=-3,0"));
}

// Unlike the loading of bscore, nothing is padded to four entries here; empty fields are skipped
// and "12abc" reads as 12.
TEST_F(GameDataTest, GetIntArrayGivesAsManyValuesAsTheTextHolds) {
  GameData* data = GameData::sharedGameData();
  EXPECT_EQ(data->getIntArray("4,,5"), (std::vector<int>{4, 5}));
  EXPECT_EQ(data->getIntArray("12abc,7"), (std::vector<int>{12, 7}));
}

TEST_F(GameDataTest, ResetRestoresFirstRunValuesButNotTheFlagAndWritesNothing) {
  GameData* data = GameData::sharedGameData();
  data->setHighScore(5);
  data->setBackGroundMusic(false);
  data->bscore[0] = 1;
  // The first run left the flag false, so it is set to true here to show that reset() does not
  // touch it.
  data->setIsFirstTime(true);
  // Clears the events of the first run's flush, so that any store event left afterwards would come
  // from reset().
  clearCaptured();
  data->reset();
  EXPECT_TRUE(eventsOf("store").empty());
  EXPECT_EQ(data->getHighScore(), 0);
  EXPECT_TRUE(data->getBackGroundMusic());
  EXPECT_EQ(data->bscore[0], 10);
  EXPECT_TRUE(data->getIsFirstTime());
}

// The second call returns the same object: the call itself is logged twice, but the line from the
// initial load appears once.
TEST_F(GameDataTest, SharedGameDataLoadsOnceButLogsEveryCall) {
  GameData* first = GameData::sharedGameData();
  GameData* second = GameData::sharedGameData();
  EXPECT_EQ(first, second);
  EXPECT_EQ(countLogged("GameData.sharedGameData. "), 2);
  EXPECT_EQ(countLogged("GameData.init.isFirstTime=1 "), 1);
}

TEST_F(GameDataTest, PurgeFlushesTheStateBeforeReleasingIt) {
  GameData::sharedGameData()->setHighScore(31);
  GameData::purge();
  // existingGameData() only looks; sharedGameData() would build a new state here and hide whether
  // the old one was released.
  EXPECT_EQ(GameData::existingGameData(), nullptr);
  EXPECT_EQ(store().getInt("highScore", -1), 31);
}

}  // namespace
