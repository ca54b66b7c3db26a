// The game's window and its SDL renderer: resizable, optionally full screen
// on the desktop (no mode change), with an accelerated renderer when one
// opens and SDL's software renderer otherwise.
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"

struct SDL_Renderer;
struct SDL_Window;

namespace app {

class DesktopWindow {
 public:
  /// Opens the window hidden (show() after the game has booted). Null with
  /// `error` set when there is no display or no renderer.
  static std::unique_ptr<DesktopWindow> open(const std::string& title, int width, int height,
                                             bool fullscreen, std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Name of the SDL render driver ("opengl", "software", ...).
  const std::string& rendererName() const { return rendererName_; }
  bool hasVsync() const { return vsync_; }

  void show();
  /// Window size in points (mouse coordinates).
  engine::Size points() const;
  /// Drawable size in pixels.
  engine::Size pixels() const;
  bool isFullscreen() const;
  void toggleFullscreen();

 private:
  DesktopWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  bool vsync_ = false;
};

}  // namespace app
