/*
 * Checks the way from file bytes to RGBA pixels: the loader reads and unscrambles, a format is
 * forced or detected, the header states the size, and the decoder runs if that size is acceptable.
 * Some tests hand bytes straight to the image, others go through the shared loader with asset
 * names. The read hook and the forced-format rule are global, so a test that installs them depends
 * on the teardown to clear them.
 */
#include "engine/res/image.h"

#include <gtest/gtest.h>

#include "engine/res/file_loader.h"
#include "engine/res/game_like_pictures.h"
#include "engine/res/picture_bytes.h"
#include "engine/res/picture_header.h"
#include "engine/res/res_test_support.h"

namespace engine {
namespace {

using engine::testing::jpegBytes;
using engine::testing::LogCapture;
using engine::testing::pngBytes;
using engine::testing::scrambled;
using engine::testing::TempDir;

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override { FileLoader::shared().setAssetRoot(assets_.path()); }
  // Clears the global hook and rule even for tests that never set them. A leftover rule would
  // force formats by file name in later tests.
  void TearDown() override {
    FileLoader::shared().setReadHook(nullptr);
    Image::setForcedFormatRule(nullptr);
    FileLoader::shared().setAssetRoot("");
  }
  void installGameLikeRules() { engine::testing::installGameLikePictureRules(); }

