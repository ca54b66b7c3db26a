// Loads every layout with the engine's loader and holds it against its rules.
#pragma once

#include "engine/scene/node.h"
#include "layout_rules.h"
#include "report.h"

namespace check_assets {

/// Checks one loaded tree: the root is the 960 x 540 design screen anchored
/// at (0, 0); each ruled tag exists once, with its kind and parents.
void checkLayoutTree(const LayoutRules& rules, engine::Node* root, Report& report);

/// Loads each layout of allLayoutRules() through the file loader (asset root
/// set, sprite sheet loaded) and checks it; a log line from the loader, such
/// as a picture that does not load, counts as a failure.
void checkLayouts(Report& report);

}  // namespace check_assets
