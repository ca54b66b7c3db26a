/*
 * Draws the director's present frame into one canvas kept between calls, and saves it as a PNG.
 */
#include "engine/runtime/screenshot.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/render/offscreen_canvas.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// Kept between screenshots so that a run of them uploads each texture once.
std::unique_ptr<OffscreenCanvas>& sharedCanvas() {
  static std::unique_ptr<OffscreenCanvas> canvas;
  return canvas;
}

}  // namespace

bool saveScreenshot(Director& director, int pixelW, int pixelH, const std::string& pngPath) {
  auto& canvas = sharedCanvas();
  if (!canvas || canvas->width() != pixelW || canvas->height() != pixelH) {
    // The old canvas goes before the new one is made, so the two never exist together. If creation
    // fails the pointer stays null and the next call tries again.
    canvas.reset();
    canvas = OffscreenCanvas::create(pixelW, pixelH, OffscreenCanvas::Backend::Automatic);
  }
  if (!canvas) {
    log("screenshot: no offscreen renderer for %dx%d", pixelW, pixelH);
    return false;
  }
  director.draw(canvas->renderer());
  return canvas->savePng(pngPath);
}

void releaseScreenshotCanvas() {
  sharedCanvas().reset();
}

}  // namespace engine
