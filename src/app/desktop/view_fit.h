// The view follows the window: its frame becomes the drawable size and the
// design resolution is applied again, so with the fixed-height policy the
// visible height stays 540 units and the visible width follows the window's
// shape. Screens built afterwards see the new visible size.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/view.h"

namespace app {

/// Fits `view` to a drawable of `pixels`; an empty size is ignored.
void fitViewToWindow(engine::View& view, engine::Size pixels);

}  // namespace app
