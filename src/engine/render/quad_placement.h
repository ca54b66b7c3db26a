// Where a textured quad lands in output pixels, and whether a plain
// "copy a rectangle, rotate it, maybe flip it" call can draw it exactly.
//
// Output pixels have their origin at the top-left, y down. The design space
// maps onto them with one scale for both axes (the fixed-height policy) and
// y flipped. This file knows no SDL, so the decisions can be tested alone.
#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

/// Design units (y up) to output pixels (y down): `pixelsPerUnit` on both
/// axes, the design origin at the bottom-left pixel corner.
AffineTransform designToPixels(float pixelsPerUnit, float outputHeight);

/// The four corners of a quad in output pixels, named after the picture
/// they show (top-left of the picture, and so on).
struct QuadCorners {
  Vec2 topLeft, topRight, bottomLeft, bottomRight;
};
QuadCorners quadCorners(const TexturedQuad& quad, const AffineTransform& toPixels);

/// Texture coordinates (pixels of the texture, y down) of the same corners;
/// a rotated source is turned back here.
struct SourceCorners {
  Vec2 topLeft, topRight, bottomLeft, bottomRight;
};
SourceCorners sourceCorners(const TexturedQuad& quad);

/// Arguments of a rotate-and-flip copy: the texture region `source` (whole
/// pixels) goes to the axis-aligned rectangle `destination`, optionally
/// flipped top to bottom, then turned `angleDegrees` clockwise on screen
/// around the rectangle's centre.
struct CopyPlacement {
  int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;
  float destX = 0, destY = 0, destW = 0, destH = 0;
  double angleDegrees = 0.0;
  bool flipVertical = false;
};

/// The copy that draws `quad` exactly, or nothing when the transform skews
/// it or its source rectangle is not made of whole pixels (those need
/// textured triangles).
std::optional<CopyPlacement> placeAsCopy(const TexturedQuad& quad, const AffineTransform& toPixels);

/// True when the quad covers no area on screen or takes no pixels.
bool isDegenerate(const TexturedQuad& quad, const AffineTransform& toPixels);

}  // namespace engine
