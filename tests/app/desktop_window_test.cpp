// The game's window on a real display (Xvfb in the test run): it opens with
// its title, the SDL renderer draws into it, full screen toggles. Skipped
// where only SDL's dummy video driver exists.
#include "app/desktop/desktop_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sdl_renderer.h"

namespace app {
namespace {

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      GTEST_SKIP() << "no real display";
    }
    std::string error;
    window_ = DesktopWindow::open("Korvadel", 320, 180, false, &error);
    ASSERT_NE(window_, nullptr) << error;
    window_->show();
    SDL_PumpEvents();
  }
  void TearDown() override {
    window_.reset();
    // All of SDL, so that it lets go of its display and message-bus links.
    SDL_Quit();
  }
  std::unique_ptr<DesktopWindow> window_;
};

TEST_F(DesktopWindowTest, OpensResizableWithTheViewsName) {
  EXPECT_STREQ(SDL_GetWindowTitle(window_->window()), "Korvadel");
  EXPECT_NE(SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_EQ(window_->points(), engine::Size(320, 180));
  EXPECT_EQ(window_->pixels(), engine::Size(320, 180));
  EXPECT_FALSE(window_->rendererName().empty());
}

TEST_F(DesktopWindowTest, TheSdlRendererDrawsIntoTheWindow) {
  std::vector<uint8_t> red;
  for (int i = 0; i < 16 * 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
  auto texture = engine::Texture::create(16, 16, std::move(red));
  engine::SdlRenderer renderer(window_->renderer(), engine::SdlRenderer::Options{nullptr, false});
  // 180 pixels show 540 units: three units a pixel. The quad covers
  // units 0-48 across and up: pixels 0-16 from the left, 164-180 from the top.
  renderer.beginFrame(engine::Size(960, 540), engine::Color4B{0, 0, 64, 255});
  engine::TexturedQuad quad;
  quad.texture = texture.get();
  quad.source = engine::Rect(0, 0, 16, 16);
  quad.local = engine::Rect(0, 0, 16, 16);
  quad.toDesign = engine::AffineTransform::scaling(3, 3);
  renderer.drawQuad(quad);
  renderer.endFrame();

  std::vector<uint8_t> pixels(320 * 180 * 4);
  ASSERT_EQ(SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                 pixels.data(), 320 * 4),
            0)
      << SDL_GetError();
  auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 320 + x) * 4]; };
  EXPECT_EQ(at(8, 172)[0], 255);
  EXPECT_EQ(at(8, 172)[2], 0);
  EXPECT_EQ(at(100, 100)[0], 0);
  EXPECT_EQ(at(100, 100)[2], 64);
  SDL_RenderPresent(window_->renderer());
}

TEST_F(DesktopWindowTest, FullScreenTogglesOnTheDesktopWithoutAModeChange) {
  window_->toggleFullscreen();
  EXPECT_TRUE(window_->isFullscreen());
  window_->toggleFullscreen();
  EXPECT_FALSE(window_->isFullscreen());
}

// SDL's software renderer shows its frames through X11's own surface, not
// through a texture of an OpenGL renderer made for it (the whole GL driver
// loaded for a finished frame).
TEST(DesktopWindowSoftware, ShowsItsFramesThroughTheWindowSystemsSurface) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0 ||
      SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION") != nullptr) {
    SDL_Quit();
    GTEST_SKIP() << "not on X11, or told otherwise";
  }
  std::string error;
  std::unique_ptr<DesktopWindow> window = DesktopWindow::open("Korvadel", 64, 36, false, &error);
  ASSERT_NE(window, nullptr) << error;
  window->show();
  EXPECT_EQ(window->rendererName(), "software");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");

  SDL_SetRenderDrawColor(window->renderer(), 0, 200, 0, 255);
  SDL_RenderClear(window->renderer());
  const SDL_Rect first{0, 0, 1, 1};
  Uint8 pixel[4] = {};
  EXPECT_EQ(SDL_RenderReadPixels(window->renderer(), &first, SDL_PIXELFORMAT_RGBA32, pixel, 4), 0)
      << SDL_GetError();
  EXPECT_EQ(pixel[1], 200);
  SDL_RenderPresent(window->renderer());
  window.reset();
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  SDL_Quit();
}

}  // namespace
}  // namespace app
