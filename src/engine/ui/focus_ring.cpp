/*
 * Draws a pulsing outline around a rectangle from tinted one-pixel quads. drawFocusRing() turns
 * the clock into an outward offset and lays three nested frames; each frame is four bars, all
 * filled from one shared pixel.
 */
#include "engine/ui/focus_ring.h"

#include <cmath>
#include <numbers>

#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr Color4B kRingColour{255, 214, 0, 255};
constexpr Color4B kEdgeColour{0, 0, 0, 230};
constexpr float kGap = 4.0f;
constexpr float kThickness = 5.0f;
constexpr float kEdge = 2.0f;
constexpr float kBreath = 3.0f;
constexpr double kBreathsPerSecond = 1.2;

// One white pixel, stretched and tinted into every bar of the ring. It lives
// as long as the process: renderers keep their copy in its handle.
const Texture& whitePixel() {
  // The extra retain() keeps the texture alive after the local RefPtr is gone, and the static
  // initialiser runs only once.
  static Texture* pixel = [] {
    RefPtr<Texture> texture = Texture::create(1, 1, {255, 255, 255, 255}, "focus-ring");
    Texture* raw = texture.get();
    raw->retain();
    return raw;
  }();
  return *pixel;
}

void fill(Renderer& renderer, const Rect& rect, Color4B colour) {
  TexturedQuad quad;
  quad.texture = &whitePixel();
  quad.source = Rect(0, 0, 1, 1);
  quad.local = Rect(0, 0, rect.size.width, rect.size.height);
  quad.toDesign = AffineTransform::translation(rect.minX(), rect.minY());
  quad.tint = colour;
  renderer.drawQuad(quad);
}

// A frame `width` thick just outside `inner`.
void frame(Renderer& renderer, const Rect& inner, float width, Color4B colour) {
  const float x0 = inner.minX() - width;
  const float y0 = inner.minY() - width;
  const float w = inner.size.width + 2 * width;
  // The horizontal bars include the corners and the side bars span just the inner height, so the
  // bars do not overlap; an overlap would show in the translucent edge colour.
  fill(renderer, Rect(x0, y0, w, width), colour);
  fill(renderer, Rect(x0, inner.maxY(), w, width), colour);
  fill(renderer, Rect(x0, inner.minY(), width, inner.size.height), colour);
  fill(renderer, Rect(inner.maxX(), inner.minY(), width, inner.size.height), colour);
}

Rect grown(const Rect& rect, float by) {
  return Rect(rect.minX() - by, rect.minY() - by, rect.size.width + 2 * by,
              rect.size.height + 2 * by);
}

}  // namespace

void drawFocusRing(Renderer& renderer, const Rect& rect, double seconds) {
  const double phase = std::sin(seconds * kBreathsPerSecond * 2 * std::numbers::pi);
  // Maps the sine from -1..1 to 0..3, so the gap runs from 4 to 7 and never drops below kGap.
  const float breath = kBreath * static_cast<float>(0.5 + 0.5 * phase);
  const Rect inside = grown(rect, kGap + breath);
  // Pulled in by its own width, this dark frame ends where the bright one starts. At breath 0 the
  // bands lie 2 to 4, 4 to 9 and 9 to 11 units outside the rectangle.
  frame(renderer, grown(inside, -kEdge), kEdge, kEdgeColour);
  frame(renderer, inside, kThickness, kRingColour);
  frame(renderer, grown(inside, kThickness), kEdge, kEdgeColour);
}

}  // namespace engine
