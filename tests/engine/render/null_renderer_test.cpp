/*
 * Drives NullRenderer through whole frames and reads back what it recorded: the quads with the
 * clip and capture state they were drawn under, the size of a capture, and the number of calls
 * made out of order. Clips and captures have to be closed again before endFrame for that number to
 * stay at zero.
 */
#include "engine/render/null_renderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TexturedQuad quadOf(const Texture& t) {
  TexturedQuad q;
  q.texture = &t;
  q.local = Rect(0, 0, 1, 1);
  return q;
}

TEST(NullRendererTest, RecordsQuadsWithTheClipAndCaptureInForce) {
  auto t = Texture::create(1, 1, {}, "t");
  NullRenderer r(2.0f);
  r.beginFrame(Size(960, 540), kBlack);
  r.drawQuad(quadOf(*t));
  r.pushClip(Rect(0, 0, 100, 100));
  r.pushClip(Rect(50, 50, 100, 100));
  r.drawQuad(quadOf(*t));
  r.popClip();
  r.popClip();
  r.beginCapture();
  r.drawQuad(quadOf(*t));
  auto capture = r.endCapture();
  r.endFrame();
  ASSERT_EQ(r.quads().size(), 3u);
  EXPECT_FALSE(r.quads()[0].clipped);
  EXPECT_TRUE(r.quads()[1].clipped);
  // The second clip is cut to the first: 50 to 150 within 0 to 100 leaves 50 to 100.
  EXPECT_EQ(r.quads()[1].clip, Rect(50, 50, 50, 50));
  EXPECT_TRUE(r.quads()[2].captured);
  // The capture has the size of the output, 960 x 540 units at scale 2.
  EXPECT_EQ(capture->pixelsWide(), 1920);
  EXPECT_EQ(capture->pixelsHigh(), 1080);
  EXPECT_EQ(r.misuseCount(), 0);
}

TEST(NullRendererTest, CountsBrokenContracts) {
  auto t = Texture::create(1, 1, {});
  NullRenderer r;
  r.drawQuad(quadOf(*t));  // outside a frame
  r.beginFrame(Size(10, 10), kBlack);
  r.popClip();  // nothing pushed
  r.pushClip(Rect(0, 0, 1, 1));
  r.endFrame();  // clip left open
  EXPECT_EQ(r.misuseCount(), 3);
}

}  // namespace
}  // namespace engine
