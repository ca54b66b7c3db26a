// An SDL renderer with no window on screen, for screenshots and tests. Two
// backends: SDL's "offscreen" video driver with its OpenGL renderer (Mesa's
// llvmpipe; needs no X server), or SDL's software renderer on a surface,
// which needs nothing at all. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sdl_renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class OffscreenCanvas {
 public:
  enum class Backend {
    /// OpenGL through the offscreen video driver when it opens, else software.
    Automatic,
    Software,
  };

  /// A canvas of `w` x `h` pixels, or null (logged) when none can be made.
  /// The environment variable TINDROVEL_OFFSCREEN=software forces the
  /// software backend, and so do sanitizer builds (see sanitizer_build.h).
  static std::unique_ptr<OffscreenCanvas> create(int w, int h, Backend backend);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  /// "opengl" or "software".
  const std::string& backendName() const { return backendName_; }
  SdlRenderer& renderer() { return *renderer_; }

  /// What was drawn: RGBA8, rows from the top; empty on failure (logged).
  std::vector<uint8_t> readPixels();
  /// Writes what was drawn as a PNG file; false (logged) on failure.
  bool savePng(const std::string& path);

 private:
  OffscreenCanvas() = default;
  bool openSoftware(int w, int h);
  bool openOpenGl(int w, int h);
  void closeVideo();

  int width_ = 0;
  int height_ = 0;
  std::string backendName_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  bool ownsVideo_ = false;
  // Declared last: destroyed first, while the SDL renderer still exists.
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
