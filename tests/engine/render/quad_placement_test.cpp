/*
 * Checks how a textured quad is turned into output pixels, either as one rectangle copy with an
 * angle and a flip or as four separate corners. A quad goes from local units through its own
 * transform to design units with y up, and then through designToPixels to rows counted from the
 * top. placeAsCopy returns nothing when a rectangle cannot express the result, and the corner
 * functions then give the points for triangles. isDegenerate picks out quads that have nothing to
 * draw.
 */
#include "engine/render/quad_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace engine {
namespace {

// A 20 x 10 picture whose local rectangle starts at the origin, on a 100
// pixel high output at one pixel per unit.
TexturedQuad pictureQuad(AffineTransform toDesign, bool rotated = false) {
  TexturedQuad q;
  // The source size is that of the upright picture even when rotated is set; the region in the
  // sheet is then 10 wide and 20 high from the same corner.
  q.source = Rect(4, 8, 20, 10);
  q.rotated = rotated;
  q.local = Rect(0, 0, 20, 10);
  q.toDesign = toDesign;
  return q;
}

// With this projection a design point (x, y) lands at pixel (x, 100 - y).
const AffineTransform kToPixels = designToPixels(1.0f, 100.0f);

struct CopyCase {
  std::string name;
  AffineTransform toDesign;
  bool rotated;
  CopyPlacement expected;
};

class PlacementAsCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PlacementAsCopy, GivesTheRectangleAngleAndFlipThatDrawTheQuad) {
  const CopyCase& c = GetParam();
  // The destination is the rectangle before turning, and the turn is about its centre. A quarter
  // turn puts the quad at x 0 to 10 and rows 100 to 120, with its centre at (5, 110); an unturned
  // 20 x 10 rectangle around that centre starts at (-5, 105), as the case expects.
  std::optional<CopyPlacement> got = placeAsCopy(pictureQuad(c.toDesign, c.rotated), kToPixels);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->sourceX, c.expected.sourceX);
  EXPECT_EQ(got->sourceY, c.expected.sourceY);
  EXPECT_EQ(got->sourceW, c.expected.sourceW);
  EXPECT_EQ(got->sourceH, c.expected.sourceH);
  EXPECT_NEAR(got->destX, c.expected.destX, 1e-3);
  EXPECT_NEAR(got->destY, c.expected.destY, 1e-3);
  EXPECT_NEAR(got->destW, c.expected.destW, 1e-3);
  EXPECT_NEAR(got->destH, c.expected.destH, 1e-3);
  EXPECT_NEAR(got->angleDegrees, c.expected.angleDegrees, 1e-3);
  // There is only a vertical flip, so a left to right mirror comes out as a half turn plus this
  // flip.
  EXPECT_EQ(got->flipVertical, c.expected.flipVertical);
}

