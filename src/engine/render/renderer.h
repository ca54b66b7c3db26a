// The renderer contract: how the engine turns a frame into pixels. The
// director's draw traversal calls one Renderer per frame; a backend (SDL2
// window, offscreen for screenshots, NullRenderer in tests) implements it.
//
// Coordinates. Everything the engine passes is in design units: origin at
// the bottom-left corner of the visible area, y up, the visible area being
// `visibleSize` from beginFrame(). The backend maps that rectangle onto its
// output (for the fixed-height policy: scale = output height / visible height
// on both axes, y flipped). Source rectangles are in texture pixels, origin
// top-left, y down.
//
// One frame, always in this order, on the main thread:
//   beginFrame(visibleSize, clear)   clear the whole output to `clear`
//   drawQuad(...)*                    in painter's order (later on top)
//   pushClip/popClip                  nested, balanced within the frame
//   beginCapture/endCapture           nested at most one deep, balanced
//   endFrame()                        present (window) or finish (offscreen)
//
// drawQuad: the quad is `local` (a rectangle in the quad's own space,
// content-size units) mapped by `toDesign` (an affine transform, so it may be
// rotated, scaled or mirrored). Its corners take the texture's `source`
// rectangle: local top-left gets source top-left, local bottom-right gets
// source bottom-right (remember local y is up, source y is down). When
// `rotated` is set, the source region is stored turned 90 degrees clockwise
// (it spans source.size.height x source.size.width pixels) and the backend
// turns it back. Colours are the texture's RGBA multiplied by `tint`
// (alpha 0-255), blended "source over" with premultiplication left to the
// backend. A texture with empty pixels() draws as nothing unless the backend
// knows it (its own capture). The backend may cache uploads in
// Texture::setRendererHandle and re-upload when Texture::generation() changes.
//
// pushClip(rect): later quads are cut to `rect` (design units, axis aligned)
// intersected with the clip already in force; popClip() restores the previous.
//
// beginCapture(): later quads go to an offscreen picture of the whole visible
// area, cleared to transparent, instead of the output; the clip stack is empty
// inside. endCapture() returns it as a Texture whose pixel size is the
// backend's own resolution of the visible area (pixelsWide() / visibleSize.width
// pixels per unit), which is then drawn with drawQuad like any texture, whole
// or in pieces. The texture stays valid for as long as it is held; the backend
// keeps its pixels in the renderer handle (pixels() may stay empty).
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

struct TexturedQuad {
  /// Non-owning; valid for the duration of the drawQuad call only.
  const Texture* texture = nullptr;
  Rect source;
  bool rotated = false;
  Rect local;
  AffineTransform toDesign;
  Color4B tint;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame(Size visibleSize, Color4B clear) = 0;
  virtual void drawQuad(const TexturedQuad& quad) = 0;
  virtual void pushClip(const Rect& designRect) = 0;
  virtual void popClip() = 0;
  virtual void beginCapture() = 0;
  /// Never null: a backend that cannot capture returns a size-only texture.
  virtual RefPtr<Texture> endCapture() = 0;
  virtual void endFrame() = 0;
};

}  // namespace engine
