#include "engine/render/quad_placement.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Tolerances in pixels (and the sine of an angle for squareness): float
// transforms built from rotations are never exactly square.
constexpr float kSquarenessTolerance = 1e-4f;
constexpr float kWholePixelTolerance = 1e-3f;
constexpr double kAngleSnapDegrees = 1e-4;

float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

bool isWholePixel(float v) {
  return std::fabs(v - std::round(v)) <= kWholePixelTolerance;
}

// The texture region actually read: a rotated picture is stored turned a
// quarter clockwise, so its region is as wide as the picture is high.
struct Region {
  float x, y, w, h;
};
Region storedRegion(const TexturedQuad& quad) {
  const Rect& s = quad.source;
  if (quad.rotated) return {s.origin.x, s.origin.y, s.size.height, s.size.width};
  return {s.origin.x, s.origin.y, s.size.width, s.size.height};
}

double snapAngle(double degrees) {
  const double quarter = std::round(degrees / 90.0) * 90.0;
  double snapped = std::fabs(degrees - quarter) < kAngleSnapDegrees ? quarter : degrees;
  if (snapped <= -180.0) snapped += 360.0;
  if (snapped == 0.0) snapped = 0.0;  // no negative zero
  return snapped;
}

// Upright rectangles get whole-pixel edges, each edge rounded on its own:
// quads that share an edge (the strips of a page turn, tiles) then share it
// exactly, where a backend that cuts position and size to whole pixels
// separately would leave a gap between them.
void snapToPixelEdges(CopyPlacement& p) {
  const float left = std::round(p.destX), right = std::round(p.destX + p.destW);
  const float top = std::round(p.destY), bottom = std::round(p.destY + p.destH);
  if (right <= left || bottom <= top) return;  // thinner than a pixel: keep it as it is
  p.destX = left;
  p.destY = top;
  p.destW = right - left;
  p.destH = bottom - top;
}

}  // namespace

AffineTransform designToPixels(float pixelsPerUnit, float outputHeight) {
  return {pixelsPerUnit, 0.0f, 0.0f, -pixelsPerUnit, 0.0f, outputHeight};
}

QuadCorners quadCorners(const TexturedQuad& quad, const AffineTransform& toPixels) {
  const AffineTransform m = toPixels.after(quad.toDesign);
  const Rect& l = quad.local;
  return {m.apply(Vec2(l.minX(), l.maxY())), m.apply(Vec2(l.maxX(), l.maxY())),
          m.apply(Vec2(l.minX(), l.minY())), m.apply(Vec2(l.maxX(), l.minY()))};
}

SourceCorners sourceCorners(const TexturedQuad& quad) {
  const Region r = storedRegion(quad);
  const Vec2 storedTopLeft(r.x, r.y), storedTopRight(r.x + r.w, r.y);
  const Vec2 storedBottomLeft(r.x, r.y + r.h), storedBottomRight(r.x + r.w, r.y + r.h);
  if (!quad.rotated) return {storedTopLeft, storedTopRight, storedBottomLeft, storedBottomRight};
  // Turning the picture a quarter clockwise put its top-left corner at the
  // stored region's top-right, its top-right at the bottom-right, and so on.
  return {storedTopRight, storedBottomRight, storedTopLeft, storedBottomLeft};
}

bool isDegenerate(const TexturedQuad& quad, const AffineTransform& toPixels) {
  if (quad.source.size.width <= 0.0f || quad.source.size.height <= 0.0f) return true;
  const QuadCorners c = quadCorners(quad, toPixels);
  const Vec2 u = c.topRight - c.topLeft;
  const Vec2 v = c.bottomLeft - c.topLeft;
  const float area = std::fabs(u.x * v.y - u.y * v.x);
  return !(area > 1e-6f);  // also catches NaN
}

std::optional<CopyPlacement> placeAsCopy(const TexturedQuad& quad,
                                         const AffineTransform& toPixels) {
  const Region region = storedRegion(quad);
  if (!isWholePixel(region.x) || !isWholePixel(region.y) || !isWholePixel(region.w) ||
      !isWholePixel(region.h)) {
    return std::nullopt;
  }

  const QuadCorners c = quadCorners(quad, toPixels);
  // Screen spans of the picture's own axes.
  const Vec2 pictureAcross = c.topRight - c.topLeft;
  const Vec2 pictureDown = c.bottomLeft - c.topLeft;
  // Spans of the stored region's axes and its first pixel's corner on screen.
  Vec2 across = pictureAcross, down = pictureDown, origin = c.topLeft;
  if (quad.rotated) {
    across = pictureDown * -1.0f;
    down = pictureAcross;
    origin = c.bottomLeft;
  }

  const float width = across.length();
  const float height = down.length();
  if (!(width > 0.0f) || !(height > 0.0f)) return std::nullopt;
  if (std::fabs(dot(across, down)) > kSquarenessTolerance * width * height) return std::nullopt;

  CopyPlacement p;
  p.sourceX = static_cast<int>(std::lround(region.x));
  p.sourceY = static_cast<int>(std::lround(region.y));
  p.sourceW = static_cast<int>(std::lround(region.w));
  p.sourceH = static_cast<int>(std::lround(region.h));
  const double radians = std::atan2(static_cast<double>(across.y), static_cast<double>(across.x));
  p.angleDegrees = snapAngle(radians * 180.0 / std::numbers::pi);
  // Unflipped, the rectangle's downward axis turns with it to (-sin, cos).
  const Vec2 unflippedDown(static_cast<float>(-std::sin(radians)),
                           static_cast<float>(std::cos(radians)));
  p.flipVertical = dot(down, unflippedDown) < 0.0f;
  const Vec2 centre = origin + across * 0.5f + down * 0.5f;
  p.destW = width;
  p.destH = height;
  p.destX = centre.x - width * 0.5f;
  p.destY = centre.y - height * 0.5f;
  if (p.angleDegrees == 0.0 || p.angleDegrees == 180.0) snapToPixelEdges(p);
  return p;
}

}  // namespace engine
