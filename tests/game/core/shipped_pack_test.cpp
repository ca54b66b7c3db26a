// The core against the asset pack the game ships: the sheet holds every frame
// the animations name, and the scrambled pictures decode with our offset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/res/animation_cache.h"
#include "engine/res/file_loader.h"
#include "engine/res/image.h"
#include "engine/res/sprite_frame_cache.h"
#include "game/core/core_test_env.h"
#include "game/core/game_data.h"
#include "game/core/item_kinds.h"
#include "game/core/scrambled_assets.h"

namespace {

// Both shared caches are emptied before and after each test, so a frame left by another test
// cannot make a check pass here and the real pack's frames do not leak into later tests.
class ShippedPackTest : public CoreTestEnv {
 protected:
  void SetUp() override {
    CoreTestEnv::SetUp();
    // The environment may name another checkout; the build's own is the default.
    const char* source = std::getenv("TINDROVEL_SOURCE_DIR");
    if (source == nullptr) source = TINDROVEL_TEST_SOURCE_DIR;
    engine::FileLoader::shared().setAssetRoot(std::string(source) + "/resources");
    engine::SpriteFrameCache::shared().removeAll();
    engine::AnimationCache::shared().removeAll();
    installScrambledAssetLoading();
  }
  void TearDown() override {
    // The file loader is shared and outlives the test, so a hook left in place would go on
    // changing what later tests read.
    engine::FileLoader::shared().setReadHook(nullptr);
    engine::SpriteFrameCache::shared().removeAll();
    engine::AnimationCache::shared().removeAll();
    CoreTestEnv::TearDown();
  }
};

TEST_F(ShippedPackTest, SheetHoldsEveryFrameTheAnimationsAndKindsName) {
  // The returned pointer is dropped because the call is made for its effect: nothing else in this
  // test fills the caches that SetUp emptied.
  GameData::sharedGameData();
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
  for (int kind = 0; kind < kItemKindCount; ++kind) {
    const ItemKind& item = kItemKinds[static_cast<size_t>(kind)];
    for (int i = 0; i < item.frameCount; ++i) {
      // The frame numbers of a kind go up in steps of two, so a kind with firstFrame 10 and
      // frameCount 3 would need frames 10, 12 and 14.
      EXPECT_TRUE(frames.findSpriteFrame(itemFrameName(item.firstFrame + 2 * i))) << kind;
    }
  }
  // Nine more frames, 172 to 188 in steps of two, are checked by number rather than through the
  // kinds table.
  for (int n = 172; n <= 188; n += 2) EXPECT_TRUE(frames.findSpriteFrame(itemFrameName(n))) << n;
  // The count is exact, so an added animation fails here just as a lost one does.
  EXPECT_EQ(engine::AnimationCache::shared().size(), 14u);
  EXPECT_EQ(
      engine::AnimationCache::shared().getAnimation(kHappyAnimationName)->frames().front()->name(),
      "ttlhappy01.png");
}

TEST_F(ShippedPackTest, ScrambledPicturesDecodeWithTheBuildsOffset) {
  for (const char* name :
       {"comm/musicOn.qerva", "comm/musicOff.qerva", "comm/exit.qerva", "gmore/dt/bg.qvjpg"}) {
    engine::Image image;
    EXPECT_TRUE(image.initWithImageFile(name)) << name;
    // A decode that reports success but leaves an empty picture still fails.
    EXPECT_GT(image.width(), 0) << name;
  }
}

}  // namespace
