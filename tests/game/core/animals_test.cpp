/*
 * Checks the animations that loading the game state puts into the shared animation cache. The
 * fixture empties the caches and writes a made-up sheet, then GameData::sharedGameData() does the
 * loading. The length of each animation depends on random draws, so the tests seed the C library's
 * generator first and either repeat the same draws or check the limits. Seeding must come before
 * the load, and a second load needs the old state purged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/res/animation_cache.h"
#include "engine/res/sprite_frame_cache.h"
#include "game/core/core_test_env.h"
#include "game/core/game_data.h"
#include "game/core/item_kinds.h"
#include "game/core/tiny_png.h"

namespace {

// A sheet holding every frame that the animations name, all on one pixel.
std::string trainSheetPlist() {
  // Yields 345 numbered frames, image172 to image516, and 15 happy frames. They can share one
  // pixel because the tests compare names and counts, not picture content.
  std::string frames;
  auto add = [&frames](const std::string& name) {
    frames += "<key>" + name + "</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
  };
  for (int n = 172; n <= 516; ++n) add("image" + std::to_string(n) + ".png");
  // Numbers below 10 are padded to two digits: ttlhappy09.png is followed by ttlhappy10.png.
  for (int n = 1; n <= 15; ++n)
    add((n < 10 ? "ttlhappy0" : "ttlhappy") + std::to_string(n) + ".png");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key>"
         "<dict>" +
         frames + "</dict></dict></plist>";
}

class AnimalsTest : public CoreTestEnv {
 protected:
  void SetUp() override {
    CoreTestEnv::SetUp();
    engine::SpriteFrameCache::shared().removeAll();
    engine::AnimationCache::shared().removeAll();
    writeAsset(kTrainSheetPlist, trainSheetPlist());
    writeAsset(kTrainSheetTexture, kTinyPng);
  }
  void TearDown() override {
    engine::SpriteFrameCache::shared().removeAll();
    engine::AnimationCache::shared().removeAll();
    CoreTestEnv::TearDown();
  }

  // The extras the load must draw after srand48(seed), in the order
  // animals 0 to 9, eyes 1 to 3, the happy figure.
  static std::vector<int> expectedExtras(long seed) {
    // The generator is global, so this call both resets it and uses up fourteen draws. A caller
    // has to seed again before the load, or the load would continue the sequence instead of
    // repeating it.
    srand48(seed);
    std::vector<int> extras;
    // The remainders give 10 to 24 extras for an animal, 0 to 29 for an eye and 30 to 49 for the
    // happy figure. One more or one less draw during the load would shift all values after it.
    for (int k = 0; k < 10; ++k) extras.push_back(10 + static_cast<int>(std::labs(lrand48()) % 15));
    for (int e = 0; e < 3; ++e) extras.push_back(static_cast<int>(std::labs(lrand48()) % 30));
    extras.push_back(30 + static_cast<int>(std::labs(lrand48()) % 20));
    return extras;
  }

  static engine::RefPtr<engine::Animation> animation(const std::string& name) {
    return engine::AnimationCache::shared().getAnimation(name);
  }
};

TEST_F(AnimalsTest, LoadRegistersExactlyFourteenEndlessAnimations) {
  GameData::sharedGameData();
  // Fourteen is ten animals, three eyes and the happy figure.
  EXPECT_EQ(engine::AnimationCache::shared().size(), 14u);
  for (int slot = 0; slot < kAnimationNameCount; ++slot) {
    auto anim = animation(kAnimationNames[slot]);
    ASSERT_TRUE(anim) << kAnimationNames[slot];
    // 4294967295 is the largest unsigned 32-bit value and stands for endless repetition.
    EXPECT_EQ(anim->getLoops(), 4294967295u);
  }
  ASSERT_TRUE(animation(kHappyAnimationName));
  EXPECT_EQ(animation(kHappyAnimationName)->getLoops(), 4294967295u);
}

TEST_F(AnimalsTest, EveryAnimationRestsOnItsLastFrameForTheDrawnExtraCopies) {
  const long seed = 20261223;
  const std::vector<int> extras = expectedExtras(seed);
  srand48(seed);
  GameData::sharedGameData();

  struct Expect {
    std::string name;
    int frames;       // distinct frames
    int firstNumber;  // frame numbers step by 2 (animals, eyes)
    float delay;
  };
  std::vector<Expect> expects;
  // The entries are added in the order of the draws, so extras[i] belongs to expects[i] and the
  // happy figure is left with extras[13].
  for (int k = 0; k < 10; ++k) {
    const ItemKind& kind = kItemKinds[static_cast<size_t>(k)];
    expects.push_back({kAnimationNames[k], kind.frameCount, kind.firstFrame, 0.2f});
  }
  for (int e = 10; e < 13; ++e) expects.push_back({kAnimationNames[e], 9, 172, 0.1f});
  for (size_t i = 0; i < expects.size(); ++i) {
    const Expect& x = expects[i];
    auto anim = animation(x.name);
    ASSERT_TRUE(anim) << x.name;
    const auto& frames = anim->frames();
    // All frames but the last appear once, then the last appears extras + 1 times. An eye with 9
    // frames and 4 extras has 8 + 4 + 1 = 13 entries, numbered 172, 174 up to 188 and then 188
    // four more times.
    ASSERT_EQ(frames.size(), static_cast<size_t>(x.frames - 1 + extras[i] + 1)) << x.name;
    EXPECT_FLOAT_EQ(anim->delay(), x.delay) << x.name;
    for (int f = 0; f < x.frames; ++f) {
      EXPECT_EQ(frames[static_cast<size_t>(f)]->name(),
                "image" + std::to_string(x.firstNumber + 2 * f) + ".png")
          << x.name << " frame " << f;
    }
    // Starts just after the first showing of the last frame and compares the pointers, so the
    // copies must be the same frame object. With 0 extras the loop does not run.
    for (size_t f = static_cast<size_t>(x.frames); f < frames.size(); ++f) {
      EXPECT_EQ(frames[f], frames.back()) << x.name;
    }
  }

  auto happy = animation(kHappyAnimationName);
  ASSERT_TRUE(happy);
  ASSERT_EQ(happy->frames().size(), static_cast<size_t>(14 + extras[13] + 1));
  EXPECT_EQ(happy->frames().front()->name(), "ttlhappy01.png");
  EXPECT_EQ(happy->frames()[9]->name(), "ttlhappy10.png");
  EXPECT_EQ(happy->frames().back()->name(), "ttlhappy15.png");
}

TEST_F(AnimalsTest, ExtrasStayWithinTheirRangesForManySeeds) {
  for (long seed : {1L, 2L, 99L, 123456L, 987654321L}) {
    // Both must go before the next round: while the state exists, asking for it would not load
    // again, and the lengths of the previous seed would remain.
    engine::AnimationCache::shared().removeAll();
    GameData::purge();
    srand48(seed);
    GameData::sharedGameData();
    const size_t utan = animation("utan")->frames().size();
    // The limits are the smallest and largest extras plus the one regular showing of the last
    // frame: 10 + 1 and 24 + 1 here, 30 + 1 and 49 + 1 for the happy figure, 0 + 1 and 29 + 1 for
    // the eye.
    EXPECT_GE(utan, 16u + 11u);
    EXPECT_LE(utan, 16u + 25u);
    const size_t happy = animation(kHappyAnimationName)->frames().size();
    EXPECT_GE(happy, 14u + 31u);
    EXPECT_LE(happy, 14u + 50u);
    const size_t eye = animation("ani_eye_name2")->frames().size();
    EXPECT_GE(eye, 8u + 1u);
    EXPECT_LE(eye, 8u + 30u);
  }
}

TEST_F(AnimalsTest, StillPicturesHaveNoAnimationButAFrame) {
  GameData::sharedGameData();
  // Kinds from kAnimalKindCount upwards are shown as one still frame, so its name has to be found
  // in the loaded sheet.
  for (int kind = kAnimalKindCount; kind < kItemKindCount; ++kind) {
    EXPECT_TRUE(engine::SpriteFrameCache::shared().findSpriteFrame(itemKindPictureName(kind)))
        << kind;
  }
  EXPECT_EQ(engine::AnimationCache::shared().size(), 14u);
}

TEST_F(AnimalsTest, MissingSheetStillLoadsTheStateWithEmptyAnimations) {
  // SetUp has already written the sheet, so it is taken away before the first load. The state
  // still gets its start values and all fourteen names are registered, but code that plays an
  // animation has to cope with an empty frame list.
  std::filesystem::remove(assets_ / kTrainSheetPlist);
  GameData* data = GameData::sharedGameData();
  EXPECT_EQ(data->bscore[0], 10);
  EXPECT_EQ(engine::AnimationCache::shared().size(), 14u);
  EXPECT_TRUE(animation("sheep")->frames().empty());
}

}  // namespace
