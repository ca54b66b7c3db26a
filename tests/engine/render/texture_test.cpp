/*
 * Builds textures straight from byte vectors and checks what they keep: the pixels, the stated
 * size, the renderer handle with its deleter, and a callback that can make released pixels again.
 * The picture names are labels here and no test opens a file. The last test passes such textures
 * to sprite frames, which take their size and name from them.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_frame.h"

namespace engine {
namespace {

TEST(TextureTest, PixelsMustMatchTheSizeOrAreDropped) {
  struct Case {
    std::string name;
    int w, h;
    size_t bytes;
    size_t kept;
  };
  // 2 x 3 pixels at four bytes each need 24 bytes. 23 and 25 miss that by one on either side, and
  // a wrong count drops all the bytes, not just the surplus, while the stated size stays.
  const Case cases[] = {
      {"exact", 2, 3, 24, 24},
      {"size only", 2, 3, 0, 0},
      {"too short", 2, 3, 23, 0},
      {"too long", 2, 3, 25, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = Texture::create(c.w, c.h, std::vector<uint8_t>(c.bytes, 7), "p.png");
    EXPECT_EQ(t->pixels().size(), c.kept);
    EXPECT_EQ(t->pixelsWide(), c.w);
    EXPECT_EQ(t->contentSize(), Size(2, 3));
    EXPECT_EQ(t->path(), "p.png");
  }
}

TEST(TextureTest, RendererHandleIsDeletedWithTheTextureOrWhenReplaced) {
  std::vector<int> deleted;
  int first = 1, second = 2;
  {
    // The block ends the life of `t`, which runs the second deleter. The integers and `deleted`
    // are declared outside it because the deleters still use them at that moment.
    auto t = Texture::create(1, 1, {});
    t->setRendererHandle(&first, [&](void* h) { deleted.push_back(*static_cast<int*>(h)); });
    t->setRendererHandle(&second, [&](void* h) { deleted.push_back(*static_cast<int*>(h)); });
    EXPECT_EQ(t->rendererHandle(), &second);
    EXPECT_EQ(deleted, std::vector<int>{1});
  }
  EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
}

TEST(TextureTest, ReplacingPixelsBumpsTheGeneration) {
  auto t = Texture::create(1, 1, {0, 0, 0, 0});
  const auto before = t->generation();
  t->replacePixels(2, 1, std::vector<uint8_t>(8, 1));
  EXPECT_GT(t->generation(), before);
  EXPECT_EQ(t->pixelsWide(), 2);
}

TEST(TextureTest, ReleasedPixelsAreMadeAgainOnceWhenAskedFor) {
  auto t = Texture::create(1, 1, {1, 2, 3, 4}, "p.png");
  int made = 0;
  t->releasePixels([&made] {
    ++made;
    return std::vector<uint8_t>{1, 2, 3, 4};
  });
  EXPECT_FALSE(t->hasPixelsReady());
  EXPECT_EQ(made, 0);
  // The first call to pixels() runs the callback and stores its result. The second finds the
  // pixels in hand, so `made` stays at 1.
  EXPECT_EQ(t->pixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(t->pixels().size(), 4u);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(t->hasPixelsReady());

  // New pixels make the old way of making them again moot.
  t->releasePixels([&made] {
    ++made;
    return std::vector<uint8_t>{};
  });
  // Had the pending callback survived, pixels() would come back empty and `made` would reach 2.
  t->replacePixels(1, 1, {5, 6, 7, 8});
  EXPECT_TRUE(t->hasPixelsReady());
  EXPECT_EQ(t->pixels(), (std::vector<uint8_t>{5, 6, 7, 8}));
  EXPECT_EQ(made, 1);
}

TEST(TextureTest, OnlyPixelsInHandAreReleased) {
  // Passed where a release must do nothing, so running it at all fails the test.
  const auto never = [] {
    ADD_FAILURE() << "a texture without pixels in hand released them";
    return std::vector<uint8_t>{};
  };
  auto sizeOnly = Texture::create(2, 2, {});
  sizeOnly->releasePixels(never);
  EXPECT_TRUE(sizeOnly->hasPixelsReady());
  EXPECT_TRUE(sizeOnly->pixels().empty());

  auto deferred = Texture::createDeferred(1, 1, "d.png", [] {
    return std::vector<uint8_t>{9, 9, 9, 9};
  });
  // Nothing has been decoded yet, so the callback given at creation stays in place and supplies
  // the four nines.
  deferred->releasePixels(never);
  EXPECT_EQ(deferred->pixels(), (std::vector<uint8_t>{9, 9, 9, 9}));
}

TEST(SpriteFrameTest, OriginalSizeDefaultsToTheRect) {
  auto t = Texture::create(32, 32, {}, "s.png");
  auto f = SpriteFrame::create("a", t, Rect(1, 2, 10, 12));
  EXPECT_EQ(f->originalSize(), Size(10, 12));
  auto whole = SpriteFrame::createWithTexture(t);
  EXPECT_EQ(whole->rect(), Rect(0, 0, 32, 32));
  EXPECT_EQ(whole->name(), "s.png");
  EXPECT_EQ(SpriteFrame::createWithTexture(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
