/*
 * Checks the item kind table against literal names and frame numbers. Kinds 0 to 9 are animals
 * with animations, and the kinds after them are still pictures.
 */
#include "game/core/item_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ItemKindsTest, AnimalAnimationsEndWhereTheTableSays) {
  struct Case {
    int kind;
    const char* name;
    int lastFrame;
  };
  const Case cases[] = {
      {0, "sheep", 284}, {1, "xiniu", 303},    {2, "utan", 338}, {3, "hipo", 359},
      {4, "panda", 378}, {5, "zebra", 407},    {6, "pig", 430},  {7, "giraffe", 457},
      {8, "lion", 480},  {9, "kangaroo", 505},
  };
  for (const Case& c : cases) {
    const ItemKind& kind = kItemKinds[static_cast<size_t>(c.kind)];
    // Frame numbers go up by two. The sheep starts at 268 and ends at 284, so it has (284 - 268) /
    // 2 + 1 = 9 frames.
    EXPECT_EQ(kind.firstFrame + 2 * (kind.frameCount - 1), c.lastFrame) << c.name;
    EXPECT_STREQ(kAnimationNames[c.kind], c.name);
  }
}

TEST(ItemKindsTest, StillPicturesAreSingleFramesFrom508To516) {
  for (int kind = kAnimalKindCount; kind < kItemKindCount; ++kind) {
    EXPECT_EQ(kItemKinds[static_cast<size_t>(kind)].frameCount, 1);
    // Kind 10 gives image508.png and kind 14 gives image516.png.
    EXPECT_EQ(itemKindPictureName(kind), "image" + std::to_string(508 + 2 * (kind - 10)) + ".png");
  }
}

TEST(ItemKindsTest, NameSlotsAfterTheAnimalsHoldTheEyeAnimations) {
  EXPECT_STREQ(kAnimationNames[10], "ani_eye_name1");
  EXPECT_STREQ(kAnimationNames[11], "ani_eye_name2");
  EXPECT_STREQ(kAnimationNames[12], "ani_eye_name3");
  // Each name has a fixed slot of 50 bytes, which leaves 49 characters before the ending zero.
  EXPECT_EQ(sizeof kAnimationNames[0], 50u);
  EXPECT_STREQ(kHappyAnimationName, "ani_ss_name");
}

TEST(ItemKindsTest, PictureOfAKindIsItsFirstFrame) {
  EXPECT_EQ(itemKindPictureName(0), "image268.png");
  EXPECT_EQ(itemKindPictureName(9), "image483.png");
  // An index outside the table on either side gives an empty name.
  EXPECT_EQ(itemKindPictureName(-1), "");
  EXPECT_EQ(itemKindPictureName(15), "");
}

}  // namespace
