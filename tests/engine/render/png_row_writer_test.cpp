// PNG files written a strip of rows at a time.
#include "engine/render/png_row_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class PngRowWriterTest : public ::testing::Test {
 protected:
  // Both outcomes are fine here: removing a file that does not exist is no error, and the refusal
  // tests leave none behind.
  void TearDown() override { fs::remove(path_); }
  // Rows of a w x h picture whose pixel (x, y) is (x, y, 7) and half see-through.
  static std::vector<uint8_t> rows(int w, int h) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Position is coded in red and green, so a shifted or swapped row shows up. The casts wrap
        // at 256, so larger pictures would repeat their values.
        rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 128});
      }
    }
    return rgba;
  }
  // The process id keeps test programs running side by side from writing to the same file.
  std::string path_ =
      (fs::temp_directory_path() / ("tindrovel-rows-" + std::to_string(::getpid()) + ".png"))
          .string();
};

TEST_F(PngRowWriterTest, WritesTheRgbaRowsOfStripsAsTheyAre) {
  constexpr int kW = 40, kH = 30;
  const std::vector<uint8_t> pixels = rows(kW, kH);
  auto png = PngRowWriter::open(path_, kW, kH);
  ASSERT_NE(png, nullptr);
  for (int top = 0; top < kH; top += 7) {
    // Thirty rows in sevens make four full strips and a last one of 2, so a short strip is covered
    // too.
    const int count = std::min(7, kH - top);
    ASSERT_TRUE(png->writeRows(pixels.data() + static_cast<size_t>(top) * kW * 4, count, kW * 4));
  }
  ASSERT_TRUE(png->finish());

  SDL_Surface* loaded = IMG_Load(path_.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader picks its own pixel format; after conversion the bytes lie in the order red, green,
  // blue, alpha, as the checks below read them.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, kW);
  EXPECT_EQ(image->h, kH);
  // Row 21 is the first row of the fourth strip, and (39, 29) is the very last pixel.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{39, 0}, std::pair{13, 21}, {39, 29}}) {
    const auto* px = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
    EXPECT_EQ(px[0], x);
    EXPECT_EQ(px[1], y);
    EXPECT_EQ(px[2], 7);
    EXPECT_EQ(px[3], 128) << "alpha is kept";
  }
  SDL_FreeSurface(image);
}

TEST_F(PngRowWriterTest, AnUnfinishedOrShortFileIsRemoved) {
  const std::vector<uint8_t> pixels = rows(8, 8);
  {
    // The writer goes out of scope after 3 of 8 rows without finish(), and its destruction has to
    // take the file away.
    auto png = PngRowWriter::open(path_, 8, 8);
    ASSERT_NE(png, nullptr);
    ASSERT_TRUE(png->writeRows(pixels.data(), 3, 32));
  }
  EXPECT_FALSE(fs::exists(path_)) << "dropped before finish";
  auto png = PngRowWriter::open(path_, 8, 8);
  ASSERT_NE(png, nullptr);
  ASSERT_TRUE(png->writeRows(pixels.data(), 5, 32));
  // Five rows are in, so four more would make 9 of 8. The refused call leaves the picture short,
  // and finish() then has to fail as well.
  EXPECT_FALSE(png->writeRows(pixels.data(), 4, 32)) << "past its height";
  EXPECT_FALSE(png->finish());
  png.reset();
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PngRowWriterTest, RefusesAFileThatCannotBeMadeOrABadSize) {
  EXPECT_EQ(PngRowWriter::open("/nonexistent-folder/x.png", 8, 8), nullptr);
  EXPECT_EQ(PngRowWriter::open(path_, 0, 8), nullptr);
  EXPECT_FALSE(fs::exists(path_));
}

}  // namespace
}  // namespace engine
