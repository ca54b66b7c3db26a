/*
 * Holds single layouts to demands that tag, kind and parent rules cannot express: the way a beam
 * tilts, the width of a cage, the order and visibility of children. Each public check takes a
 * loaded root and adds to the shared Report; those for counting, analysis and memory start with
 * checkTrainingLabels(). A ruled widget that is not found is skipped here without a result.
 */
#include "layout_extra_checks.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/ui/widget_finder.h"

namespace check_assets {
namespace {

std::string where(std::string_view file, int tag) {
  return std::string(file) + " tag " + std::to_string(tag);
}

// Null counts as the wrong type, so a lookup result can be passed in unchecked.
bool isType(const engine::Node* node, std::string_view type) {
  return node != nullptr && type == node->typeName();
}

/// The y of `child`'s position in its parent's parent's space, with the
/// parent rotated by `degrees` (clockwise) about its anchor point.
float yAfterParentRotation(const engine::Node* child, float degrees) {
  // The child must have a parent; checkBeam() passes only nodes whose tags were found below the
  // layout root.
  const engine::Node* parent = child->getParent();
  const engine::Size size = parent->getContentSize();
  const engine::Vec2 anchor = parent->getAnchorPoint();
  // Positions count from the parent's origin but the turn is about its anchor, so the offset from
  // the anchor is taken first and then scaled: x = 20 in a parent 200 wide, anchored at 0.5, gives
  // -80.
  const float x = (child->getPositionX() - anchor.x * size.width) * parent->getScaleX();
  const float y = (child->getPositionY() - anchor.y * size.height) * parent->getScaleY();
  // For an offset of (-80, 0), -15 degrees gives a change in y of 80 * sin(-15), about -20.7, so
  // the left end sinks.
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  // Clockwise rotation with y upwards.
  return parent->getPositionY() - x * std::sin(radians) + y * std::cos(radians);
}

// Scale 0 has its sides at tags 130 and 131, scale 2 at 134 and 135; a failure is reported under
// 110 to 112.
void checkBeam(engine::Node* root, int scale, std::string_view file, Report& report) {
  engine::Node* side0 = engine::findByTag(root, 130 + 2 * scale);
  engine::Node* side1 = engine::findByTag(root, 131 + 2 * scale);
  // Both heights are compared in one space, which needs a common parent.
  if (side0 == nullptr || side1 == nullptr || side0->getParent() != side1->getParent()) return;
  // Both directions are needed: a side 0 that hangs far lower than side 1 could pass this test
  // wherever it sits. Swapped sides at equal height fail both.
  const bool lowersSide0 =
      yAfterParentRotation(side0, -15.0f) < yAfterParentRotation(side1, -15.0f);
  const bool lowersSide1 = yAfterParentRotation(side1, 15.0f) < yAfterParentRotation(side0, 15.0f);
  if (lowersSide0 && lowersSide1) {
    report.pass();
  } else {
    report.fail(where(file, 110 + scale), "a -15 degree tilt must lower side 0, +15 side 1");
  }
}

}  // namespace

void checkTrainingLabels(engine::Node* root, std::string_view file, Report& report) {
  for (int tag : {9, 7}) {
    engine::Node* label = engine::findByTag(root, tag);
    if (label == nullptr) continue;  // reported by the tag rules
    // A null parent means that the label is the root itself.
    if (label->getParent() == nullptr || label->getParent() == root) {
      report.fail(where(file, tag), "must sit in a parent of its own, not the root");
    } else {
      report.pass();
    }
  }
}

void checkCounting(engine::Node* root, std::string_view file, Report& report) {
  checkTrainingLabels(root, file, report);
  // The training parks each cage at x = -100 and drives it out to the visible
  // width + 100, so a cage wider than 200 units would peek in at an edge.
  for (int tag : {500, 501}) {
    engine::Node* cage = engine::findByTag(root, tag);
    if (cage == nullptr) continue;
    const float width = cage->getBoundingBox().size.width;
    // Exactly 200 passes: centred at x = -100 such a cage ends at 0, while one of 240 would reach
    // x = 20.
    if (width > 200.0f) {
      report.fail(where(file, tag),
                  "a cage must be at most 200 units wide, it is " + std::to_string(width));
    } else {
      report.pass();
    }
  }
}

void checkAnalysis(engine::Node* root, std::string_view file, Report& report) {
  checkTrainingLabels(root, file, report);
  for (int scale = 0; scale < 3; ++scale) checkBeam(root, scale, file, report);
  for (int tag = 34; tag <= 36; ++tag) {
    engine::Node* choice = engine::findByTag(root, tag);
    if (choice == nullptr) continue;
    // Only a direct child of the root is refused; any deeper parent is taken for a card.
    if (choice->getParent() == root) {
      report.fail(where(file, tag), "the choice must sit in a card");
    } else {
      report.pass();
    }
  }
}

void checkMemory(engine::Node* root, std::string_view file, Report& report) {
  checkTrainingLabels(root, file, report);
  for (int tag = 100; tag <= 103; ++tag) {
    engine::Node* cage = engine::findByTag(root, tag);
    if (cage == nullptr) continue;
    // The children are found by index, not by tag, so reordering them in the layout changes which
    // one is the cover.
    engine::Node* cover = engine::childAt(cage, 0);
    engine::Node* spot = engine::childAt(cage, 1);
    if (cover == nullptr || spot == nullptr) {
      report.fail(where(file, tag), "a cage needs a cover (child 0) and a placeholder (child 1)");
    } else if (spot->isVisible()) {
      report.fail(where(file, tag), "the placeholder (child 1) must be hidden");
    } else {
      report.pass();
    }
  }
  for (int tag = 110; tag <= 114; ++tag) {
    engine::Node* choice = engine::findByTag(root, tag);
    if (choice == nullptr) continue;
    if (!isType(engine::childAt(choice, 0), "ImageView")) {
      report.fail(where(file, tag), "child 0 of a choice must be an image view");
    } else {
      report.pass();
    }
  }
}

void checkReport(engine::Node* root, std::string_view file, Report& report) {
  for (int tag = 216; tag <= 219; ++tag) {
    engine::Node* row = engine::findByTag(root, tag);
    if (row == nullptr) continue;
    // Each lookup starts from the node found before it, so tag 0 can name all three links. A
    // missing link leaves the later ones null, and one message covers the whole chain.
    engine::Node* bar = row->getChildByTag(0);
    engine::Node* marker = bar ? bar->getChildByTag(0) : nullptr;
    engine::Node* number = marker ? marker->getChildByTag(0) : nullptr;
    if (bar == nullptr || marker == nullptr || number == nullptr) {
      report.fail(where(file, tag), "needs the chain bar -> marker -> label of tag-0 children");
    } else if (!isType(number, "AtlasLabel")) {
      report.fail(where(file, tag), "the end of the chain must be an atlas label");
    } else if (bar->getContentSize().height <= 20.0f) {
      // A height of exactly 20 fails, as the bar must be strictly taller.
      report.fail(where(file, tag), "the bar must be taller than the marker's 20-unit drop");
    } else {
      report.pass();
    }
  }
}

}  // namespace check_assets
