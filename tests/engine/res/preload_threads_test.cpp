// Preloading a screen's pictures on several threads: files are read, the
// read hook unscrambles them and PNG pictures are decoded on the machine's
// cores, JPEG and the textures on the calling thread. Run under
// ThreadSanitizer with the "threads" label.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/res/file_loader.h"
#include "engine/res/game_like_pictures.h"
#include "engine/res/image.h"
#include "engine/res/picture_bytes.h"
#include "engine/res/res_test_support.h"
#include "engine/res/texture_cache.h"

namespace engine {
namespace {

using engine::testing::jpegBytes;
using engine::testing::LogCapture;
using engine::testing::pngBytes;
using engine::testing::scrambled;
using engine::testing::TempDir;

class PreloadThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileLoader::shared().setAssetRoot(assets_.path());
    engine::testing::installGameLikePictureRules();
  }
  void TearDown() override {
    TextureCache::shared().removeAll();
    FileLoader::shared().setReadHook(nullptr);
    Image::setForcedFormatRule(nullptr);
    FileLoader::shared().setAssetRoot("");
  }

  TempDir assets_;
  LogCapture log_;
};

TEST_F(PreloadThreadsTest, ManyPicturesOfEveryKindDecodeOnTheCoresAsOneByOne) {
  // More pictures than cores, so that every thread takes several.
  const size_t count = 4 * std::max(2u, std::thread::hardware_concurrency());
  std::vector<std::string> good;
  std::vector<std::string> bad;
  for (size_t i = 0; i < count; ++i) {
    const int w = 3 + static_cast<int>(i * 7 % 61);
    const int h = 2 + static_cast<int>(i * 5 % 37);
    const std::string stem = "pics/p" + std::to_string(i);
    switch (i % 6) {
      case 0:
      case 1:
        good.push_back(assets_.write(stem + ".png", pngBytes(w, h)));
        break;
      case 2:
        good.push_back(assets_.write(stem + ".qerva", scrambled(pngBytes(w, h))));
        break;
      case 3:
        good.push_back(assets_.write(stem + ".jpg", jpegBytes(w, h)));
        break;
      case 4:
        good.push_back(assets_.write(stem + ".qvjpg", scrambled(jpegBytes(w, h))));
        break;
      default: {
        std::vector<std::uint8_t> cut = pngBytes(w, h);
        cut.resize(cut.size() / 2);
        bad.push_back(assets_.write(stem + ".png", cut));
        break;
      }
    }
  }
  bad.push_back(assets_.file("pics/missing.png"));
  bad.push_back(assets_.write("pics/jpeg-forced-to-png.qerva", scrambled(jpegBytes(8, 8))));
  std::vector<std::string> asked;
  for (size_t i = 0; i < good.size(); ++i) {
    asked.push_back(good[i]);
    if (i < bad.size()) asked.push_back(bad[i]);
  }
  asked.push_back(good.front());  // asked twice, decoded once

  TextureCache::shared().preloadImages(asked);
  EXPECT_TRUE(log_.lines().empty()) << "failures are left to the ordinary load";
  EXPECT_EQ(TextureCache::shared().size(), good.size());
  for (const std::string& path : bad) {
    EXPECT_EQ(TextureCache::shared().getTextureForKey(path), nullptr) << path;
  }
  for (const std::string& path : good) {
    SCOPED_TRACE(path);
    RefPtr<Texture> texture = TextureCache::shared().getTextureForKey(path);
    ASSERT_TRUE(texture);
    Image plain;
    ASSERT_TRUE(plain.initWithImageFile(path));
    EXPECT_EQ(texture->pixelsWide(), plain.width());
    EXPECT_EQ(texture->pixelsHigh(), plain.height());
    EXPECT_EQ(texture->pixels(), plain.pixels());
  }
}

TEST_F(PreloadThreadsTest, PicturesDecodedAheadAreCachedWhenTheNextLoadAsks) {
  const std::string png = assets_.write("pics/ahead.png", pngBytes(30, 20));
  const std::string scrambledPng = assets_.write("pics/ahead.qerva", scrambled(pngBytes(9, 4)));
  const std::string jpeg = assets_.write("pics/ahead.jpg", jpegBytes(16, 8));
  std::vector<std::uint8_t> cut = pngBytes(12, 12);
  cut.resize(cut.size() / 2);
  const std::string damaged = assets_.write("pics/damaged.png", cut);
  TextureCache& cache = TextureCache::shared();
  cache.decodeAhead({"pics/ahead.png", "pics/ahead.qerva", "pics/ahead.jpg", "pics/damaged.png",
                     "pics/missing.png"});
  EXPECT_EQ(cache.size(), 0u) << "nothing is cached before a load asks";

  // The first load takes in what was decoded: both PNG pictures, not the
  // JPEG (decoded on this thread when asked) nor the failures.
  RefPtr<Texture> first = cache.addImage("pics/ahead.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_TRUE(cache.getTextureForKey(scrambledPng));
  EXPECT_FALSE(cache.getTextureForKey(jpeg));
  for (const std::string& path : {png, scrambledPng}) {
    Image plain;
    ASSERT_TRUE(plain.initWithImageFile(path));
    EXPECT_EQ(cache.getTextureForKey(path)->pixels(), plain.pixels()) << path;
  }
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_EQ(cache.addImage("pics/damaged.png"), nullptr);
  EXPECT_EQ(log_.countContaining("pics/damaged.png"), 1u) << "the ordinary load says why";
}

TEST_F(PreloadThreadsTest, ADecodingAheadIsDroppedOrWaitedForAndNeverOutlivesItsCache) {
  for (int i = 0; i < 8; ++i) {
    assets_.write("pics/p" + std::to_string(i) + ".png", pngBytes(40 + i, 30));
  }
  const std::vector<std::string> names = {"pics/p0.png", "pics/p1.png", "pics/p2.png",
                                          "pics/p3.png", "pics/p4.png", "pics/p5.png",
                                          "pics/p6.png", "pics/p7.png"};
  {
    // A cache of its own, destroyed while its decoding may still run.
    TextureCache own;
    own.decodeAhead(names);
  }
  TextureCache& cache = TextureCache::shared();
  cache.decodeAhead(names);
  cache.removeAll();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_TRUE(cache.addImage("pics/p0.png"));
  EXPECT_EQ(cache.size(), 1u) << "removeAll dropped what was decoded ahead";

  // A picture the file loader finds elsewhere by the time it is asked for
  // is not the one decoded ahead.
  cache.removeAll();
  cache.decodeAhead({"pics/p1.png"});
  TempDir other;
  other.write("pics/p1.png", pngBytes(5, 5));
  FileLoader::shared().setAssetRoot(other.path());
  RefPtr<Texture> moved = cache.addImage("pics/p1.png");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->pixelsWide(), 5);
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace engine
