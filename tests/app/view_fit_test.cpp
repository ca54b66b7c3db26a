/*
 * Checks how a view is refitted when its window's drawable changes size: the design height stays
 * at 540 units and the visible width follows the window's shape. Each case starts from the same
 * 1280x720 view, so what is read back afterwards comes from the one fitting call.
 */
#include "app/desktop/view_fit.h"

#include <gtest/gtest.h>

namespace app {
namespace {

struct FitCase {
  float pixelsW, pixelsH;
  float visibleW;
};

class FitViewToWindow : public ::testing::TestWithParam<FitCase> {};

// The policy is read back too, because a fit that replaced FixedHeight would change how later
// sizes are worked out.
TEST_P(FitViewToWindow, KeepsTheHeightAndLetsTheWidthFollowTheWindow) {
  auto view = engine::View::create("Korvadel", engine::Size(1280, 720));
  view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::FixedHeight);
  fitViewToWindow(*view, engine::Size(GetParam().pixelsW, GetParam().pixelsH));
  EXPECT_EQ(view->getFrameSize(), engine::Size(GetParam().pixelsW, GetParam().pixelsH));
  EXPECT_EQ(view->getVisibleSize(), engine::Size(GetParam().visibleW, 540));
  EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
  EXPECT_FLOAT_EQ(view->getScale(), GetParam().pixelsH / 540.0f);
}

// The visible width is 540 * pixelsW / pixelsH: 1024x768 gives 540 * 1024 / 768 = 720.
INSTANTIATE_TEST_SUITE_P(Windows, FitViewToWindow,
                         ::testing::Values(FitCase{1280, 720, 960},    // 16:9
                                           FitCase{1024, 768, 720},    // 4:3
                                           FitCase{2160, 1080, 1080},  // 18:9
                                           FitCase{1000, 700, 772},    // 771.43 rounds up
                                           FitCase{540, 1080, 270}),   // standing
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           return std::to_string(static_cast<int>(info.param.pixelsW)) + "x" +
                                  std::to_string(static_cast<int>(info.param.pixelsH));
                         });

// A height of 0 would leave no scale to divide by, so the call must change nothing: the frame
// stays 1280x720 and the visible width 540 * 1280 / 720 = 960.
TEST(FitViewToWindowEdge, IgnoresAnEmptyDrawable) {
  auto view = engine::View::create("Korvadel", engine::Size(1280, 720));
  view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::FixedHeight);
  fitViewToWindow(*view, engine::Size(0, 0));
  EXPECT_EQ(view->getFrameSize(), engine::Size(1280, 720));
  EXPECT_EQ(view->getVisibleSize(), engine::Size(960, 540));
}

}  // namespace
}  // namespace app