// Local (0,0)-(20,10) at design (x, y) lands at pixel rows 100 - y - 10 ...
INSTANTIATE_TEST_SUITE_P(Quads, PlacementAsCopy,
                         ::testing::Values(CopyCase{"plain",
                                                    AffineTransform::translation(30, 40),
                                                    false,
                                                    {4, 8, 20, 10, 30, 50, 20, 10, 0.0, false}},
                                           CopyCase{"scaled",
                                                    AffineTransform::scaling(2, 3),
                                                    false,
                                                    {4, 8, 20, 10, 0, 70, 40, 30, 0.0, false}},
                                           // A quarter turn clockwise about the local origin: the
                                           // picture's top edge now runs downwards on screen.
                                           CopyCase{"turned a quarter clockwise",
                                                    AffineTransform::rotationClockwise(90),
                                                    false,
                                                    {4, 8, 20, 10, -5, 105, 20, 10, 90.0, false}},
                                           CopyCase{"mirrored left to right",
                                                    AffineTransform::scaling(-1, 1),
                                                    false,
                                                    {4, 8, 20, 10, -20, 90, 20, 10, 180.0, true}},
                                           CopyCase{"mirrored top to bottom",
                                                    AffineTransform::scaling(1, -1),
                                                    false,
                                                    {4, 8, 20, 10, 0, 100, 20, 10, 0.0, true}},
                                           // Stored turned: the region read is 10 wide and 20 high,
                                           // and it is turned back a quarter counter-clockwise.
                                           CopyCase{"stored turned in its sheet",
                                                    AffineTransform::identity(),
                                                    true,
                                                    {4, 8, 10, 20, 5, 85, 10, 20, -90.0, false}}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in a parameter
                           // name, so the spaces have to go.
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

TEST(PlacementAsCopyEdges, NeighboursShareTheirEdgeAtWholePixels) {
  // Strips 7.3 pixels wide, as a page turn squeezes them.
  const AffineTransform squeeze = AffineTransform::scaling(0.73f, 1.0f);
  // The right edge of the strip before, which the next strip has to start on. Edges are rounded,
  // not widths: 7.3 and 14.6 become 7 and 15, so the first strip is 7 wide and the second 8.
  // Rounding each width to 7 would end the row at 84.
  int previousRight = 0;
  for (int i = 0; i < 12; ++i) {
    TexturedQuad strip;
    strip.source = Rect(i * 10.0f, 0, 10, 10);
    strip.local = Rect(i * 10.0f, 0, 10, 10);
    strip.toDesign = squeeze;
    auto copy = placeAsCopy(strip, kToPixels);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->destX, std::round(copy->destX));
    EXPECT_EQ(copy->destW, std::round(copy->destW));
    if (i > 0) {
      EXPECT_EQ(static_cast<int>(copy->destX), previousRight) << "strip " << i;
    }
    previousRight = static_cast<int>(copy->destX + copy->destW);
  }
  EXPECT_EQ(previousRight, 88);  // 120 * 0.73 = 87.6
}

TEST(PlacementAsCopyRefusal, SkewedQuadsNeedTriangles) {
  // Each unit of y moves x by half a unit, so the corners no longer form a rectangle and no angle
  // or flip can stand for it.
  const AffineTransform skew{1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f};
  EXPECT_FALSE(placeAsCopy(pictureQuad(skew), kToPixels).has_value());
}

TEST(PlacementAsCopyRefusal, FractionalSourceRectanglesNeedTriangles) {
  TexturedQuad q = pictureQuad(AffineTransform::identity());
  // A copy reads whole source pixels, and a left edge at 4.5 would have to be moved to fit.
  q.source = Rect(4.5f, 8, 20, 10);
  EXPECT_FALSE(placeAsCopy(q, kToPixels).has_value());
}

TEST(QuadCornersTest, FollowTheProjectionWithYFlipped) {
  const QuadCorners c =
      quadCorners(pictureQuad(AffineTransform::translation(1, 2)), designToPixels(2.0f, 100.0f));
  // The local top edge is at design y = 2 + 10 = 12, which at two pixels per unit is row 100 - 24
  // = 76. The bottom edge, at y = 2, is row 96.
  EXPECT_EQ(c.topLeft, Vec2(2, 76));
  EXPECT_EQ(c.topRight, Vec2(42, 76));
  EXPECT_EQ(c.bottomLeft, Vec2(2, 96));
  EXPECT_EQ(c.bottomRight, Vec2(42, 96));
}

TEST(SourceCornersTest, TurnAStoredRegionBack) {
  const SourceCorners plain = sourceCorners(pictureQuad({}, false));
  EXPECT_EQ(plain.topLeft, Vec2(4, 8));
  EXPECT_EQ(plain.bottomRight, Vec2(24, 18));
  // Stored a quarter clockwise: the picture's top-left is the region's top-right.
  const SourceCorners turned = sourceCorners(pictureQuad({}, true));
  // The stored region spans (4, 8) to (14, 28). Walking along the picture's top edge means going
  // down the region's right side, from (14, 8) to (14, 28).
  EXPECT_EQ(turned.topLeft, Vec2(14, 8));
  EXPECT_EQ(turned.topRight, Vec2(14, 28));
  EXPECT_EQ(turned.bottomLeft, Vec2(4, 8));
  EXPECT_EQ(turned.bottomRight, Vec2(4, 28));
}

TEST(DegenerateQuads, CoverNoAreaOrTakeNoPixels) {
  EXPECT_FALSE(isDegenerate(pictureQuad({}), kToPixels));
  // The zero scale squeezes the quad to a line on the output. The next case keeps its area there
  // but takes no width from the texture.
  EXPECT_TRUE(isDegenerate(pictureQuad(AffineTransform::scaling(0, 1)), kToPixels));
  TexturedQuad empty = pictureQuad({});
  empty.source.size.width = 0;
  EXPECT_TRUE(isDegenerate(empty, kToPixels));
}

}  // namespace
}  // namespace engine
