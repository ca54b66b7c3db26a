#include "game/core/game_data.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "game/core/encrytion_util.h"
#include "game/core/int_array_text.h"

namespace {

// Holds the instance's one reference. Atomic because the host's
// sound-control call asks for the instance from its own thread.
std::atomic<GameData*> sharedInstance{nullptr};

engine::SettingsStore& store() {
  return engine::SettingsStore::shared();
}

// The keys of the persisted state, in the order Doflush writes them; the
// load reads the same names.
enum StoredKey : std::size_t {
  kCurrRound,
  kIsFirstTime,
  kMaxZimu,
  kCurrZiMu,
  kCoin,
  kTaskFinished,
  kHighScore,
  kLastLoadDate,
  kContinueLoginDay,
  kBackGroundMusic,
  kSound,
  kBscore,
  kStoredKeyCount,
};
constexpr std::array<const char*, kStoredKeyCount> kStoreKeys = {
    "currRound", "isFirstTime",  "maxZimu",          "currZiMu",        "coin",  "taskFinished",
    "highScore", "lastLoadDate", "continueLoginDay", "backGroundMusic", "sound", "bscore",
};

// Read by the load but not part of the state that Doflush writes.
constexpr const char* kScoreListKey = "scoreList";
constexpr const char* kLevelStatusKey = "levelStatus";
constexpr const char* kLevelSubSartsKey = "levelSubSarts";

// A stored text as a log line can show it: printable ASCII as it is, other
// bytes as \xNN, cut after kShownBytes.
std::string shown(std::string_view text) {
  constexpr size_t kShownBytes = 24;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  if (text.size() > kShownBytes) out += "...";
  return out;
}

// The stored score list is read field by field as atoi would; a field that
// is not a number as saveIntArray writes it says so, once.
void logFieldsThatAreNotNumbers(std::string_view text) {
  const std::vector<std::string_view> fields = intArrayFields(text);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (isIntText(fields[i])) continue;
    engine::log("GameData.init.load.bscore field %zu \"%s\" is not a number, read as %i", i + 1,
                shown(fields[i]).c_str(), parseIntLikeAtoi(fields[i]));
  }
}

}  // namespace

GameData* GameData::sharedGameData() {
  engine::log("GameData.sharedGameData. ");
  GameData* instance = sharedInstance.load();
  if (instance) return instance;
  instance = new GameData();
  instance->retain();
  // Shared before the load, so that anything the load calls that asks for
  // the instance gets this one instead of building a second.
  sharedInstance.store(instance);
  instance->init();
  return instance;
}

GameData* GameData::existingGameData() {
  return sharedInstance.load();
}

void GameData::purge() {
  if (GameData* instance = sharedInstance.exchange(nullptr)) instance->release();
}

GameData::~GameData() {
  Doflush();
}

bool GameData::init() {
  initAnimal();
  isFirstTime_ = store().getBool(kStoreKeys[kIsFirstTime], true);
  bscore.fill(0);
  engine::log("GameData.init.isFirstTime=%i ", isFirstTime_ ? 1 : 0);
  if (isFirstTime_) {
    isFirstTime_ = false;
    reset();
    Doflush();
    return true;
  }
  loadLaterRun();
  return true;
}

