/*
 * Opens an SDL renderer that shows nothing on screen, lends it out for drawing and reads the
 * result back as bytes or as a PNG. OpenGL is tried first where allowed, and a failed attempt
 * undoes what it opened because the software attempt then runs on the same object. Afterwards
 * `target_` alone tells the two apart: set, the frame is in that texture; null, it is in the
 * surface.
 */
#include "engine/render/offscreen_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/png_row_writer.h"
#include "engine/render/sanitizer_build.h"

namespace engine {
namespace {

// Pixels read back at once while a PNG is written.
constexpr size_t kStripBytes = 4u << 20;

bool softwareForced() {
  if (kSanitizerBuild) return true;
  const char* forced = std::getenv("TINDROVEL_OFFSCREEN");
  return forced && std::strcmp(forced, "software") == 0;
}

// Index of SDL's desktop OpenGL render driver, or -1.
int openGlDriverIndex() {
  // Looked up by name because a driver's index depends on how SDL was built.
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0) return i;
  }
  return -1;
}

}  // namespace

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int w, int h, Backend backend) {
  // The upper limit also keeps later int arithmetic small: a row is at most 16384 * 4 = 65536
  // bytes.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    log("OffscreenCanvas: bad size %dx%d", w, h);
    return nullptr;
  }
  std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas());
  if (backend == Backend::Automatic && !softwareForced() && canvas->openOpenGl(w, h)) {
    return canvas;
  }
  if (canvas->openSoftware(w, h)) return canvas;
  return nullptr;
}

bool OffscreenCanvas::openSoftware(int w, int h) {
  // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, the order the PNG writer
  // takes.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    log("OffscreenCanvas: no %dx%d surface: %s", w, h, SDL_GetError());
    return false;
  }
  sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdlRenderer_) {
    log("OffscreenCanvas: no software renderer: %s", SDL_GetError());
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  width_ = w;
  height_ = h;
  backendName_ = "software";
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, SdlRenderer::Options{nullptr, false});
  return true;
}

bool OffscreenCanvas::openOpenGl(int w, int h) {
  // Only when nobody else owns SDL's video: a window's driver (or the
  // dummy driver of the tests) must not be swapped underneath it.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    // Override priority beats a driver named in the environment. The driver is picked during the
    // init call, so the hint is reset right after it and steers no later start of video.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!opened) return false;
    ownsVideo_ = true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // Video that was already running may use another driver; `ownsVideo_` is then false and
  // closeVideo() leaves it running.
  if (!driver || std::strcmp(driver, "offscreen") != 0) {
    closeVideo();
    return false;
  }

  window_ = SDL_CreateWindow("offscreen", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window_) {
    const int openGl = openGlDriverIndex();
    if (openGl >= 0) {
      sdlRenderer_ = SDL_CreateRenderer(window_, openGl,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
  }
  SDL_RendererInfo info{};
  if (sdlRenderer_ && SDL_GetRendererInfo(sdlRenderer_, &info) == 0 &&
      std::strcmp(info.name, "opengl") == 0) {
    target_ =
        SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  }
  // `target_` is still null if any step above failed, so this one test covers window, driver,
  // renderer and texture. The pointers are cleared so that neither the software attempt nor the
  // destructor meets a freed one.
  if (!target_) {
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    sdlRenderer_ = nullptr;
    window_ = nullptr;
    closeVideo();
    return false;
  }
  width_ = w;
  height_ = h;
  backendName_ = "opengl";
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, SdlRenderer::Options{target_, false});
  return true;
}

OffscreenCanvas::~OffscreenCanvas() {
  // Users go before what they use: the wrapper and the texture before the SDL renderer, the
  // renderer before its window or surface, and video last.
  renderer_.reset();
  if (target_) SDL_DestroyTexture(target_);
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  closeVideo();
}

void OffscreenCanvas::closeVideo() {
  // Clearing the flag makes a second call do nothing, as when the destructor follows a failed
  // OpenGL attempt.
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

std::vector<uint8_t> OffscreenCanvas::readPixels() {
  std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u);
  // SDL reads from the current render target, so the texture is selected first; it stays selected
  // afterwards.
  if (target_) SDL_SetRenderTarget(sdlRenderer_, target_);
  if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                           width_ * 4) != 0) {
    log("OffscreenCanvas: cannot read pixels: %s", SDL_GetError());
    return {};
  }
  return pixels;
}

bool OffscreenCanvas::savePng(const std::string& path) {
  std::unique_ptr<PngRowWriter> png = PngRowWriter::open(path, width_, height_);
  if (!png) return false;
  // Read back a strip at a time: the canvas stays the only full-size copy of
  // the frame (a 16384 x 16384 one is a GiB by itself).
  const size_t rowBytes = static_cast<size_t>(width_) * 4u;
  // A 16384 pixel wide canvas has 65536 byte rows, so a strip holds 64 of them. The clamp stops a
  // small canvas from getting more rows than it has, and keeps the loop's step above zero.
  const int stripRows = static_cast<int>(std::clamp<size_t>(kStripBytes / rowBytes, 1, height_));
  std::vector<uint8_t> strip(rowBytes * static_cast<size_t>(stripRows));
  if (target_) SDL_SetRenderTarget(sdlRenderer_, target_);
  for (int top = 0; top < height_; top += stripRows) {
    // The last strip may be shorter: 150 rows in strips of 64 go out as 64, 64 and 22.
    const SDL_Rect rows{0, top, width_, std::min(stripRows, height_ - top)};
    if (SDL_RenderReadPixels(sdlRenderer_, &rows, SDL_PIXELFORMAT_RGBA32, strip.data(),
                             static_cast<int>(rowBytes)) != 0) {
      log("OffscreenCanvas: cannot read pixels: %s", SDL_GetError());
      // Returning early destroys the unfinished writer, which removes the partial file.
      return false;
    }
    if (!png->writeRows(strip.data(), rows.h, rowBytes)) return false;
  }
  // Without this call the writer's destructor would delete the file even though every row was
  // written.
  return png->finish();
}

}  // namespace engine
