// Checks of single screens that tags and parents cannot express.
#pragma once

#include <string_view>

#include "engine/scene/node.h"
#include "report.h"

namespace check_assets {

/// Score (9) and time (7) labels each sit in a parent other than the root,
/// whose z-order the training raises.
void checkTrainingLabels(engine::Node* root, std::string_view file, Report& report);

/// The training labels, and cages narrow enough to hide just off either edge.
void checkCounting(engine::Node* root, std::string_view file, Report& report);

/// The training labels, each choice inside a card, and beams that lower side
/// 0 at -15 degrees and side 1 at +15 degrees.
void checkAnalysis(engine::Node* root, std::string_view file, Report& report);

/// The training labels, cages whose child 0 is the cover and child 1 the
/// placeholder, and choices whose child 0 is an image view.
void checkMemory(engine::Node* root, std::string_view file, Report& report);

/// Each row 216-219 holds bar -> marker -> number label as tag-0 children.
void checkReport(engine::Node* root, std::string_view file, Report& report);

}  // namespace check_assets
