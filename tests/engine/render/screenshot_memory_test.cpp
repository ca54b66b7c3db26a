// What a big screenshot costs in memory: the frame itself, and little more.
// Its own program: it counts every allocation of SDL (through SDL's memory
// hooks, set before anything of SDL runs) and of C++.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/render/offscreen_canvas.h"

namespace {

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

void counted(void* p) {
  if (!p) return;
  const size_t now = liveBytes += malloc_usable_size(p);
  size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}

void uncounted(void* p) {
  if (p) liveBytes -= malloc_usable_size(p);
}

void* countedMalloc(size_t size) {
  void* p = std::malloc(size);
  counted(p);
  return p;
}

void* countedCalloc(size_t count, size_t size) {
  void* p = std::calloc(count, size);
  counted(p);
  return p;
}

void* countedRealloc(void* old, size_t size) {
  const size_t before = old ? malloc_usable_size(old) : 0;
  void* p = std::realloc(old, size);
  if (p || size == 0) liveBytes -= before;
  counted(p);
  return p;
}

void countedFree(void* p) {
  uncounted(p);
  std::free(p);
}

const bool hooksSet =
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree) == 0;

}  // namespace

void* operator new(size_t size) {
  void* p = countedMalloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  return p;
}

void operator delete(void* p) noexcept {
  countedFree(p);
}

void operator delete(void* p, size_t) noexcept {
  countedFree(p);
}

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stripes, so that a misplaced band of the picture would show.
RefPtr<Texture> stripes(int w, int h) {
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t v = (y / 10) % 2 ? 255 : 0;
      rgba.insert(rgba.end(), {v, 0, static_cast<uint8_t>(255 - v), 255});
    }
  }
  return Texture::create(w, h, std::move(rgba), "stripes");
}

TEST(ScreenshotMemory, ABigScreenshotCostsAboutOneFrame) {
  ASSERT_TRUE(hooksSet);
  constexpr int kSide = 4096;
  constexpr size_t kFrameBytes = size_t{kSide} * kSide * 4;  // 64 MiB
  const std::string path =
      (fs::temp_directory_path() / ("tindrovel-big-" + std::to_string(::getpid()) + ".png"))
          .string();
  // A picture far bigger than the screen, scaled up some sevenfold: SDL's
  // software renderer once drew such a copy through a temporary picture of
  // its whole size, and the file was written from a second copy of the frame.
  RefPtr<Texture> picture = stripes(1000, 1000);
  const size_t before = liveBytes.load();
  peakBytes = before;
  {
    auto canvas = OffscreenCanvas::create(kSide, kSide, OffscreenCanvas::Backend::Software);
    ASSERT_NE(canvas, nullptr);
    SdlRenderer& renderer = canvas->renderer();
    renderer.beginFrame(Size(540, 540), Color4B{0, 0, 0, 255});
    TexturedQuad quad;
    quad.texture = picture.get();
    quad.source = Rect(0, 0, 1000, 1000);
    quad.local = Rect(0, 0, 1000, 1000);
    quad.toDesign = AffineTransform::translation(-230, -230);
    quad.tint = Color4B{255, 255, 255, 255};
    renderer.drawQuad(quad);
    renderer.endFrame();
    ASSERT_TRUE(canvas->savePng(path));
  }
  const size_t extra = peakBytes.load() - before;
  EXPECT_LT(extra, kFrameBytes + kFrameBytes / 2)
      << "peak " << (extra >> 20) << " MiB for a frame of " << (kFrameBytes >> 20) << " MiB";

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, kSide);
  EXPECT_EQ(image->h, kSide);
  // Design row y shows texture row 769 - y (rows counted from the top):
  // red where (row / 10) is odd. Each row checked is mid-stripe.
  for (const int designY : {4, 94, 264, 434, 534}) {
    const int textureRow = 769 - designY;
    const bool red = (textureRow / 10) % 2 != 0;
    const int pixelY = kSide - 1 - static_cast<int>((designY + 0.5) * kSide / 540.0);
    const auto* row = static_cast<const uint8_t*>(image->pixels) + pixelY * image->pitch;
    const uint8_t* px = row + (kSide / 2) * 4;
    EXPECT_EQ(px[0] > 128, red) << "design row " << designY;
    EXPECT_EQ(px[2] > 128, !red) << "design row " << designY;
  }
  SDL_FreeSurface(image);
  fs::remove(path);
}

}  // namespace
}  // namespace engine
