// The Renderer on top of an SDL_Renderer: a window's, or an offscreen one
// for screenshots. Draws each quad with the cheapest SDL call that is exact
// (a rotate-and-flip copy; textured triangles only for skewed quads or
// fractional source rectangles), clips with the SDL clip rectangle and
// captures into render-target textures.
//
// Output: the SDL renderer's output, or a render-target texture given to the
// constructor (offscreen drawing reads its pixels back from there). Design
// units map onto the output with one scale, output height / visible height,
// y flipped, origin at the bottom-left.
#pragma once

#include <vector>

#include "engine/render/copy_split.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_texture_store.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderer : public Renderer {
 public:
  struct Options {
    /// Drawn into instead of the renderer's own output; not owned.
    SDL_Texture* outputTarget = nullptr;
    /// SDL_RenderPresent at endFrame (windows).
    bool present = true;
    /// Textures let their own pixels go once uploaded (SdlTextureStore):
    /// for a renderer that lives as long as the pictures it draws.
    bool releasesPixels = false;
  };

  /// `renderer` is not owned; it must outlive this object.
  SdlRenderer(SDL_Renderer* renderer, Options options);
  explicit SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, Options{}) {}

  void beginFrame(Size visibleSize, Color4B clear) override;
  void drawQuad(const TexturedQuad& quad) override;
  void pushClip(const Rect& designRect) override;
  void popClip() override;
  void beginCapture() override;
  RefPtr<Texture> endCapture() override;
  void endFrame() override;

  /// Output size in pixels, as read at the last beginFrame().
  int outputWidth() const { return outputW_; }
  int outputHeight() const { return outputH_; }
  /// Draw calls of the current frame by kind (tests, benchmarks).
  int copyCount() const { return copies_; }
  int geometryCount() const { return geometries_; }
  /// Logged contract breaks (unbalanced clip or capture, draw outside a frame).
  int misuseCount() const { return misuse_; }
  SdlTextureStore& textures() { return textures_; }

 private:
  struct PixelClip {
    int x = 0, y = 0, w = 0, h = 0;
  };
  void readOutputSize();
  int captureWidth() const;
  void applyClip();
  void misuse(const char* what);
  void drawAsGeometry(SDL_Texture* texture, const TexturedQuad& quad, Color4B tint);
  void drawCopy(SDL_Texture* texture, const CopyPlacement& copy);
  /// What the next draw may change: the output (or capture) within the clip.
  PixelBounds visibleBounds() const;

  SDL_Renderer* renderer_;
  Options options_;
  SdlTextureStore textures_;
  int outputW_ = 0;
  int outputH_ = 0;
  float pixelsPerUnit_ = 1.0f;
  Size visibleSize_;
  bool inFrame_ = false;
  bool capturing_ = false;
  SDL_Texture* capture_ = nullptr;
  RefPtr<Texture> captureTexture_;
  std::vector<PixelClip> clips_;
  std::vector<PixelClip> clipsOutsideCapture_;
  int copies_ = 0;
  int geometries_ = 0;
  int misuse_ = 0;
  int premultipliedBlend_ = 0;
  bool premultipliedSupported_ = true;
};

}  // namespace engine