void GameData::loadLaterRun() {
  engine::log("GameData.init.load.");
  const std::string coinText = store().getString(kStoreKeys[kCoin], "");
  if (coinText.empty()) {
    // The cipher has no meaning for an empty text; a store written by
    // something else keeps the first-run coins instead of reading 0.
    engine::log("GameData.init.load.coin missing, keeping %i", kFirstRunCoin);
    coin_ = kFirstRunCoin;
  } else {
    coin_ = EncrytionUtil::decrytInt(coinText);
    if (!EncrytionUtil::isStoredInt(coinText)) {
      engine::log("GameData.init.load.coin \"%s\" is not a stored number, read as %i",
                  shown(coinText).c_str(), coin_);
    }
  }
  engine::log("GameData.init.load.coin=%i", coin_);
  currRound_ = store().getInt(kStoreKeys[kCurrRound], 0);
  taskFinished_ = store().getInt(kStoreKeys[kTaskFinished], 0);
  highScore_ = store().getInt(kStoreKeys[kHighScore], 0);
  scoreList_ = store().getString(kScoreListKey, "");
  lastLoadDate_ = store().getString(kStoreKeys[kLastLoadDate], "");
  continueLoginDay_ = store().getInt(kStoreKeys[kContinueLoginDay], 0);
  maxZimu = store().getInt(kStoreKeys[kMaxZimu], 0);
  currZiMu = store().getInt(kStoreKeys[kCurrZiMu], 0);
  engine::log("GameData.init.load.2");
  backGroundMusic_.store(store().getBool(kStoreKeys[kBackGroundMusic], false));
  sound_ = store().getBool(kStoreKeys[kSound], false);

  // The scenes index the score list by training number 0 to 3, so it always
  // has four entries: missing ones take the first-run score, extra ones are
  // dropped.
  const std::string bscoreText = store().getString(kStoreKeys[kBscore], "");
  logFieldsThatAreNotNumbers(bscoreText);
  const std::vector<int> stored = getIntArray(bscoreText);
  if (stored.size() != bscore.size()) {
    engine::log("GameData.init.load.bscore had %zu values, using %i", stored.size(), kScoreCount);
  }
  bscore.fill(kFirstRunScore);
  std::copy_n(stored.begin(), std::min(stored.size(), bscore.size()), bscore.begin());
  engine::log("GameData.init.load.3");

  const std::string levelStatus = store().getString(kLevelStatusKey, "");
  engine::log("GameData.init.load.levelStatus=%s", levelStatus.c_str());
  const std::string levelSubSarts = store().getString(kLevelSubSartsKey, "");
  engine::log("GameData.init.load.levelSubSarts=%s", levelSubSarts.c_str());
}

void GameData::reset() {
  maxZimu = 0;
  currZiMu = 0;
  bscore.fill(kFirstRunScore);
  currRound_ = 0;
  coin_ = kFirstRunCoin;
  taskFinished_ = 1;
  highScore_ = 0;
  scoreList_.clear();
  lastLoadDate_.clear();
  continueLoginDay_ = 0;
  backGroundMusic_.store(true);
  sound_ = true;
}

void GameData::Doflush() {
  // One transaction: a kill half way through a flush (the first run's
  // above all) must not leave a state that mixes two flushes.
  engine::SettingsStore::Batch batch(store());
  store().setInt(kStoreKeys[kCurrRound], currRound_);
  store().setBool(kStoreKeys[kIsFirstTime], isFirstTime_);
  store().setInt(kStoreKeys[kMaxZimu], maxZimu);
  store().setInt(kStoreKeys[kCurrZiMu], currZiMu);
  store().setString(kStoreKeys[kCoin], EncrytionUtil::encrytInt(coin_));
  store().setInt(kStoreKeys[kTaskFinished], taskFinished_);
  store().setInt(kStoreKeys[kHighScore], highScore_);
  store().setString(kStoreKeys[kLastLoadDate], lastLoadDate_);
  store().setInt(kStoreKeys[kContinueLoginDay], continueLoginDay_);
  store().setBool(kStoreKeys[kBackGroundMusic], backGroundMusic_.load());
  store().setBool(kStoreKeys[kSound], sound_);
  saveIntArray(bscore.data(), kStoreKeys[kBscore], kScoreCount);
}

std::vector<int> GameData::getIntArray(std::string_view text) {
  return parseIntArrayText(text);
}

bool GameData::saveIntArray(const int* values, const std::string& key, int count) {
  const std::string text =
      formatIntArrayText({values, values ? static_cast<size_t>(std::max(count, 0)) : 0});
  engine::log("saveIntArray(%s =%s)", key.c_str(), text.c_str());
  store().setString(key, text);
  const std::string readBack = store().getString(key, "");
  engine::log("saveIntArray read back %s=%s", key.c_str(), readBack.c_str());
  return true;
}
