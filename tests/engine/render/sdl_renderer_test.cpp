// The SDL renderer drawing into SDL's software renderer on a surface: the
// same code path as a window, with pixels we can read back.
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/offscreen_canvas.h"

namespace engine {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
// Opaque black: a pixel that no quad reached reads back as 0,0,0.
constexpr Color4B kClear{0, 0, 0, 255};

RefPtr<Texture> solidTexture(int w, int h, Color4B c) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  return Texture::create(w, h, std::move(rgba), "solid");
}

// Left half one colour, right half another.
RefPtr<Texture> splitTexture(int w, int h, Color4B left, Color4B right) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color4B c = x < w / 2 ? left : right;
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return Texture::create(w, h, std::move(rgba), "split");
}

// Source and local rectangle have the same size, so one texture pixel is one design unit before
// the transform. The quad holds only a pointer, so the texture has to live until the quad is
// drawn.
TexturedQuad wholeTexture(const Texture& t, AffineTransform toDesign, Color4B tint = kWhite) {
  TexturedQuad q;
  q.texture = &t;
  q.source = Rect(0, 0, static_cast<float>(t.pixelsWide()), static_cast<float>(t.pixelsHigh()));
  q.local = Rect(0, 0, static_cast<float>(t.pixelsWide()), static_cast<float>(t.pixelsHigh()));
  q.toDesign = toDesign;
  q.tint = tint;
  return q;
}

// A 64 x 64 pixel canvas showing a 64 x 64 design area: one pixel per unit.
class SdlRendererPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = OffscreenCanvas::create(64, 64, OffscreenCanvas::Backend::Software);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the canvas
    // without checking it.
    ASSERT_NE(canvas_, nullptr);
  }
  SdlRenderer& renderer() { return canvas_->renderer(); }
  void begin() { renderer().beginFrame(Size(64, 64), kClear); }
  // Ends the frame before reading back. at() looks at this snapshot and not at the canvas, so a
  // test has to call finish() before it checks colours.
  void finish() {
    renderer().endFrame();
    pixels_ = canvas_->readPixels();
    ASSERT_EQ(pixels_.size(), 64u * 64u * 4u);
  }
  // Colour at design point (x, y), y up.
  Color4B at(int x, int y) const {
    // Rows are stored from the top, four bytes a pixel: at(11, 31) is row 32, column 11, which
    // starts at byte (32 * 64 + 11) * 4 = 8236.
    const size_t i = (static_cast<size_t>(63 - y) * 64 + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }

  std::unique_ptr<OffscreenCanvas> canvas_;
  std::vector<uint8_t> pixels_;
};

