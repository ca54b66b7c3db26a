// What each screen needs of its layout: the widgets it finds by tag, their
// kinds, and the parent-child chains it relies on.
#pragma once

#include <span>
#include <string_view>

#include "engine/scene/node.h"
#include "report.h"

namespace check_assets {

enum class Kind { Any, Button, ImageView, AtlasLabel };

/// The tag of the layout's root, for rules about direct children of the root.
constexpr int kRootTag = -1000;

struct TagRule {
  int tag;
  Kind kind;
};

/// `tag` must be a direct child of the widget tagged `parent` (or of the root).
struct ChildRule {
  int tag;
  int parent;
};

/// `tag` must lie somewhere inside the widget tagged `ancestor`.
struct InsideRule {
  int tag;
  int ancestor;
};

/// Checks a screen needs beyond tags and parents (child order, geometry).
using ExtraCheck = void (*)(engine::Node* root, std::string_view file, Report& report);

struct LayoutRules {
  std::string_view file;
  std::span<const TagRule> tags;
  std::span<const ChildRule> children;
  std::span<const InsideRule> inside;
  ExtraCheck extra;
};

/// The rules of every layout of the game.
std::span<const LayoutRules> allLayoutRules();

}  // namespace check_assets
