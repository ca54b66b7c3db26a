#include "engine/scene/transition_painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TransitionPainter::paint(TransitionKind kind, float progress, Scene& outgoing,
                              Scene& incoming) {
  progress = std::clamp(progress, 0.0f, 1.0f);
  switch (kind) {
    case TransitionKind::ProgressHorizontal:
      progressHorizontal(progress, outgoing, incoming);
      return;
    case TransitionKind::PageTurnBackward:
      pageTurnBackward(progress, outgoing, incoming);
      return;
    case TransitionKind::FadeTilesTopRight:
      fadeTilesTopRight(progress, outgoing, incoming);
      return;
    case TransitionKind::None:
      break;
  }
  incoming.visit(renderer_, AffineTransform::identity(), 255);
}

// The new scene is uncovered from the left edge, a growing band over the old one.
void TransitionPainter::progressHorizontal(float progress, Scene& outgoing, Scene& incoming) {
  outgoing.visit(renderer_, AffineTransform::identity(), 255);
  if (progress <= 0.0f) return;
  renderer_.pushClip(Rect(0.0f, 0.0f, visible_.width * progress, visible_.height));
  incoming.visit(renderer_, AffineTransform::identity(), 255);
  renderer_.popClip();
}

// The new scene is a page turning back over the old one, hinged on the left
// edge: it widens from nothing to the full width, its far edge in shadow
// until it lies flat.
void TransitionPainter::pageTurnBackward(float progress, Scene& outgoing, Scene& incoming) {
  RefPtr<Texture> page = capture(incoming);
  outgoing.visit(renderer_, AffineTransform::identity(), 255);
  const float opened = std::sin(progress * 1.5707963f);
  if (opened <= 0.0f) return;
  const float stripWidth = visible_.width / kPageStrips;
  const AffineTransform fold = AffineTransform::scaling(opened, 1.0f);
  for (int i = 0; i < kPageStrips; ++i) {
    const float towardsEdge = (i + 0.5f) / kPageStrips;
    const float shade = 1.0f - 0.45f * (1.0f - opened) * towardsEdge;
    const auto level = static_cast<uint8_t>(std::lround(255.0f * shade));
    drawPiece(*page, Rect(i * stripWidth, 0.0f, stripWidth, visible_.height), fold,
              Color4B{level, level, level, 255});
  }
}

// The old scene breaks into tiles that shrink and fade, the bottom-left
// first, the wave running towards the top-right corner.
void TransitionPainter::fadeTilesTopRight(float progress, Scene& outgoing, Scene& incoming) {
  RefPtr<Texture> old = capture(outgoing);
  incoming.visit(renderer_, AffineTransform::identity(), 255);
  const int columns = std::max(1, static_cast<int>(std::ceil(visible_.width / kTileSide)));
  const int rows = std::max(1, static_cast<int>(std::ceil(visible_.height / kTileSide)));
  const float tileW = visible_.width / columns;
  const float tileH = visible_.height / rows;
  const float farthest = static_cast<float>(std::max(1, columns + rows - 2));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float distance = (column + row) / farthest;
      const float gone = std::clamp((progress - 0.5f * distance) / 0.5f, 0.0f, 1.0f);
      if (gone >= 1.0f) continue;
      const float keep = 1.0f - gone;
      const Rect tile(column * tileW, row * tileH, tileW, tileH);
      const float cx = tile.midX(), cy = tile.midY();
      const AffineTransform shrink = AffineTransform::translation(cx, cy)
                                         .after(AffineTransform::scaling(keep, keep))
                                         .after(AffineTransform::translation(-cx, -cy));
      const auto alpha = static_cast<uint8_t>(std::lround(255.0f * keep));
      drawPiece(*old, tile, shrink, Color4B{255, 255, 255, alpha});
    }
  }
}

RefPtr<Texture> TransitionPainter::capture(Scene& scene) {
  renderer_.beginCapture();
  scene.visit(renderer_, AffineTransform::identity(), 255);
  return renderer_.endCapture();
}

void TransitionPainter::drawPiece(const Texture& picture, const Rect& piece,
                                  const AffineTransform& toDesign, Color4B tint) {
  const float perUnitX = visible_.width > 0 ? picture.pixelsWide() / visible_.width : 0.0f;
  const float perUnitY = visible_.height > 0 ? picture.pixelsHigh() / visible_.height : 0.0f;
  TexturedQuad quad;
  quad.texture = &picture;
  // Texture rows run from the top; design y runs from the bottom.
  quad.source = Rect(piece.minX() * perUnitX, (visible_.height - piece.maxY()) * perUnitY,
                     piece.size.width * perUnitX, piece.size.height * perUnitY);
  quad.local = piece;
  quad.toDesign = toDesign;
  quad.tint = tint;
  renderer_.drawQuad(quad);
}

}  // namespace engine
