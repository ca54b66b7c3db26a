/*
 * Computes bounding boxes and affine matrices; boxes are worked out as minimum and maximum
 * corners, then turned back into origin and size.
 */
#include "engine/base/geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

// A zero-sized rectangle still counts as a point, so joining with a default Rect stretches the
// result to (0, 0).
Rect Rect::unionWith(const Rect& o) const {
  const float x0 = std::min(minX(), o.minX());
  const float y0 = std::min(minY(), o.minY());
  const float x1 = std::max(maxX(), o.maxX());
  const float y1 = std::max(maxY(), o.maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
  // With y pointing up, a clockwise turn by t maps (1, 0) to (cos t, -sin t).
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const auto cs = static_cast<float>(std::cos(radians));
  const auto sn = static_cast<float>(std::sin(radians));
  return {cs, -sn, sn, cs, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
  // A turn can make any corner the extreme, so all four are mapped: {0, 0, 2, 1} turned by 90
  // degrees becomes about {0, -2, 1, 2}.
  const Vec2 p0 = apply(Vec2{r.minX(), r.minY()});
  const Vec2 p1 = apply(Vec2{r.maxX(), r.minY()});
  const Vec2 p2 = apply(Vec2{r.minX(), r.maxY()});
  const Vec2 p3 = apply(Vec2{r.maxX(), r.maxY()});
  const float x0 = std::min({p0.x, p1.x, p2.x, p3.x});
  const float x1 = std::max({p0.x, p1.x, p2.x, p3.x});
  const float y0 = std::min({p0.y, p1.y, p2.y, p3.y});
  const float y1 = std::max({p0.y, p1.y, p2.y, p3.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::inverted() const {
  const float det = a * d - b * c;
  if (det == 0.0f) return identity();
  const float inv = 1.0f / det;
  // The offset is undone through the inverse linear part: scale 2 with tx 6 gives scale 0.5 and tx
  // -3.
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
