// Draws a scene change in progress: the outgoing and incoming scenes as
// each transition shows them, at progress 0..1.
#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"

namespace engine {

class TransitionPainter {
 public:
  /// Design units per tile side of the fading tiles.
  static constexpr float kTileSide = 60.0f;
  /// Vertical strips of the turning page.
  static constexpr int kPageStrips = 16;

  TransitionPainter(Renderer& renderer, Size visibleSize)
      : renderer_(renderer), visible_(visibleSize) {}

  void paint(TransitionKind kind, float progress, Scene& outgoing, Scene& incoming);

 private:
  void progressHorizontal(float progress, Scene& outgoing, Scene& incoming);
  void pageTurnBackward(float progress, Scene& outgoing, Scene& incoming);
  void fadeTilesTopRight(float progress, Scene& outgoing, Scene& incoming);
  RefPtr<Texture> capture(Scene& scene);
  /// Draws `piece` (design units) of a capture of the visible area.
  void drawPiece(const Texture& picture, const Rect& piece, const AffineTransform& toDesign,
                 Color4B tint);

  Renderer& renderer_;
  Size visible_;
};

}  // namespace engine
