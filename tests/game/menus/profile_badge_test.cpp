// The home menu and profiles: with one profile (or only folders that are not
// profiles) the menu is exactly as before and the store sees nothing new;
// with more than one it shows the current child's animal in a corner, and a
// tap opens a picker: the next animal (kept in that child's own store) or
// another child's profile, played from then on with that child's own store.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_folder_lock.h"
#include "app/runner/node_query.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "game/core/game_data.h"
#include "game/core/profile_book.h"
#include "game/menus/home_layer.h"
#include "menu_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every node of the running scene as "type tag x y scale visible", in tree order.
void collect(engine::Node* node, std::vector<std::string>* out) {
  out->push_back(std::string(node->typeName()) + " " + std::to_string(node->getTag()) + " " +
                 std::to_string(node->getPosition().x) + " " +
                 std::to_string(node->getPosition().y) + " " + std::to_string(node->getScaleX()) +
                 " " + node->pictureName() + (node->isVisible() ? " shown" : " hidden"));
  for (const auto& child : node->getChildren()) collect(child.get(), out);
}

using HomeWithOneProfile = MenuTest;

TEST_F(HomeWithOneProfile, IsExactlyAsBeforeAndFoldersThatAreNotProfilesChangeNothing) {
  EXPECT_EQ(find(HomeLayer::kProfileBadgeTag), nullptr);
  EXPECT_FALSE(ProfileBook::shared().hasSeveral());
  // Both pictures at the same moment of a boot, the select button's pulse too.
  ASSERT_TRUE(restart());
  step(1);
  std::vector<std::string> plain;
  collect(scene(), &plain);

  // A stray file and folders whose names no profile can have.
  fs::create_directories(dataDir() + "/profiles/not a profile");
  fs::create_directories(dataDir() + "/profiles/..hidden");
  std::ofstream(dataDir() + "/profiles/notes.txt") << "x";
  ASSERT_TRUE(restart());
  step(1);
  std::vector<std::string> again;
  collect(scene(), &again);
  EXPECT_EQ(again, plain);
  EXPECT_EQ(find(HomeLayer::kProfileBadgeTag), nullptr);
  EXPECT_EQ(store().getInt(ProfileBook::kAnimalKey, -1), -1) << "nothing new is stored";
}

class HomeWithTwoProfiles : public MenuTest {
 protected:
  void configure(app::BootOptions& options) override {
    fs::create_directories(options.dataDir + "/profiles/ben");
  }
};

TEST_F(HomeWithTwoProfiles, ShowsTheChildsAnimalAndThePickerChangesItForThatChildOnly) {
  ASSERT_EQ(ProfileBook::shared().names(), (std::vector<std::string>{"", "ben"}));
  ASSERT_NE(find(HomeLayer::kProfileBadgeTag), nullptr);
  const int before = ProfileBook::shared().animal();
  ASSERT_TRUE(tap(HomeLayer::kProfileBadgeTag));
  ASSERT_NE(find(HomeLayer::kPickerTag), nullptr);
  ASSERT_TRUE(tap(HomeLayer::kNextAnimalTag));
  const int after = ProfileBook::shared().animal();
  EXPECT_EQ(after, (before + 1) % 10);
  EXPECT_EQ(store().getInt(ProfileBook::kAnimalKey, -1), after);
  ASSERT_TRUE(tap(HomeLayer::kClosePickerTag));
  EXPECT_EQ(find(HomeLayer::kPickerTag), nullptr);
  EXPECT_EQ(layerName(), "HomeLayer");
  EXPECT_FALSE(fs::exists(dataDir() + "/profiles/ben/settings.sqlite"))
      << "ben's folder is not touched";

  ASSERT_TRUE(restart());
  step(1);
  EXPECT_EQ(ProfileBook::shared().animal(), after);
}

TEST_F(HomeWithTwoProfiles, AChildPicksTheirOwnProfileAndPlaysWithTheirOwnStore) {
  GameData::sharedGameData()->bscore[3] = 33;
  GameData::sharedGameData()->Doflush();
  ASSERT_TRUE(tap(HomeLayer::kProfileBadgeTag));
  ASSERT_TRUE(tap(HomeLayer::kFirstPickTag + 1));
  step(1);
  EXPECT_EQ(layerName(), "HomeLayer");
  EXPECT_EQ(ProfileBook::shared().current(), "ben");
  EXPECT_EQ(store().path(), dataDir() + "/profiles/ben/settings.sqlite");
  EXPECT_EQ(GameData::sharedGameData()->bscore, (std::array<int, 4>{10, 10, 10, 10}))
      << "ben starts as on a first run";
  GameData::sharedGameData()->bscore[0] = 21;
  GameData::sharedGameData()->Doflush();

  // Back to the main profile: its own score, untouched by ben's.
  ASSERT_TRUE(tap(HomeLayer::kProfileBadgeTag));
  ASSERT_TRUE(tap(HomeLayer::kFirstPickTag));
  step(1);
  EXPECT_EQ(ProfileBook::shared().current(), "");
  EXPECT_EQ(store().path(), dataDir() + "/settings.sqlite");
  EXPECT_EQ(GameData::sharedGameData()->bscore, (std::array<int, 4>{10, 10, 10, 33}));
  engine::SettingsStore ben;
  ASSERT_TRUE(ben.open(dataDir() + "/profiles/ben/settings.sqlite"));
  EXPECT_EQ(ben.getString("bscore", ""), "21,10,10,10");
}

TEST_F(HomeWithTwoProfiles, AProfileAnotherGamePlaysCannotBePicked) {
  app::DataFolderLock other;
  ASSERT_EQ(other.acquire(dataDir() + "/profiles/ben"), app::DataFolderLock::State::Held);
  ASSERT_TRUE(tap(HomeLayer::kProfileBadgeTag));
  ASSERT_TRUE(tap(HomeLayer::kFirstPickTag + 1));
  step(1);
  EXPECT_EQ(ProfileBook::shared().current(), "");
  EXPECT_EQ(store().path(), dataDir() + "/settings.sqlite");
  EXPECT_TRUE(logged("HomeLayer: cannot play profile ben: another game plays this profile"));
  EXPECT_NE(find(HomeLayer::kPickerTag), nullptr) << "the picker stays";
}

}  // namespace
