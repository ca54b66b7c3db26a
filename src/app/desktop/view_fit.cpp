/*
 * Passes a drawable size on to the view while keeping its design size and policy.
 */
#include "app/desktop/view_fit.h"

namespace app {

void fitViewToWindow(engine::View& view, engine::Size pixels) {
  // Negated so that NaN is refused too.
  if (!(pixels.width > 0.0f) || !(pixels.height > 0.0f)) return;
  view.setFrameSize(pixels);
  const engine::Size design = view.getDesignResolutionSize();
  view.setDesignResolutionSize(design.width, design.height, view.getResolutionPolicy());
}

}  // namespace app
