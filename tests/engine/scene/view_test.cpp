/*
 * Tests how a view fits the design area to a screen and turns window pixels into design units.
 * setDesignResolutionSize takes the size and a policy, from which scale and visible area follow;
 * conversion then undoes the scale and any border and flips y, since pixels count from the top.
 */
#include "engine/scene/view.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ViewTest, FixedHeightKeeps540UnitsAndWidensWithTheScreen) {
  struct Case {
    std::string name;
    Size screen;
    Size visible;
    float scale;
  };
  const Case cases[] = {
      {"4:3", {1024, 768}, {720, 540}, 768.0f / 540.0f},
      {"4:3 small", {800, 600}, {720, 540}, 600.0f / 540.0f},
      {"16:9", {1920, 1080}, {960, 540}, 2.0f},
      {"16:9 design size", {960, 540}, {960, 540}, 1.0f},
      {"18:9", {2160, 1080}, {1080, 540}, 2.0f},
      {"odd width rounds up", {1281, 720}, {961, 540}, 720.0f / 540.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = View::create("Korvadel", c.screen);
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(view->getVisibleSize(), c.visible);
    EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(view->getScale(), c.scale);
  }
}

TEST(ViewTest, WindowPixelsConvertToDesignUnitsWithYUp) {
  struct Case {
    std::string name;
    ResolutionPolicy policy;
    Size screen;
    Vec2 pixel;
    Vec2 design;
  };
  const Case cases[] = {
      {"fixed height, top-left", ResolutionPolicy::FixedHeight, {1920, 1080}, {0, 0}, {0, 540}},
      {"fixed height, bottom-right",
       ResolutionPolicy::FixedHeight,
       {1920, 1080},
       {1920, 1080},
       {960, 0}},
      {"fixed height, 4:3 centre",
       ResolutionPolicy::FixedHeight,
       {1024, 768},
       {512, 384},
       {360, 270}},
      {"show all, letterboxed", ResolutionPolicy::ShowAll, {960, 640}, {0, 50}, {0, 540}},
      {"exact fit stretches", ResolutionPolicy::ExactFit, {480, 540}, {240, 270}, {480, 270}},
  };
  // Show all scales by 1 here and leaves borders of (640 - 540) / 2 = 50 pixels, so pixel row 50
  // is design y 540. Exact fit scales each axis separately: x is 240 / 0.5 = 480, y is 540 - 270 =
  // 270.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = View::create("v", c.screen);
    view->setDesignResolutionSize(960, 540, c.policy);
    const Vec2 got = view->convertPixelToDesign(c.pixel);
    EXPECT_NEAR(got.x, c.design.x, 1e-3);
    EXPECT_NEAR(got.y, c.design.y, 1e-3);
  }
}

TEST(ViewTest, BadDesignSizeIsIgnored) {
  auto view = View::create("v", Size(1920, 1080));
  view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
  // One bad dimension rejects the whole call, so the policy passed with it is not taken over
  // either.
  view->setDesignResolutionSize(0, 540, ResolutionPolicy::ExactFit);
  EXPECT_EQ(view->getDesignResolutionSize(), Size(960, 540));
  EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FixedHeight);
}

TEST(ViewTest, ContextAttributesAreKeptForTheSurface) {
  // Set on the class and not on a view, the attributes remain in force after this test.
  View::setContextAttributes({8, 8, 8, 8, 24, 8});
  const auto a = View::getContextAttributes();
  EXPECT_EQ(a.red + a.green + a.blue + a.alpha, 32);
  EXPECT_EQ(a.depth, 24);
  EXPECT_EQ(a.stencil, 8);
}

}  // namespace
}  // namespace engine
