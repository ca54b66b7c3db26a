// The look of the focus ring: a thick yellow frame edged in black, so it
// stands out on light and dark pictures alike, breathing a little outwards
// and back about once a second.
#pragma once

#include "engine/base/geometry.h"

namespace engine {

class Renderer;

/// Draws the ring around `rect` (design units) as it looks at `seconds` of
/// the director's clock.
void drawFocusRing(Renderer& renderer, const Rect& rect, double seconds);

}  // namespace engine
