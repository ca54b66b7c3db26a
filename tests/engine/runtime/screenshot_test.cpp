// Screenshots of a director's frame: a small known scene, read back from
// the PNG file.
#include "engine/runtime/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"
#include "engine/scene/view.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

RefPtr<Texture> solid(int w, int h, Color4B c) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  return Texture::create(w, h, std::move(rgba));
}

// Each backend that opens here: the software one always, OpenGL through
// the offscreen video driver where the machine has it (else it falls back).
class ScreenshotBase : public ::testing::Test {
 protected:
  virtual const char* backendParam() const = 0;
  void SetUp() override {
    setenv("TINDROVEL_OFFSCREEN", backendParam(), 1);
    Director::instance().reset();
    // 192 x 108 pixels showing the 960 x 540 design: 0.2 pixels per unit.
    auto view = View::create("Korvadel", Size(192, 108));
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    Director::instance().setView(view);
    path_ = (fs::temp_directory_path() / ("tindrovel-shot-" + std::to_string(::getpid()) + ".png"))
                .string();
  }
  void TearDown() override {
    Director::instance().reset();
    releaseScreenshotCanvas();
    fs::remove(path_);
    unsetenv("TINDROVEL_OFFSCREEN");
  }

  // Colour of pixel (x, y) of the saved file, y down from the top.
  SDL_Color pixel(SDL_Surface* image, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
    SDL_Color c{};
    SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(row + x * 4), image->format, &c.r, &c.g, &c.b,
                &c.a);
    return c;
  }

  std::string path_;
};

class ScreenshotTest : public ScreenshotBase, public ::testing::WithParamInterface<const char*> {
 protected:
  const char* backendParam() const override { return GetParam(); }
};

TEST_P(ScreenshotTest, WritesTheRunningSceneWithPositionOpacityAndOrder) {
  auto scene = Scene::create();
  // A red square in the bottom-left quarter, and a blue half-transparent one
  // over its right half, drawn later by z order although added first.
  auto blue = Sprite::createWithTexture(solid(200, 200, {0, 0, 255, 255}));
  blue->setPosition(300, 150);
  blue->setOpacity(128);
  scene->addChild(blue, 2);
  auto red = Sprite::createWithTexture(solid(200, 200, {255, 0, 0, 255}));
  red->setPosition(200, 150);
  scene->addChild(red, 1);
  Director::instance().runWithScene(scene);

  ASSERT_TRUE(saveScreenshot(Director::instance(), 192, 108, path_));
  SDL_Surface* loaded = IMG_Load(path_.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 192);
  EXPECT_EQ(image->h, 108);

  // Design (150, 150): red only. Pixel (30, 108 - 30).
  SDL_Color c = pixel(image, 30, 78);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.b, 0);
  // Design (250, 150): blue at half opacity over red.
  c = pixel(image, 50, 78);
  EXPECT_NEAR(c.r, 127, 3);
  EXPECT_NEAR(c.b, 128, 3);
  // Design (350, 150): blue at half opacity over black.
  c = pixel(image, 70, 78);
  EXPECT_EQ(c.r, 0);
  EXPECT_NEAR(c.b, 128, 3);
  // Far corner: the clear colour, opaque.
  c = pixel(image, 180, 10);
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 255);
  SDL_FreeSurface(image);
}

RefPtr<Scene> filledScene(Color4B colour) {
  auto scene = Scene::create();
  auto fill = Sprite::createWithTexture(solid(960, 540, colour));
  fill->setPosition(480, 270);
  scene->addChild(fill);
  return scene;
}

struct TransitionCase {
  const char* name;
  const char* backend;
  TransitionKind kind;
  // Design points showing the new scene and the old one half-way through.
  Vec2 showsNew, showsOld;
};

class TransitionScreenshot : public ScreenshotBase,
                             public ::testing::WithParamInterface<TransitionCase> {
 protected:
  const char* backendParam() const override { return GetParam().backend; }
};

TEST_P(TransitionScreenshot, HalfWayShowsTheNewSceneWhereTheTransitionHasReached) {
  const TransitionCase& c = GetParam();
  auto& director = Director::instance();
  director.runWithScene(filledScene({255, 0, 0, 255}));
  director.replaceScene(filledScene({0, 0, 255, 255}), Transition{c.kind, 0.8f});
  for (int frame = 0; frame < 25; ++frame) director.stepFrame();
  ASSERT_TRUE(director.isInTransition());

  ASSERT_TRUE(saveScreenshot(director, 192, 108, path_));
  SDL_Surface* loaded = IMG_Load(path_.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  auto designPixel = [&](Vec2 p) {
    return pixel(image, static_cast<int>(p.x * 0.2f), 107 - static_cast<int>(p.y * 0.2f));
  };
  const SDL_Color fresh = designPixel(c.showsNew);
  EXPECT_GT(fresh.b, 200) << "new scene at " << c.showsNew.x << "," << c.showsNew.y;
  EXPECT_LT(fresh.r, 30);
  const SDL_Color old = designPixel(c.showsOld);
  EXPECT_GT(old.r, 200) << "old scene at " << c.showsOld.x << "," << c.showsOld.y;
  EXPECT_LT(old.b, 30);
  SDL_FreeSurface(image);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionScreenshot,
    ::testing::Values(
        // The wipe has uncovered the left half.
        TransitionCase{
            "wipe", "software", TransitionKind::ProgressHorizontal, {100, 270}, {900, 270}},
        // The page, hinged on the left, is open to about seven tenths.
        TransitionCase{
            "page_turn", "software", TransitionKind::PageTurnBackward, {100, 270}, {900, 270}},
        // The tiles went first at the bottom-left, last at the top-right.
        TransitionCase{
            "tiles", "software", TransitionKind::FadeTilesTopRight, {30, 30}, {930, 510}},
        // The same through OpenGL where it opens: captures blend premultiplied there.
        TransitionCase{"page_turn_automatic",
                       "automatic",
                       TransitionKind::PageTurnBackward,
                       {100, 270},
                       {900, 270}},
        TransitionCase{"tiles_automatic",
                       "automatic",
                       TransitionKind::FadeTilesTopRight,
                       {30, 30},
                       {930, 510}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ScreenshotTest, ReportsAFileThatCannotBeWritten) {
  Director::instance().runWithScene(Scene::create());
  EXPECT_FALSE(saveScreenshot(Director::instance(), 64, 36, "/nonexistent-folder/x/shot.png"));
}

TEST_P(ScreenshotTest, RefusesAnImpossibleSize) {
  Director::instance().runWithScene(Scene::create());
  EXPECT_FALSE(saveScreenshot(Director::instance(), 0, 36, path_));
}

INSTANTIATE_TEST_SUITE_P(Backends, ScreenshotTest, ::testing::Values("software", "automatic"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace engine