  TempDir assets_;
  LogCapture log_;
};

TEST_F(ImageTest, PngDecodesToTheSameRgbaPixels) {
  const auto png = pngBytes(4, 3);
  Image image;
  ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
  ASSERT_EQ(image.width(), 4);
  ASSERT_EQ(image.height(), 3);
  ASSERT_EQ(image.pixels().size(), 4u * 3 * 4);
  const auto pixel = [&](int x, int y, int channel) {
    // Four bytes per pixel, row after row: pixel (2, 1) of this picture, 4 wide, starts at (1 * 4
    // + 2) * 4 = 24.
    return image.pixels()[(y * 4 + x) * 4 + channel];
  };
  EXPECT_EQ(pixel(2, 1, 0), 32);
  EXPECT_EQ(pixel(2, 1, 1), 16);
  EXPECT_EQ(pixel(2, 1, 2), 200);
  EXPECT_EQ(pixel(2, 1, 3), 253);
  // Green is 16 in row 1 and 32 in row 2, so it tells the rows apart. In a picture flipped upside
  // down, row 2 would hold the values of row 0.
  EXPECT_EQ(pixel(0, 2, 1), 32) << "rows run from the top";
}

TEST_F(ImageTest, FormatIsDetectedOrForced) {
  const auto png = pngBytes(5, 2);
  const auto jpeg = jpegBytes(5, 2);
  // The rows refer to the byte vectors above and do not copy them, so those must outlive the
  // table. The last two rows show that a forced format is not corrected by detection.
  struct Case {
    const char* why;
    const std::vector<std::uint8_t>& bytes;
    ImageFormat forced;
    bool decodes;
  } cases[] = {
      {"png detected", png, ImageFormat::Auto, true},
      {"jpeg detected", jpeg, ImageFormat::Auto, true},
      {"png forced", png, ImageFormat::Png, true},
      {"jpeg forced", jpeg, ImageFormat::Jpeg, true},
      {"jpeg bytes forced to png", jpeg, ImageFormat::Png, false},
      {"png bytes forced to jpeg", png, ImageFormat::Jpeg, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Image image;
    EXPECT_EQ(image.initWithImageData(c.bytes.data(), c.bytes.size(), c.forced), c.decodes);
    EXPECT_EQ(image.empty(), !c.decodes);
    if (c.decodes) {
      EXPECT_EQ(image.width(), 5);
      EXPECT_EQ(image.height(), 2);
    }
  }
}

TEST_F(ImageTest, DamagedOrForeignBytesFailWithALogLine) {
  const auto png = pngBytes(16, 16);
  const std::vector<std::uint8_t> halfPng(png.begin(), png.begin() + png.size() / 2);
  const std::vector<std::uint8_t> signatureOnly(png.begin(), png.begin() + 8);
  std::vector<std::uint8_t> flipped = png;
  // A PNG's signature and IHDR chunk fill the first 33 bytes. Starting at 40 leaves them whole, so
  // the size can still be read and the damage lies in the later chunks.
  for (size_t i = 40; i < flipped.size(); i += 7) flipped[i] ^= 0x5a;
  const std::vector<std::uint8_t> bmp = {'B', 'M', 60, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  const std::vector<std::uint8_t>* cases[] = {&halfPng, &signatureOnly, &flipped, &bmp, &text};
  for (const auto* bytes : cases) {
    SCOPED_TRACE(bytes->size());
    const size_t before = log_.lines().size();
    Image image;
    EXPECT_FALSE(image.initWithImageData(bytes->data(), bytes->size()));
    EXPECT_TRUE(image.empty());
    // A failed decode must leave no half-filled image: no pixels and no width, even where the
    // header could be read.
    EXPECT_EQ(image.width(), 0);
    EXPECT_GE(log_.lines().size(), before + 1);
  }
  Image image;
  EXPECT_FALSE(image.initWithImageData(nullptr, 0));
}

// Overwrites `bytes` bytes at `at`, highest byte first, as PNG and JPEG store numbers. For 100000
// in four bytes it writes 00 01 86 A0. The caller must make sure that the range lies inside the
// vector.
void putBigEndian(std::vector<std::uint8_t>& b, size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    b[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
  }
}

// Offset of the height field in the first start-of-frame segment.
size_t jpegFrameHeightAt(const std::vector<std::uint8_t>& b) {
  for (size_t i = 2; i + 1 < b.size(); ++i) {
    // After the two marker bytes come two for the segment length and one for the sample precision,
    // so the height starts at offset 5 and the width two bytes later. A result of 0 means not
    // found, which the caller has to check before it writes there.
    if (b[i] == 0xFF && b[i + 1] == 0xC0) return i + 5;
  }
  return 0;
}

TEST_F(ImageTest, HeadersStateThePictureSize) {
  const auto png = pngBytes(5, 2);
  const auto jpeg = jpegBytes(8, 4);
  // 0xFF may be repeated as filler before a JPEG marker, so a search for the marker code runs
  // through all 64 bytes and must stop at the end.
  const std::vector<std::uint8_t> junk(64, 0xFF);
  struct Case {
    const char* why;
    std::vector<std::uint8_t> bytes;
    ImageFormat format;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
  } cases[] = {
      {"png", png, ImageFormat::Png, std::pair(5u, 2u)},
      {"jpeg", jpeg, ImageFormat::Jpeg, std::pair(8u, 4u)},
      {"png header cut", {png.begin(), png.begin() + 20}, ImageFormat::Png, std::nullopt},
      {"jpeg header cut", {jpeg.begin(), jpeg.begin() + 10}, ImageFormat::Jpeg, std::nullopt},
      {"jpeg read as png", jpeg, ImageFormat::Png, std::nullopt},
      {"fill bytes only", junk, ImageFormat::Jpeg, std::nullopt},
      {"auto", png, ImageFormat::Auto, std::nullopt},
  };
  // The PNG cut at 20 bytes still has its width, in bytes 16 to 19, but not its height, and half a
  // size counts as none. Auto gives no size either, so callers must settle the format first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto stated = readPictureSize(c.bytes.data(), c.bytes.size(), c.format);
    ASSERT_EQ(stated.has_value(), c.size.has_value());
    if (stated) {
      EXPECT_EQ(stated->width, c.size->first);
      EXPECT_EQ(stated->height, c.size->second);
    }
  }
}

TEST_F(ImageTest, PicturesTooLargeToDecodeAreRefusedBeforeDecoding) {
  auto png = pngBytes(4, 4);
  // In a PNG the width is at byte 16, after 8 bytes of signature, 4 of chunk length and 4 of chunk
  // type, and the height follows at 20. At four bytes a pixel, 100000 x 100000 would need 40
  // billion bytes.
  putBigEndian(png, 16, 100000, 4);
  putBigEndian(png, 20, 100000, 4);
  auto jpeg = jpegBytes(8, 8);
  const size_t heightAt = jpegFrameHeightAt(jpeg);
  ASSERT_GT(heightAt, 0u);
  // JPEG stores both sides in 16 bits, at most 65535, so 60000 is used here in place of 100000.
  putBigEndian(jpeg, heightAt, 60000, 2);
  putBigEndian(jpeg, heightAt + 2, 60000, 2);
  for (const auto* bytes : {&png, &jpeg}) {
    Image image;
    EXPECT_FALSE(image.initWithImageData(bytes->data(), bytes->size()));
  }
  EXPECT_EQ(log_.countContaining("100000x100000 pixels is too large"), 1u);
  EXPECT_EQ(log_.countContaining("60000x60000 pixels is too large"), 1u);
}

TEST_F(ImageTest, FilesAreReadThroughTheLoaderAndItsHook) {
  installGameLikeRules();
  // The scrambling adds 91 and the hook takes it off again, both wrapping at 256: a byte of 200
  // becomes 35 and then 200 again. A decode therefore succeeds only if the hook ran before it.
  assets_.write("comm/musicOn.qerva", scrambled(pngBytes(3, 3)));
  assets_.write("gmore/dt/bg.qvjpg", scrambled(jpegBytes(8, 4)));
  assets_.write("pics/plain.png", pngBytes(2, 7));
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {
      {"comm/musicOn.qerva", 3, 3}, {"assets/gmore/dt/bg.qvjpg", 8, 4}, {"pics/plain.png", 2, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    ASSERT_TRUE(image.initWithImageFile(c.name));
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    // The image records the resolved path, not the name that was asked for.
    EXPECT_EQ(image.sourcePath(), FileLoader::shared().fullPathFor(c.name));
  }
}

TEST_F(ImageTest, TheRuleForcesTheFormatByExtension) {
  installGameLikeRules();
  // Unscrambled it is a PNG, but the name says JPEG.
  assets_.write("wrong.qvjpg", scrambled(pngBytes(3, 3)));
  Image image;
  // The rule picks JPEG from the extension and the bytes are not consulted, so a sound PNG is
  // refused. The log gives the asset name as passed in.
  EXPECT_FALSE(image.initWithImageFile("wrong.qvjpg"));
  EXPECT_EQ(log_.countContaining("cannot decode wrong.qvjpg"), 1u);
  EXPECT_TRUE(image.initWithImageFile("wrong.qvjpg", ImageFormat::Png))
      << "an explicit format wins";
}

TEST_F(ImageTest, AMissingFileFailsWithTheLoadersLogLine) {
  Image image;
  EXPECT_FALSE(image.initWithImageFile("pics/none.png"));
  // The loader has already reported the missing file, so the image must not add a line about
  // decoding.
  EXPECT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0], "Get data from file(pics/none.png) failed!");
}

}  // namespace
}  // namespace engine
