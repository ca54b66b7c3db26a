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
