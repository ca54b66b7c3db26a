#include "app/desktop/desktop_window.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/render/sanitizer_build.h"
#include "engine/scene/view.h"

namespace app {
namespace {

// The surface the application asked for in its context-attributes hook;
// they matter only to OpenGL renderers, and a display that cannot give them
// falls back to the defaults.
void requestContextAttributes() {
  const engine::View::ContextAttributes a = engine::View::getContextAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

// SDL's software renderer draws into the window's surface, which SDL would
// otherwise make a texture of an accelerated renderer: the whole OpenGL
// driver is loaded only to show a finished frame (under a software GL stack
// LLVM and a thread for each core, 60 MiB and more). X11 has a surface of
// its own in shared memory for that. Other video drivers may have none and
// keep SDL's way; SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
void preferTheWindowSystemsSurface() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int width, int height,
                                                   bool fullscreen, std::string* error) {
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  requestContextAttributes();
  preferTheWindowSystemsSurface();
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, flags);
  if (!w->window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 160, 90);

  if (!engine::kSanitizerBuild) {
    w->renderer_ = SDL_CreateRenderer(
        w->window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!w->renderer_) {
    if (!engine::kSanitizerBuild) {
      engine::log("desktop: no accelerated renderer (%s), drawing in software", SDL_GetError());
    }
    SDL_GL_ResetAttributes();
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->renderer_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
    w->rendererName_ = info.name ? info.name : "";
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  return w;
}

DesktopWindow::~DesktopWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void DesktopWindow::show() {
  SDL_ShowWindow(window_);
}

engine::Size DesktopWindow::points() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return engine::Size(static_cast<float>(w), static_cast<float>(h));
}

engine::Size DesktopWindow::pixels() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSizeInPixels(window_, &w, &h);
  return engine::Size(static_cast<float>(w), static_cast<float>(h));
}

bool DesktopWindow::isFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::toggleFullscreen() {
  const Uint32 next = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, next) != 0) {
    engine::log("desktop: cannot change full screen: %s", SDL_GetError());
  }
}

}  // namespace app