// Alpha is left out, so EXPECT_COLOR compares only red, green and blue.
std::string show(Color4B c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
#define EXPECT_COLOR(actual, expected) EXPECT_EQ(show(actual), show(expected))

TEST_F(SdlRendererPixels, DrawsAQuadWhereItsTransformPutsIt) {
  auto red = solidTexture(20, 10, kRed);
  begin();
  renderer().drawQuad(wholeTexture(*red, AffineTransform::translation(10, 30)));
  finish();
  // The quad covers x 10 to 30 and y 30 to 40. The points lie just inside two opposite corners and
  // just outside each side, away from the edges themselves.
  EXPECT_COLOR(at(11, 31), kRed);
  EXPECT_COLOR(at(28, 38), kRed);
  EXPECT_COLOR(at(8, 35), kClear);
  EXPECT_COLOR(at(32, 35), kClear);
  EXPECT_COLOR(at(20, 28), kClear);
  EXPECT_COLOR(at(20, 42), kClear);
  // An upright quad has to take the plain copy path, not the triangles.
  EXPECT_EQ(renderer().copyCount(), 1);
  EXPECT_EQ(renderer().geometryCount(), 0);
}

TEST_F(SdlRendererPixels, ScalesTheOutputByItsHeightOverTheVisibleHeight) {
  auto red = solidTexture(10, 10, kRed);
  renderer().beginFrame(Size(32, 32), kClear);  // two pixels per unit
  renderer().drawQuad(wholeTexture(*red, AffineTransform::identity()));
  finish();
  // at() goes on counting canvas pixels, not units, so the 10 unit square ends at 20: 18 is inside
  // and 22 is not.
  EXPECT_COLOR(at(1, 1), kRed);
  EXPECT_COLOR(at(18, 18), kRed);
  EXPECT_COLOR(at(22, 10), kClear);
  EXPECT_COLOR(at(10, 22), kClear);
}

TEST_F(SdlRendererPixels, RotatesAQuadClockwise) {
  // 40 x 10 across the middle, turned a quarter about its centre: it stands.
  auto red = solidTexture(40, 10, kRed);
  // Read from the last line up: the quad's centre moves to the origin, the turn happens there, and
  // the result moves to (32, 32). Turning first would swing the quad around its corner. It ends up
  // at x 27 to 37 and y 12 to 52.
  const AffineTransform centred = AffineTransform::translation(32, 32)
                                      .after(AffineTransform::rotationClockwise(90))
                                      .after(AffineTransform::translation(-20, -5));
  begin();
  renderer().drawQuad(wholeTexture(*red, centred));
  finish();
  EXPECT_COLOR(at(32, 50), kRed);
  EXPECT_COLOR(at(32, 14), kRed);
  EXPECT_COLOR(at(48, 32), kClear);
  EXPECT_COLOR(at(16, 32), kClear);
}

struct OrientationCase {
  std::string name;
  AffineTransform toDesign;
  // Colour seen on the left and the right of the drawn quad.
  Color4B left, right;
  // How many plain copies and how many triangle draws the quad should take; the pair pins down the
  // path as well as the picture.
  int copies, geometries;
};

// The parameter comes in through WithParamInterface because the pixel fixture is already a Test;
// TestWithParam would add a second Test base.
class SdlRendererOrientation : public SdlRendererPixels,
                               public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(SdlRendererOrientation, ShowsThePictureTheRightWayRound) {
  const OrientationCase& c = GetParam();
  auto split = splitTexture(32, 16, kRed, kBlue);
  begin();
  renderer().drawQuad(wholeTexture(*split, c.toDesign));
  finish();
  // The quad spans x 16 to 48 with its halves meeting at 32, so 22 and 42 lie well within one half
  // each. The shear moves nothing at this height, as its shift of 0.25 * 8 = 2 is already taken
  // off its x offset.
  EXPECT_COLOR(at(22, 32), c.left);
  EXPECT_COLOR(at(42, 32), c.right);
  EXPECT_EQ(renderer().copyCount(), c.copies);
  EXPECT_EQ(renderer().geometryCount(), c.geometries);
}

// Every case puts the quad's centre at (32, 32).
INSTANTIATE_TEST_SUITE_P(
    Transforms, SdlRendererOrientation,
    ::testing::Values(
        OrientationCase{"plain", AffineTransform::translation(16, 24), kRed, kBlue, 1, 0},
        OrientationCase{"mirrored", AffineTransform{-1, 0, 0, 1, 48, 24}, kBlue, kRed, 1, 0},
        OrientationCase{"upside down", AffineTransform{1, 0, 0, -1, 16, 40}, kRed, kBlue, 1, 0},
        OrientationCase{"half turn", AffineTransform{-1, 0, 0, -1, 48, 40}, kBlue, kRed, 1, 0},
        // A slight shear keeps left and right but needs triangles.
        OrientationCase{"sheared", AffineTransform{1, 0, 0.25f, 1, 14, 24}, kRed, kBlue, 0, 1}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST_F(SdlRendererPixels, TurnsBackARegionStoredTurnedInItsSheet) {
  // The picture is 32 x 16, red left, blue right; its sheet keeps it turned
  // a quarter clockwise: 16 wide, red on top, blue below.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Color4B c = y < 16 ? kRed : kBlue;
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  auto sheet = Texture::create(16, 32, std::move(rgba), "sheet");
  // The upright transform is drawn as a copy and the sheared one as triangles. Each path undoes
  // the stored turn in its own way, so both are tried.
  for (const AffineTransform& t :
       {AffineTransform::translation(16, 24), AffineTransform{1, 0, 0.25f, 1, 14, 24}}) {
    TexturedQuad q;
    q.texture = sheet.get();
    // Given as the upright size, 32 x 16, although the sheet itself is 16 wide and 32 high.
    q.source = Rect(0, 0, 32, 16);
    q.rotated = true;
    q.local = Rect(0, 0, 32, 16);
    q.toDesign = t;
    begin();
    renderer().drawQuad(q);
    finish();
    EXPECT_COLOR(at(22, 32), kRed);
    EXPECT_COLOR(at(42, 32), kBlue);
  }
}

TEST_F(SdlRendererPixels, BlendsByTheTintsOpacity) {
  auto red = solidTexture(20, 20, kRed);
  begin();
  renderer().drawQuad(
      wholeTexture(*red, AffineTransform::translation(10, 10), {255, 255, 255, 128}));
  finish();
  const Color4B c = at(20, 20);
  // Red at 128 of 255 over black gives 128, and the margin allows for rounding in the blend.
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);
}

TEST_F(SdlRendererPixels, MultipliesColoursByTheTint) {
  auto white = solidTexture(20, 20, kWhite);
  begin();
  renderer().drawQuad(wholeTexture(*white, AffineTransform::translation(10, 10), {0, 255, 0, 255}));
  finish();
  EXPECT_COLOR(at(20, 20), (Color4B{0, 255, 0, 255}));
}

TEST_F(SdlRendererPixels, DrawsLaterQuadsOnTop) {
  auto red = solidTexture(20, 20, kRed);
  auto blue = solidTexture(20, 20, kBlue);
  begin();
  renderer().drawQuad(wholeTexture(*red, AffineTransform::translation(10, 10)));
  renderer().drawQuad(wholeTexture(*blue, AffineTransform::translation(20, 20)));
  finish();
  EXPECT_COLOR(at(15, 15), kRed);
  // The two squares overlap from 20 to 30 on both axes, and here the later one has to win.
  EXPECT_COLOR(at(25, 25), kBlue);
  EXPECT_COLOR(at(35, 35), kBlue);
}

TEST_F(SdlRendererPixels, CutsQuadsToNestedClipsAndRestoresThem) {
  auto red = solidTexture(64, 64, kRed);
  auto blue = solidTexture(64, 64, kBlue);
  begin();
  renderer().pushClip(Rect(0, 0, 32, 64));
  renderer().pushClip(Rect(16, 0, 48, 32));  // in force: x 16..32, y 0..32
  renderer().drawQuad(wholeTexture(*red, {}));
  renderer().popClip();  // in force: x 0..32
  renderer().drawQuad(wholeTexture(*blue, AffineTransform::translation(0, 40)));
  renderer().popClip();
  finish();
  EXPECT_COLOR(at(20, 10), kRed);
  EXPECT_COLOR(at(10, 10), kClear);
  EXPECT_COLOR(at(40, 10), kClear);
  // Above the inner clip, which ends at y = 32, and below the blue square, which starts at 40. Red
  // here would mean that the inner clip had replaced the outer one or been ignored.
  EXPECT_COLOR(at(20, 36), kClear);
  // x = 10 lies outside the inner clip, so blue here shows that the pop brought the outer clip
  // back, while (40, 50) shows that it still cuts.
  EXPECT_COLOR(at(10, 50), kBlue);
  EXPECT_COLOR(at(40, 50), kClear);
  EXPECT_EQ(renderer().misuseCount(), 0);
}

TEST_F(SdlRendererPixels, ClipsThatDoNotMeetDrawNothing) {
  auto red = solidTexture(64, 64, kRed);
  begin();
  renderer().pushClip(Rect(0, 0, 10, 10));
  // The two clips share no area. That has to cut everything away; if an empty overlap were taken
  // for no clip at all, both points below would be red.
  renderer().pushClip(Rect(40, 40, 10, 10));
  renderer().drawQuad(wholeTexture(*red, {}));
  renderer().popClip();
  renderer().popClip();
  finish();
  EXPECT_COLOR(at(5, 5), kClear);
  EXPECT_COLOR(at(45, 45), kClear);
}

TEST_F(SdlRendererPixels, CapturesDrawInsteadOfTheOutputAndDrawLikeTextures) {
  auto red = solidTexture(16, 16, kRed);
  begin();
  renderer().pushClip(Rect(0, 0, 64, 64));
  renderer().beginCapture();
  renderer().drawQuad(wholeTexture(*red, AffineTransform::translation(0, 0)));
  RefPtr<Texture> picture = renderer().endCapture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixelsWide(), 64);
  EXPECT_EQ(picture->pixelsHigh(), 64);
  // Nothing reached the output yet; now draw the picture's bottom-left
  // quarter, moved 32 units right.
  TexturedQuad piece;
  piece.texture = picture.get();
  // Source rows count from the top, so the bottom half of the 64 pixel capture starts at row 32.
  piece.source = Rect(0, 32, 32, 32);
  piece.local = Rect(0, 0, 32, 32);
  piece.toDesign = AffineTransform::translation(32, 0);
  renderer().drawQuad(piece);
  renderer().popClip();
  finish();
  // Still clear, so the square drawn during the capture did not reach the output. Through the
  // moved piece it appears at x 32 to 48 instead, which takes in 40 but not 52.
  EXPECT_COLOR(at(8, 8), kClear);
  EXPECT_COLOR(at(40, 8), kRed);
  EXPECT_COLOR(at(52, 8), kClear);
  EXPECT_EQ(renderer().misuseCount(), 0);
}

TEST_F(SdlRendererPixels, SqueezedStripsOfACaptureLeaveNoGaps) {
  auto red = solidTexture(64, 64, kRed);
  begin();
  renderer().beginCapture();
  renderer().drawQuad(wholeTexture(*red, {}));
  RefPtr<Texture> page = renderer().endCapture();
  // Eight strips squeezed to 0.63 of their width, as a page turning.
  for (int i = 0; i < 8; ++i) {
    TexturedQuad strip;
    strip.texture = page.get();
    strip.source = Rect(i * 8.0f, 0, 8, 64);
    strip.local = Rect(i * 8.0f, 0, 8, 64);
    strip.toDesign = AffineTransform::scaling(0.63f, 1.0f);
    renderer().drawQuad(strip);
  }
  finish();
  // Together the strips are 64 * 0.63 = 40.32 pixels wide, so columns 0 to 39 have to be filled.
  // The edges between them fall at fractions such as 5.04 and 10.08, where careless rounding would
  // let the background through.
  for (int x = 0; x < 40; ++x) EXPECT_COLOR(at(x, 30), kRed) << "column " << x;
  EXPECT_COLOR(at(42, 30), kClear);
}

TEST_F(SdlRendererPixels, DrawsNothingForATextureWithoutPixels) {
  // This texture has a size but no pixel data; drawing it has to be skipped and must not count as
  // a copy.
  auto sizeOnly = Texture::create(20, 20, {});
  begin();
  renderer().drawQuad(wholeTexture(*sizeOnly, {}));
  finish();
  EXPECT_COLOR(at(5, 5), kClear);
  EXPECT_EQ(renderer().copyCount(), 0);
}

TEST_F(SdlRendererPixels, UploadsATextureOnceAndAgainWhenItsPixelsChange) {
  auto picture = solidTexture(10, 10, kRed);
  for (int frame = 0; frame < 3; ++frame) {
    begin();
    renderer().drawQuad(wholeTexture(*picture, {}));
    finish();
  }
  // Three frames with the same picture share one SDL texture; one upload per frame would leave
  // more of them alive.
  EXPECT_EQ(renderer().textures().liveTextureCount(), 1);
  EXPECT_COLOR(at(5, 5), kRed);

  // 10 * 10 * 4 = 400 bytes of 255 make an opaque white picture of the same size.
  picture->replacePixels(10, 10, std::vector<uint8_t>(400, 255));
  begin();
  renderer().drawQuad(wholeTexture(*picture, {}));
  finish();
  EXPECT_COLOR(at(5, 5), kWhite);
  EXPECT_EQ(renderer().textures().liveTextureCount(), 1);

  picture = nullptr;  // the texture dies: its SDL copy goes with it
  // The count drops as soon as the last reference goes, without another frame being drawn.
  EXPECT_EQ(renderer().textures().liveTextureCount(), 0);
}

TEST_F(SdlRendererPixels, ReportsUnbalancedCallsWithoutBreakingTheFrame) {
  auto red = solidTexture(10, 10, kRed);
  begin();
  renderer().popClip();
  RefPtr<Texture> stray = renderer().endCapture();
  // An endCapture() without a capture is counted as misuse, yet it still hands back a texture, so
  // callers need not deal with null.
  EXPECT_NE(stray, nullptr);
  renderer().beginCapture();
  renderer().beginCapture();
  renderer().endCapture();
  renderer().pushClip(Rect(0, 0, 5, 5));
  renderer().drawQuad(wholeTexture(*red, {}));
  renderer().popClip();
  finish();
  // The three are the pop with no clip, the end of a capture not begun, and the second
  // beginCapture() inside the first. The single endCapture() after that closes the capture
  // properly.
  EXPECT_EQ(renderer().misuseCount(), 3);
  // Inside the 10 x 10 square but outside the 5 x 5 clip: clipping still works after the
  // unbalanced calls.
  EXPECT_COLOR(at(7, 7), kClear);
  renderer().drawQuad(wholeTexture(*red, {}));  // outside any frame
  EXPECT_EQ(renderer().misuseCount(), 4);
}

TEST(SdlTextureLifetime, TexturesMayOutliveTheRendererAndMoveToAnother) {
  auto red = solidTexture(8, 8, kRed);
  auto capture = RefPtr<Texture>();
  {
    auto first = OffscreenCanvas::create(16, 16, OffscreenCanvas::Backend::Software);
    ASSERT_NE(first, nullptr);
    first->renderer().beginFrame(Size(16, 16), kClear);
    first->renderer().drawQuad(wholeTexture(*red, {}));
    first->renderer().beginCapture();
    // Held beyond the block, so that the capture outlives the renderer that made it.
    capture = first->renderer().endCapture();
    first->renderer().endFrame();
  }
  // A second renderer uploads its own copy; the first one's capture is
  // nothing to it.
  auto second = OffscreenCanvas::create(16, 16, OffscreenCanvas::Backend::Software);
  ASSERT_NE(second, nullptr);
  second->renderer().beginFrame(Size(16, 16), kClear);
  second->renderer().drawQuad(wholeTexture(*red, {}));
  second->renderer().drawQuad(wholeTexture(*capture, {}));
  second->renderer().endFrame();
  // Only the red square counts. Its texture still has its own pixels and can be uploaded again,
  // while the capture's content went with the first renderer.
  EXPECT_EQ(second->renderer().copyCount(), 1);
  const std::vector<uint8_t> pixels = second->readPixels();
  ASSERT_FALSE(pixels.empty());
  // The second pixel of the last row: (15 * 16 + 1) * 4 = 964 is its red byte.
  EXPECT_EQ(pixels[(15 * 16 + 1) * 4], 255);  // bottom-left is red
  capture = nullptr;
  red = nullptr;
  EXPECT_EQ(second->renderer().textures().liveTextureCount(), 0);
}

// A window's renderer as the desktop game makes it (its textures let their
// own pixels go), drawing into a surface instead of a window.
class ReleasingRenderer {
 public:
  // Each step depends on the one before, and a failure leaves renderer_ empty. Tests have to check
  // ok() first, as draw() uses the optional without looking.
  ReleasingRenderer() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (sdl_) renderer_.emplace(sdl_, SdlRenderer::Options{nullptr, false, true});
  }
  ~ReleasingRenderer() {
    // The order matters: the SdlRenderer still uses sdl_ while it is taken down, and the software
    // renderer draws into the surface, so the surface goes last.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return renderer_.has_value(); }
  void draw(const Texture& texture, Color4B tint = kWhite) {
    renderer_->beginFrame(Size(16, 16), kClear);
    renderer_->drawQuad(wholeTexture(texture, {}, tint));
    renderer_->endFrame();
  }
  // The red of the bottom-left pixel, where a quad at the origin shows.
  uint8_t bottomLeftRed() const {
    // Row 15 is the bottom one, and the first byte of an RGBA32 pixel is its red.
    return static_cast<const uint8_t*>(surface_->pixels)[15 * surface_->pitch];
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::optional<SdlRenderer> renderer_;
};

// Every byte a different value, some pixels clear with a colour, some half
// transparent: what a read-back must give back untouched.
std::vector<uint8_t> patternPixels(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  // As 37 is odd, the values repeat only after 256 bytes; the 7 x 5 picture used below has 140.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + 11);
  // These are the alpha bytes of the first three pixels: opaque, clear and half transparent. The
  // picture therefore needs at least three pixels.
  rgba[3] = 255;
  rgba[7] = 0;
  rgba[11] = 128;
  return rgba;
}

TEST(SdlTextureRelease, TheOnlyCopyIsTheRenderersAndIsReadBackExactly) {
  ReleasingRenderer window;
  ASSERT_TRUE(window.ok());
  const std::vector<uint8_t> original = patternPixels(7, 5);
  auto picture = Texture::create(7, 5, original, "pattern");
  // Drawn tinted first: the read-back must not keep the tint.
  window.draw(*picture, Color4B{255, 128, 64, 200});
  // After the upload the texture has let its own bytes go, and the renderer holds the only copy.
  EXPECT_FALSE(picture->hasPixelsReady());
  window.draw(*picture);
  EXPECT_FALSE(picture->hasPixelsReady());  // drawn from the SDL copy

  // Another renderer needs the pixels: they come back as they were.
  auto other = OffscreenCanvas::create(16, 16, OffscreenCanvas::Backend::Software);
  ASSERT_NE(other, nullptr);
  other->renderer().beginFrame(Size(16, 16), kClear);
  other->renderer().drawQuad(wholeTexture(*picture, {}));
  other->renderer().endFrame();
  EXPECT_EQ(other->renderer().copyCount(), 1);
  EXPECT_TRUE(picture->hasPixelsReady());
  // Compared byte for byte, including the colour under the clear pixel, which a read-back through
  // blending would lose.
  EXPECT_EQ(picture->pixels(), original);
}

TEST(SdlTextureRelease, NewPixelsAreUploadedAndReleasedAgain) {
  ReleasingRenderer window;
  ASSERT_TRUE(window.ok());
  auto picture = solidTexture(4, 4, kBlue);
  window.draw(*picture);
  EXPECT_EQ(window.bottomLeftRed(), 0);
  picture->replacePixels(4, 4, std::vector<uint8_t>(64, 255));
  window.draw(*picture);
  // This check has to come before pixels() is called below, because that call fetches the bytes
  // back from the renderer.
  EXPECT_FALSE(picture->hasPixelsReady());
  EXPECT_EQ(window.bottomLeftRed(), 255);
  EXPECT_EQ(picture->pixels(), std::vector<uint8_t>(64, 255));
}

TEST(SdlTextureRelease, PixelsGoneWithTheirRendererDrawNothingElsewhere) {
  auto picture = solidTexture(4, 4, kRed);
  {
    ReleasingRenderer window;
    ASSERT_TRUE(window.ok());
    // Drawing releases the texture's own bytes, so when the window goes at the end of the block,
    // the last copy goes with it.
    window.draw(*picture);
  }
  // With nowhere to read from, pixels() gives an empty vector, and the second renderer then treats
  // the picture like one without pixels and makes no copy.
  EXPECT_TRUE(picture->pixels().empty());
  auto other = OffscreenCanvas::create(16, 16, OffscreenCanvas::Backend::Software);
  ASSERT_NE(other, nullptr);
  other->renderer().beginFrame(Size(16, 16), kClear);
  other->renderer().drawQuad(wholeTexture(*picture, {}));
  other->renderer().endFrame();
  EXPECT_EQ(other->renderer().copyCount(), 0);
}

}  // namespace
}  // namespace engine
