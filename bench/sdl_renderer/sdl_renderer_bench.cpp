// What a frame of quads costs on SDL's software renderer (the screenshot
// backend), by the draw call each quad needs. Compare each case with the
// empty frame and with the upright copies of the same run: triangles
// (skewed quads) are the expensive call, which is why the renderer uses
// them only where a copy cannot draw the quad exactly.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/offscreen_canvas.h"

namespace {

using engine::AffineTransform;

constexpr int kQuads = 200;

engine::RefPtr<engine::Texture> picture() {
  std::vector<uint8_t> rgba(64 * 64 * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<uint8_t>(i);
    rgba[i + 1] = 128;
    rgba[i + 2] = 64;
    rgba[i + 3] = 200;
  }
  return engine::Texture::create(64, 64, std::move(rgba));
}

void drawFrame(benchmark::State& state, const AffineTransform& shape, int quads) {
  auto canvas =
      engine::OffscreenCanvas::create(960, 540, engine::OffscreenCanvas::Backend::Software);
  if (!canvas) {
    state.SkipWithError("no software canvas");
    return;
  }
  auto texture = picture();
  engine::TexturedQuad quad;
  quad.texture = texture.get();
  quad.source = engine::Rect(0, 0, 64, 64);
  quad.local = engine::Rect(-32, -32, 64, 64);
  for (auto _ : state) {
    canvas->renderer().beginFrame(engine::Size(960, 540), engine::kBlack);
    for (int i = 0; i < quads; ++i) {
      quad.toDesign =
          AffineTransform::translation(40.0f + (i * 37) % 880, 40.0f + (i * 53) % 460).after(shape);
      canvas->renderer().drawQuad(quad);
    }
    canvas->renderer().endFrame();
    benchmark::DoNotOptimize(canvas->renderer().copyCount());
  }
  state.SetItemsProcessed(state.iterations() * quads);
}

void BM_EmptyFrame(benchmark::State& state) {
  drawFrame(state, AffineTransform::identity(), 0);
}
void BM_UprightCopies(benchmark::State& state) {
  drawFrame(state, AffineTransform::scaling(1.3f, 1.3f), kQuads);
}
void BM_RotatedCopies(benchmark::State& state) {
  drawFrame(state, AffineTransform::rotationClockwise(30.0f), kQuads);
}
void BM_SkewedTriangles(benchmark::State& state) {
  drawFrame(state, AffineTransform{1.3f, 0.0f, 0.4f, 1.3f, 0.0f, 0.0f}, kQuads);
}

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_UprightCopies);
BENCHMARK(BM_RotatedCopies);
BENCHMARK(BM_SkewedTriangles);

}  // namespace

BENCHMARK_MAIN();
