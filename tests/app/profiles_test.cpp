// Two children on one computer: each profile's game keeps its scores and its
// history in its own folder, never in the other's, and the export reads only
// the profile it is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/boot.h"
#include "app/history_export.h"
#include "app/profile_folder.h"
#include "app/runner/temp_folder.h"
#include "engine/store/settings_store.h"
#include "game/core/game_data.h"
#include "game/core/round_history.h"
#include "game/screens.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Profiles : public testing::Test {
 protected:
  static constexpr std::int64_t kEpoch = 1798070400;

  void TearDown() override { shutdownGame(ShutdownMode::NextBoot); }

  // Boots the game for `profile`, plays one round's end with `score` in
  // training `training` (none when negative), and ends it.
  void play(const std::string& profile, int training, int score) {
    BootOptions boot;
    boot.dataDir = profileFolder(data_.path(), profile);
    fs::create_directories(boot.dataDir);
    boot.clockEpoch = kEpoch;
    boot.audioDriver = "dummy";
    ASSERT_TRUE(bootGame(boot));
    if (training >= 0) {
      ASSERT_TRUE(openScreen(Screen::ResultPopup, {}, {training, score, score / 3, 60}));
    }
    shutdownGame(ShutdownMode::NextBoot);
  }

  // The store of `profile` as it is on disk, every key and record.
  std::string stored(const std::string& profile) {
    engine::SettingsStore store;
    EXPECT_TRUE(store.open(profileFolder(data_.path(), profile) + "/settings.sqlite"));
    std::string out;
    for (const auto& entry : store.entries()) out += entry.key + "=" + entry.value + "\n";
    for (const std::string& record : store.history()) out += "history " + record + "\n";
    return out;
  }

  TempFolder data_{"tindrovel-profiles-"};
};

TEST_F(Profiles, TwoChildrenNeverShareAKeyOrARound) {
  play("anna", 2, 27);
  play("ben", 3, 36);
  play("ben", 3, 12);
  play("", -1, 0);  // the game without a profile, as before

  const std::string anna = stored("anna");
  const std::string ben = stored("ben");
  EXPECT_NE(anna.find("bscore=10,10,27,10\n"), std::string::npos) << anna;
  EXPECT_NE(ben.find("bscore=10,10,10,12\n"), std::string::npos) << ben;
  EXPECT_EQ(anna.find(",3,"), std::string::npos) << "none of ben's rounds: " << anna;
  EXPECT_NE(stored("").find("bscore=10,10,10,10\n"), std::string::npos);
  EXPECT_EQ(stored("").find("history"), std::string::npos);

  const std::string annaCsv = data_.path() + "/anna.csv";
  const std::string benCsv = data_.path() + "/ben.csv";
  ASSERT_EQ(exportHistory(profileFolder(data_.path(), "anna"), annaCsv), 0);
  ASSERT_EQ(exportHistory(profileFolder(data_.path(), "ben"), benCsv), 0);
  // The clock stands at the boot's epoch: no frame ran.
  const std::string at = localIsoTime(kEpoch);
  EXPECT_EQ(readFile(annaCsv),
            "time,training,right_answers,score,seconds\r\n" + at + ",arithmetic,9,27,60\r\n");
  EXPECT_EQ(readFile(benCsv), "time,training,right_answers,score,seconds\r\n" + at +
                                  ",counting,12,36,60\r\n" + at + ",counting,4,12,60\r\n");
}

TEST_F(Profiles, AnExportOfAFolderWithoutAStoreIsTheHeaderAloneAndCreatesNothing) {
  const std::string missing = profileFolder(data_.path(), "nobody");
  const std::string csv = data_.path() + "/nobody.csv";
  ASSERT_EQ(exportHistory(missing, csv), 0);
  EXPECT_EQ(readFile(csv), "time,training,right_answers,score,seconds\r\n");
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(exportHistory(missing, data_.path() + "/no/such/folder.csv"), 1);
}

}  // namespace
}  // namespace app
