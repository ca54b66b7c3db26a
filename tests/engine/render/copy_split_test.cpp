// Cutting big upright copies at the edges of what is visible.
#include "engine/render/copy_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace engine {
namespace {

struct SplitCase {
  const char* name;
  CopyPlacement copy;
  PixelBounds bounds;
  double maxPiecePixels;
};

// GoogleTest finds this overload through the namespace of the type, so a failing case shows its
// name instead of the bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class CopySplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CopySplit, PiecesTileTheVisiblePartAndReachOutsideByLessThanASourcePixel) {
  const SplitCase& c = GetParam();
  const auto pieces = splitCopyAtBounds(c.copy, c.bounds, c.maxPiecePixels);
  ASSERT_FALSE(pieces.empty());
  const float perPixelX = c.copy.destW / static_cast<float>(c.copy.sourceW);
  const float perPixelY = c.copy.destH / static_cast<float>(c.copy.sourceH);
  // Every output pixel of the visible part is covered exactly once: the
  // pieces make a grid, so every row along three columns and every column
  // along three rows tell.
  const float left = std::max<float>(c.bounds.x, c.copy.destX);
  // The visible part is the overlap of copy and bounds. For the background both axes run from 0 to
  // 4096, as its far edges, 7958.5 and 4842.8, lie beyond the bounds.
  const float top = std::max<float>(c.bounds.y, c.copy.destY);
  const float right = std::min<float>(c.bounds.x + c.bounds.w, c.copy.destX + c.copy.destW);
  const float bottom = std::min<float>(c.bounds.y + c.bounds.h, c.copy.destY + c.copy.destH);
  // Left and top edges count as inside, right and bottom ones as outside, so a point on the line
  // between two neighbours belongs to one piece and not to both.
  const auto covering = [&](float x, float y) {
    int count = 0;
    for (const CopyPlacement& p : pieces) {
      count += x >= p.destX && x < p.destX + p.destW && y >= p.destY && y < p.destY + p.destH;
    }
    return count;
  };
  for (const float x : {left + 0.5f, std::floor((left + right) / 2) + 0.5f, right - 0.5f}) {
    for (float y = top + 0.5f; y < bottom; y += 1.0f) {
      ASSERT_EQ(covering(x, y), 1) << "pixel " << x << "," << y;
    }
  }
  for (const float y : {top + 0.5f, std::floor((top + bottom) / 2) + 0.5f, bottom - 0.5f}) {
    for (float x = left + 0.5f; x < right; x += 1.0f) {
      ASSERT_EQ(covering(x, y), 1) << "pixel " << x << "," << y;
    }
  }
  for (const CopyPlacement& p : pieces) {
    // Whole output pixels, and the source mapped with the copy's own scale.
    EXPECT_EQ(p.destX, std::round(p.destX));
    EXPECT_EQ(p.destH, std::round(p.destH));
    EXPECT_NEAR(p.destW, p.sourceW * perPixelX, 1.0f);
    EXPECT_NEAR(p.destH, p.sourceH * perPixelY, 1.0f);
    // A cut can only fall between source pixels. At 30 output pixels per source pixel, a clip
    // starting at x = 700 falls inside source column 23, which covers 690 to 720, so that column
    // becomes a strip of its own and reaches 10 pixels outside.
    if (!copyFitsIn(p, c.bounds)) {
      EXPECT_TRUE(p.sourceW == 1 || p.sourceH == 1) << "only thin strips reach outside";
    } else {
      // A piece holds whole source rows, so its area may pass the limit by up to one row: its
      // width times the output height of a source pixel.
      EXPECT_LE(p.destW * p.destH, c.maxPiecePixels + p.destW * perPixelY);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopySplit,
    ::testing::Values(
        SplitCase{"BackgroundWiderThanTheScreen",
                  {0, 0, 1136, 640, -658.5f, -12.2f, 8617.0f, 4855.0f},
                  {0, 0, 4096, 4096},
                  double{1 << 20}},
        SplitCase{
            "PictureInsideAClip", {10, 20, 100, 50, 0, 0, 3000, 1500}, {700, 300, 900, 400}, 1e5},
        SplitCase{
            "UnscaledAndHalfOutside", {0, 0, 64, 64, -32, 10, 64, 64}, {0, 0, 100, 100}, 1e9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopySplitOutside, NothingVisibleGivesNoPiece) {
  // The copy covers 200 to 300 on both axes, clear of the bounds. The second call tries bounds
  // without any area.
  const CopyPlacement copy{0, 0, 10, 10, 200, 200, 100, 100};
  EXPECT_TRUE(splitCopyAtBounds(copy, {0, 0, 100, 100}, 1e9).empty());
  EXPECT_TRUE(splitCopyAtBounds(copy, {0, 0, 0, 0}, 1e9).empty());
}

}  // namespace
}  // namespace engine
