// The game's persisted state (score list, music and sound switches, coins and
// a few progress values), loaded once from the settings store and written
// back as a whole by Doflush. The class also carries the helpers that every
// scene shares: layout centring, the pulse effect, the host requests, the
// music button and the registration of the shared animations.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace engine {
class Node;
class Button;
}  // namespace engine

class GameData : public engine::Ref {
 public:
  /// Entries of the score list, one per training number (0 to 3).
  static constexpr int kScoreCount = 4;
  /// What every score-list entry holds after the first run.
  static constexpr int kFirstRunScore = 10;
  static constexpr int kFirstRunCoin = 100;

  /// The one instance, created and loaded on the first call (main thread).
  /// Every call logs "GameData.sharedGameData. ".
  static GameData* sharedGameData();
  /// The instance if it exists, else nullptr; creates nothing, logs nothing.
  /// Safe from any thread (the host's sound-control call uses it).
  static GameData* existingGameData();
  /// Releases the instance (its destructor flushes the state). The running
  /// game never calls it; tests do between cases.
  static void purge();

  // Public fields, read and written directly by the scenes.
  int maxZimu = 0;
  int currZiMu = 0;
  /// The latest score of each training, by training number.
  std::array<int, kScoreCount> bscore{};

  /// Puts every field except isFirstTime to its first-run value; no store write.
  void reset();
  /// Writes the whole state to the settings store, one write per key, all in
  /// one store batch: a flush is on disk whole or not at all.
  void Doflush();

  /// Parses the integer-array text form (",5,,7," gives {5, 7}), any length.
  std::vector<int> getIntArray(std::string_view text);
  /// Writes the first `count` values under `key` in the integer-array text
  /// form, logs it and the store's read-back; returns true.
  bool saveIntArray(const int* values, const std::string& key, int count);

  /// Registers the shared sprite sheet and the 14 looping animations.
  void initAnimal();

  /// Shifts `node` by (visible width - 960) * factor: with 0.5 a layout drawn
  /// 960 units wide is centred on any screen. `node` is not kept.
  void AddNodeX(engine::Node* node, float factor);
  /// Starts an endless pulse: scale to s * factor and back to s, 0.9 s each,
  /// where s is the node's horizontal scale. The node owns the action.
  void DoScale(engine::Node* node, float factor);
  /// Passes an advertising code (1001, 1002, 1) to the host.
  static void showAd(int code);
  /// Hands the player's wish to leave to the host; ends the engine when the
  /// host cannot take it.
  static void ExitGame();
  /// The music button's two pictures, plain files of the asset store.
  static constexpr const char* kMusicOnPicture = "comm/musicOn.qerva";
  static constexpr const char* kMusicOffPicture = "comm/musicOff.qerva";
  /// Shows the music switch on `musicButton` and starts or stops `musicPath`
  /// to match; with `toggle` it first flips the switch and flushes.
  /// `musicButton` may be null (then only the music follows the switch).
  static void refreshMusicSts(bool toggle, engine::Button* musicButton,
                              const std::string& musicPath);

  virtual ~GameData();
  virtual int getCurrround() { return currRound_; }
  virtual void setCurrround(int v) { currRound_ = v; }
  virtual bool getIsFirstTime() { return isFirstTime_; }
  virtual void setIsFirstTime(bool v) { isFirstTime_ = v; }
  virtual int getCoin() { return coin_; }
  virtual void setCoin(int v) { coin_ = v; }
  virtual int getTaskFinished() { return taskFinished_; }
  virtual void setTaskFinished(int v) { taskFinished_ = v; }
  virtual int getHighScore() { return highScore_; }
  virtual void setHighScore(int v) { highScore_ = v; }
  virtual std::string getScoreList() { return scoreList_; }
  virtual void setScoreList(std::string v) { scoreList_ = std::move(v); }
  virtual std::string getLastLoadDate() { return lastLoadDate_; }
  virtual void setLastLoadDate(std::string v) { lastLoadDate_ = std::move(v); }
  virtual int getContinueLoginDay() { return continueLoginDay_; }
  virtual void setContinueLoginDay(int v) { continueLoginDay_ = v; }
  /// The music switch may be read from the host's thread, hence atomic.
  virtual bool getBackGroundMusic() { return backGroundMusic_.load(); }
  virtual void setBackGroundMusic(bool v) { backGroundMusic_.store(v); }
  virtual bool getSound() { return sound_; }
  virtual void setSound(bool v) { sound_ = v; }

 protected:
  GameData() = default;

 private:
  /// The one-time load; returns true.
  bool init();
  void loadLaterRun();

  int currRound_ = 0;
  bool isFirstTime_ = true;
  int coin_ = kFirstRunCoin;
  int taskFinished_ = 0;
  int highScore_ = 0;
  std::string scoreList_;
  std::string lastLoadDate_;
  int continueLoginDay_ = 0;
  std::atomic<bool> backGroundMusic_{false};
  bool sound_ = false;
};
