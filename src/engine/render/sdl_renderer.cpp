/*
 * Turns a frame of quads given in design units into SDL draw calls. beginFrame fixes the output
 * size and the scale used by the conversions that follow, so draws, clips and captures belong
 * between it and endFrame; a call out of order is logged and counted. drawQuad gets the SDL
 * texture from the store, then draws a copy if the quad can be placed as one, or two triangles if
 * not. clips_ is a stack of pixel rectangles, which a capture sets aside while a texture is the
 * render target.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/copy_split.h"
#include "engine/render/quad_placement.h"

namespace engine {
namespace {

// A bigger copy is drawn in pieces: SDL's software renderer scales a
// blended copy, or one reaching outside its output, through a temporary
// picture of its size, which for a full-screen picture of a 16384 x 16384
// screenshot would be a second frame.
constexpr double kMaxCopyPixels = 1 << 22;

SDL_Color toSdl(Color4B c) {
  return SDL_Color{c.r, c.g, c.b, c.a};
}

// Rounds a pixel-space edge the same way for every clip so that adjacent
// clips (the strips of a wipe) neither overlap nor leave a gap.
int edge(float v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

// Composing the blend mode yields only a value and does not ask the renderer; whether the renderer
// accepts it shows when drawQuad first sets it on a capture.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), options_(options), textures_(renderer, options.releasesPixels) {
  // Captures hold colours already multiplied by alpha (they were blended
  // over transparent black); drawing them must not multiply again.
  premultipliedBlend_ = static_cast<int>(SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
}

// Returns void so that void methods can leave with "return misuse(...)". The count runs on across
// frames.
void SdlRenderer::misuse(const char* what) {
  ++misuse_;
  log("SdlRenderer: %s", what);
}

void SdlRenderer::readOutputSize() {
  int w = 0, h = 0;
  if (options_.outputTarget) {
    SDL_QueryTexture(options_.outputTarget, nullptr, nullptr, &w, &h);
  } else {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  outputW_ = std::max(0, w);
  outputH_ = std::max(0, h);
}

void SdlRenderer::beginFrame(Size visibleSize, Color4B clear) {
  // Reported but not refused: the resets below drop the unfinished frame's clips and capture, so
  // one missed endFrame does not spoil this frame.
  if (inFrame_) misuse("beginFrame inside a frame");
  inFrame_ = true;
  copies_ = 0;
  geometries_ = 0;
  clips_.clear();
  clipsOutsideCapture_.clear();
  captureTexture_ = nullptr;
  capture_ = nullptr;
  capturing_ = false;

  // The target comes first because SDL's clip and clear act on the current render target.
  SDL_SetRenderTarget(renderer_, options_.outputTarget);
  readOutputSize();
  visibleSize_ = visibleSize;
  // Height alone sets the scale: 1080 pixels over 720 units gives 1.5, whatever the width.
  pixelsPerUnit_ =
      visibleSize.height > 0.0f ? static_cast<float>(outputH_) / visibleSize.height : 1.0f;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const PixelClip& c = clips_.back();
  // SDL keeps its earlier clip meanwhile; popping back to a usable clip, or to none, sets it
  // afresh.
  if (c.w <= 0 || c.h <= 0) return;  // drawQuad skips everything instead
  const SDL_Rect rect{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::pushClip(const Rect& designRect) {
  if (!inFrame_) return misuse("pushClip outside a frame");
  const AffineTransform toPixels = designToPixels(pixelsPerUnit_, static_cast<float>(outputH_));
  // With y flipped, the design top (maxY) is the smaller pixel y. At scale 1.5 and output height
  // 1080, x 10..110 and y 20..70 become x 15..165 and y 975..1050.
  const Vec2 topLeft = toPixels.apply(Vec2(designRect.minX(), designRect.maxY()));
  const Vec2 bottomRight = toPixels.apply(Vec2(designRect.maxX(), designRect.minY()));
  int x0 = edge(topLeft.x), y0 = edge(topLeft.y);
  int x1 = edge(bottomRight.x), y1 = edge(bottomRight.y);
  // Each entry is already cut to those below it, so only the top one matters here. Outer x 0..100
  // with new x 80..150 leaves 80..100, width 20.
  if (!clips_.empty()) {
    const PixelClip& outer = clips_.back();
    x0 = std::max(x0, outer.x);
    y0 = std::max(y0, outer.y);
    x1 = std::min(x1, outer.x + outer.w);
    y1 = std::min(y1, outer.y + outer.h);
  }
  // Clips that do not meet would give a negative size; it becomes 0, and the entry is still pushed
  // so that its popClip has something to remove.
  clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip();
}

void SdlRenderer::popClip() {
  if (clips_.empty()) return misuse("popClip without pushClip");
  clips_.pop_back();
  applyClip();
}

void SdlRenderer::drawQuad(const TexturedQuad& quad) {
  if (!inFrame_) return misuse("drawQuad outside a frame");
  if (!quad.texture || quad.tint.a == 0) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  const AffineTransform toPixels = designToPixels(pixelsPerUnit_, static_cast<float>(outputH_));
  if (isDegenerate(quad, toPixels)) return;
  // Asked for only after the tests above, so that a quad which cannot show causes no upload.
  SDL_Texture* texture = textures_.prepare(*quad.texture);
  if (!texture) return;

  Color4B tint = quad.tint;
  if (textures_.isOwnCapture(*quad.texture) && premultipliedSupported_) {
    if (SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(premultipliedBlend_)) != 0) {
      // The software renderer knows only the fixed modes: plain blending
      // darkens half-transparent capture edges slightly, nothing worse.
      premultipliedSupported_ = false;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
      // The source factor is ONE, so tint alpha must also scale the colour, or a fading capture
      // would stay too bright: 200 at alpha 128 becomes 100.
      tint.r = static_cast<uint8_t>(tint.r * tint.a / 255);
      tint.g = static_cast<uint8_t>(tint.g * tint.a / 255);
      tint.b = static_cast<uint8_t>(tint.b * tint.a / 255);
    }
  }

  if (auto copy = placeAsCopy(quad, toPixels)) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const bool upright = copy->angleDegrees == 0.0 && !copy->flipVertical;
    // 2560 x 1440 (3,686,400 pixels) is drawn whole, while 3840 x 2160 (8,294,400) is split.
    if (upright && static_cast<double>(copy->destW) * copy->destH > kMaxCopyPixels) {
      for (const CopyPlacement& piece : splitCopyAtBounds(*copy, visibleBounds(), kMaxCopyPixels))
        drawCopy(texture, piece);
    } else {
      drawCopy(texture, *copy);
    }
    // Counts the quad once, however many pieces were drawn.
    ++copies_;
    return;
  }
  // The vertices carry the tint here, so modulation left on the texture by an earlier copy goes
  // back to neutral.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  drawAsGeometry(texture, quad, tint);
}

void SdlRenderer::drawCopy(SDL_Texture* texture, const CopyPlacement& copy) {
  const SDL_Rect source{copy.sourceX, copy.sourceY, copy.sourceW, copy.sourceH};
  const SDL_FRect dest{copy.destX, copy.destY, copy.destW, copy.destH};
  // SDL's software renderer turns and flips through temporary pictures of
  // the copy's size: an upright copy takes the plain path.
  if (copy.angleDegrees == 0.0 && !copy.flipVertical) {
    SDL_RenderCopyF(renderer_, texture, &source, &dest);
    return;
  }
  SDL_RenderCopyExF(renderer_, texture, &source, &dest, copy.angleDegrees, nullptr,
                    copy.flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

PixelBounds SdlRenderer::visibleBounds() const {
  // A capture draws into its own texture, as wide as captureWidth().
  const PixelBounds all{0, 0, capture_ ? captureWidth() : outputW_, std::max(1, outputH_)};
  if (clips_.empty()) return all;
  const PixelClip& c = clips_.back();
  const int x0 = std::max(all.x, c.x), y0 = std::max(all.y, c.y);
  // all starts at 0, so its width and height double as right and bottom edges. A clip at x -20,
  // 100 wide, leaves x 0..80.
  const int x1 = std::min(all.w, c.x + c.w), y1 = std::min(all.h, c.y + c.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlRenderer::drawAsGeometry(SDL_Texture* texture, const TexturedQuad& quad, Color4B tint) {
  const AffineTransform toPixels = designToPixels(pixelsPerUnit_, static_cast<float>(outputH_));
  const QuadCorners at = quadCorners(quad, toPixels);
  const SourceCorners from = sourceCorners(quad);
  int texW = 0, texH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  if (texW <= 0 || texH <= 0) return;
  // SDL wants texture coordinates from 0 to 1: texel 64 of 256 becomes 0.25.
  const float invW = 1.0f / static_cast<float>(texW);
  const float invH = 1.0f / static_cast<float>(texH);
  const SDL_Color color = toSdl(tint);
  auto vertex = [&](Vec2 p, Vec2 t) {
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{t.x * invW, t.y * invH}};
  };
  const SDL_Vertex vertices[4] = {
      vertex(at.topLeft, from.topLeft), vertex(at.topRight, from.topRight),
      vertex(at.bottomRight, from.bottomRight), vertex(at.bottomLeft, from.bottomLeft)};
  // Two triangles sharing the diagonal from top left to bottom right; the indices rely on the
  // vertex order above.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
  ++geometries_;
}

void SdlRenderer::beginCapture() {
  if (!inFrame_) return misuse("beginCapture outside a frame");
  if (capturing_) return misuse("beginCapture inside a capture");
  // Set before the target is made, so that endCapture still matches when making it fails.
  capturing_ = true;
  captureTexture_ = textures_.makeCapture(captureWidth(), std::max(1, outputH_));
  capture_ = captureTexture_ ? textures_.captureTarget(*captureTexture_) : nullptr;
  clipsOutsideCapture_ = std::move(clips_);
  clips_.clear();
  if (!capture_) {
    // Keep the frame balanced: quads until endCapture are dropped by an
    // empty clip rather than drawn onto the output.
    clips_.push_back({0, 0, 0, 0});
    return;
  }
  SDL_SetRenderTarget(renderer_, capture_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Transparent black also wipes the earlier picture from a target the store reuses.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
}

RefPtr<Texture> SdlRenderer::endCapture() {
  if (!capturing_) {
    misuse("endCapture without beginCapture");
    return Texture::create(captureWidth(), std::max(1, outputH_), {});
  }
  RefPtr<Texture> result = std::move(captureTexture_);
  // After a failed capture the caller still gets a texture of the right size, not null; without
  // pixels, it draws nothing.
  if (!result) result = Texture::create(captureWidth(), std::max(1, outputH_), {});
  capturing_ = false;
  capture_ = nullptr;
  captureTexture_ = nullptr;
  clips_ = std::move(clipsOutsideCapture_);
  clipsOutsideCapture_.clear();
  // The target changes before applyClip, because the restored clip must land on the output and not
  // on the capture.
  SDL_SetRenderTarget(renderer_, options_.outputTarget);
  applyClip();
  return result;
}

int SdlRenderer::captureWidth() const {
  // 1280 units at scale 1.5 give 1920 pixels. At least 1, since makeCapture refuses a zero size.
  return std::max(1, edge(visibleSize_.width * pixelsPerUnit_));
}

void SdlRenderer::endFrame() {
  if (!inFrame_) return misuse("endFrame outside a frame");
  // Closed before the clip check: endCapture brings back the outer clips, so those left pushed are
  // noticed too, and the output is the target again before presenting.
  if (capturing_) {
    misuse("endFrame inside a capture");
    endCapture();
  }
  if (!clips_.empty()) misuse("endFrame with clips pushed");
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  inFrame_ = false;
  if (options_.present) SDL_RenderPresent(renderer_);
}

}  // namespace engine
