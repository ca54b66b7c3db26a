/*
 * Loads the layouts that have rules and tests the resulting trees for root geometry, tags, widget
 * kinds and nesting. checkLayouts() gathers what the loader logs and passes each loaded tree to
 * checkLayoutTree(), which runs the general checks and then the layout's own extra one. Results go
 * into one shared Report and a failure does not stop the run. Missing tags are reported by
 * checkTags() alone; the parent checks skip them.
 */
#include "layout_check.h"

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget_finder.h"

namespace check_assets {
namespace {

std::string where(std::string_view file, int tag) {
  return std::string(file) + " tag " + std::to_string(tag);
}

// Not just for messages: checkTags() compares this text with typeName(), so it must match the
// engine's spelling exactly.
const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Button:
      return "Button";
    case Kind::ImageView:
      return "ImageView";
    case Kind::AtlasLabel:
      return "AtlasLabel";
    case Kind::Any:
      break;
  }
  return "any widget";
}

int countTag(const engine::Node* node, int tag) {
  int count = node->getTag() == tag ? 1 : 0;
  for (const auto& child : node->getChildren()) count += countTag(child.get(), tag);
  return count;
}

// A node does not count as inside itself, and a null node is inside nothing.
bool isInside(const engine::Node* node, const engine::Node* ancestor) {
  for (const engine::Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
    if (p == ancestor) return true;
  }
  return false;
}

void checkRoot(const LayoutRules& rules, engine::Node* root, Report& report) {
  const engine::Size size = root->getContentSize();
  const engine::Vec2 anchor = root->getAnchorPoint();
  // Exact comparison works because 960, 540 and 0 have exact float values; a width of 959.5 fails.
  if (size.width != 960.0f || size.height != 540.0f || anchor.x != 0.0f || anchor.y != 0.0f ||
      root->getPositionX() != 0.0f || root->getPositionY() != 0.0f) {
    report.fail(std::string(rules.file), "the root must be 960 x 540, anchored at (0, 0)");
  } else {
    report.pass();
  }
}

// Gives one result per rule, as the first failed test ends it. Tag 0 may occur more than once, as
// it does in the chain of tag-0 children that checkReport() follows.
void checkTags(const LayoutRules& rules, engine::Node* root, Report& report) {
  for (const TagRule& rule : rules.tags) {
    engine::Node* node = engine::findByTag(root, rule.tag);
    if (node == nullptr) {
      report.fail(where(rules.file, rule.tag),
                  std::string("missing (") + kindName(rule.kind) + ")");
      continue;
    }
    if (rule.kind != Kind::Any && std::string_view(node->typeName()) != kindName(rule.kind)) {
      report.fail(where(rules.file, rule.tag),
                  std::string("is a ") + node->typeName() + ", needs a " + kindName(rule.kind));
      continue;
    }
    // The screen takes the first widget it finds; a second one would be dead.
    if (rule.tag != 0 && countTag(root, rule.tag) != 1) {
      report.fail(where(rules.file, rule.tag), "appears more than once");
      continue;
    }
    report.pass();
  }
}

void checkParents(const LayoutRules& rules, engine::Node* root, Report& report) {
  for (const ChildRule& rule : rules.children) {
    engine::Node* node = engine::findByTag(root, rule.tag);
    // kRootTag stands for the root itself, whatever tag that node carries.
    engine::Node* parent = rule.parent == kRootTag ? root : engine::findByTag(root, rule.parent);
    if (node == nullptr || parent == nullptr) continue;  // reported by checkTags
    if (node->getParent() != parent) {
      report.fail(where(rules.file, rule.tag),
                  rule.parent == kRootTag
                      ? std::string("must be a direct child of the root")
                      : "must be a direct child of tag " + std::to_string(rule.parent));
    } else {
      report.pass();
    }
  }
  // Looser than the child rules, since any depth will do: a label in a panel in a card is inside
  // the card but is not its direct child.
  for (const InsideRule& rule : rules.inside) {
    engine::Node* node = engine::findByTag(root, rule.tag);
    engine::Node* ancestor = engine::findByTag(root, rule.ancestor);
    if (node == nullptr || ancestor == nullptr) continue;
    if (!isInside(node, ancestor)) {
      report.fail(where(rules.file, rule.tag),
                  "must lie inside tag " + std::to_string(rule.ancestor));
    } else {
      report.pass();
    }
  }
}

}  // namespace

void checkLayoutTree(const LayoutRules& rules, engine::Node* root, Report& report) {
  checkRoot(rules, root, report);
  checkTags(rules, root, report);
  checkParents(rules, root, report);
  // Runs even when the checks above have failed, so an extra check must cope with missing widgets.
  if (rules.extra != nullptr) rules.extra(root, rules.file, report);
}

void checkLayouts(Report& report) {
  for (const LayoutRules& rules : allLayoutRules()) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it must be removed before lines goes out of scope.
    // Each message is copied into a string because the view need not outlive the callback.
    const int sink = engine::addLogSink(
        [&lines](std::string_view, std::string_view line) { lines.emplace_back(line); });
    engine::RefPtr<engine::Widget> root = engine::LayoutLoader::load(std::string(rules.file));
    engine::removeLogSink(sink);
    // Reported whether or not the load succeeded, so a layout that fails to load shows the
    // loader's messages first and then "does not load".
    for (const std::string& line : lines) report.fail(std::string(rules.file), "loader: " + line);
    if (!root) {
      report.fail(std::string(rules.file), "does not load");
      continue;
    }
    checkLayoutTree(rules, root.get(), report);
  }
}

}  // namespace check_assets
