/*
 * Checks rectangles and affine transforms against values worked out by hand. Rectangle edges count
 * as part of the rectangle, both for points and for intersections. The transform cases fix the
 * conventions that callers depend on: y points up, rotation is clockwise in degrees, and
 * a.after(b) applies b first.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Rect, ContainsPointsOnItsEdgesButNotOutside) {
  // Covers x from 10 to 40 and y from 20 to 60, since the last two numbers are a size and not a
  // corner.
  const Rect r{10, 20, 30, 40};
  struct Case {
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {
      {{10, 20}, true},    {{40, 60}, true},     {{25, 40}, true},
      {{9.9f, 30}, false}, {{25, 60.1f}, false}, {{41, 21}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, IntersectsWhenTheyShareAnyPointEdgesIncluded) {
  const Rect r{0, 0, 10, 10};
  struct Case {
    const char* what;
    Rect other;
    bool meets;
  };
  const Case cases[] = {
      {"overlapping corner", {5, 5, 10, 10}, true},
      {"inside", {2, 2, 1, 1}, true},
      {"around", {-5, -5, 20, 20}, true},
      {"touching the right edge", {10, 0, 5, 5}, true},
      {"touching a corner", {-5, -5, 5, 5}, true},
      {"just right of it", {10.1f, 0, 5, 5}, false},
      {"just above it", {0, 10.1f, 5, 5}, false},
      {"left and below", {-6, -6, 5, 5}, false},
  };
  for (const auto& c : cases) {
    // Asked both ways round, because the answer must not depend on which rectangle is the
    // receiver.
    EXPECT_EQ(r.intersects(c.other), c.meets) << c.what;
    EXPECT_EQ(c.other.intersects(r), c.meets) << c.what << " (swapped)";
  }
}

TEST(Rect, UnionCoversBoth) {
  // Together they span x from 0 to 15 and y from -5 to 10, hence the origin (0, -5) and the size
  // 15 by 15.
  EXPECT_EQ(Rect(0, 0, 10, 10).unionWith(Rect(5, -5, 10, 10)), Rect(0, -5, 15, 15));
}

TEST(AffineTransform, RotationIsClockwiseWithYUp) {
  // A quarter turn clockwise takes "right" to "down" and "up" to "right".
  const auto r = AffineTransform::rotationClockwise(90);
  expectNear(r.apply(Vec2{1, 0}), {0, -1});
  expectNear(r.apply(Vec2{0, 1}), {1, 0});
}

TEST(AffineTransform, AfterAppliesTheFirstTransformFirst) {
  const auto scale = AffineTransform::scaling(2, 3);
  const auto move = AffineTransform::translation(10, 20);
  // Scaled first, (1, 1) becomes (2, 3) and then moves to (12, 23). The other order moves it to
  // (11, 21) and scales that to (22, 63).
  expectNear(move.after(scale).apply(Vec2{1, 1}), {12, 23});
  expectNear(scale.after(move).apply(Vec2{1, 1}), {22, 63});
}

TEST(AffineTransform, InverseUndoesTheTransform) {
  const auto t = AffineTransform::translation(5, -7)
                     .after(AffineTransform::rotationClockwise(33))
                     .after(AffineTransform::scaling(0.5f, 2));
  const Vec2 p{3, 4};
  expectNear(t.inverted().apply(t.apply(p)), p);
}

TEST(AffineTransform, SingularInverseIsIdentity) {
  // A zero x scale flattens the plane and cannot be undone, so the identity is the agreed answer.
  EXPECT_EQ(AffineTransform::scaling(0, 1).inverted(), AffineTransform::identity());
}

TEST(AffineTransform, RectBoundsOfARotatedSquare) {
  // The corners lie sqrt(2) from the center, so the turned square is 2 * 1.4142 wide and its
  // bounds stay centered on the origin.
  const Rect box = AffineTransform::rotationClockwise(45).apply(Rect(-1, -1, 2, 2));
  EXPECT_NEAR(box.size.width, 2.8284f, 1e-3f);
  EXPECT_NEAR(box.midX(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
