// The home menu and profiles: with one profile (or only folders that are not
// profiles) the menu is exactly as before and the store sees nothing new;
// with more than one it shows the current child's animal in a corner, and a
// tap picks the next animal, kept in that child's own store.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/node_query.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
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

TEST_F(HomeWithTwoProfiles, ShowsTheChildsAnimalAndATapPicksTheNextOneForThatChildOnly) {
  ASSERT_EQ(ProfileBook::shared().names(), (std::vector<std::string>{"", "ben"}));
  ASSERT_NE(find(HomeLayer::kProfileBadgeTag), nullptr);
  const int before = ProfileBook::shared().animal();
  ASSERT_TRUE(tap(HomeLayer::kProfileBadgeTag));
  const int after = ProfileBook::shared().animal();
  EXPECT_EQ(after, (before + 1) % 10);
  EXPECT_EQ(store().getInt(ProfileBook::kAnimalKey, -1), after);
  EXPECT_EQ(layerName(), "HomeLayer") << "the tap leads nowhere";
  EXPECT_FALSE(fs::exists(dataDir() + "/profiles/ben/settings.sqlite"))
      << "ben's folder is not touched";

  ASSERT_TRUE(restart());
  step(1);
  EXPECT_EQ(ProfileBook::shared().animal(), after);
}

}  // namespace
