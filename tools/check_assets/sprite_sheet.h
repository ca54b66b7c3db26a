// The shared sprite sheet: every frame the kind table and the shared
// animations register must be in it, and its texture fits 2048 x 2048.
#pragma once

#include "report.h"

namespace check_assets {

constexpr int kMaxSheetSide = 2048;

/// Loads the sheet into the engine's sprite-frame cache and checks it. The
/// file loader's asset root must already be set.
void checkSpriteSheet(Report& report);

}  // namespace check_assets
