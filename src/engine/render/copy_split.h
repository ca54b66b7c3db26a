// Cutting a big upright copy at the edges of what is visible. SDL's software
// renderer draws a scaled copy that reaches outside its output through a
// temporary picture of the copy's whole size: a background a little wider
// than a 16384 x 16384 screenshot would cost more than the frame itself.
// The pieces made here reach outside by at most one source pixel, so only
// thin strips ever take that path, and the rest is cut into bands. Knows no
// SDL.
#pragma once

#include <vector>

#include "engine/render/quad_placement.h"

namespace engine {

/// A rectangle of whole output pixels.
struct PixelBounds {
  int x = 0, y = 0, w = 0, h = 0;
};

/// True when the copy's destination lies within `bounds`.
bool copyFitsIn(const CopyPlacement& copy, const PixelBounds& bounds);

/// The pieces of an upright, unflipped copy (angle 0) that draw the part of
/// it inside `bounds`: the source pixels whose destination lies wholly
/// inside, in bands of whole source rows of at most about `maxPiecePixels`
/// output pixels each (SDL's smooth scaling of a blended copy also goes
/// through a temporary picture of the visible part), and along each edge of
/// `bounds` that the copy crosses a piece one source pixel thick.
/// Neighbouring pieces share their edges at whole pixels. Empty when nothing
/// of the copy is inside.
std::vector<CopyPlacement> splitCopyAtBounds(const CopyPlacement& copy, const PixelBounds& bounds,
                                             double maxPiecePixels);

}  // namespace engine
