/*
 * Feeds small JSON layouts through the engine's real loader and then through the layout checker,
 * and looks at whether the report stays free of failures. One group of tests uses a tiny rule set
 * to cover tags, kinds, parents and the root. The other leaves the rule tables empty and sets just
 * the extra check, so a failure cannot come from a missing tag rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/layout_loader.h"
#include "layout_check.h"
#include "layout_extra_checks.h"

namespace check_assets {
namespace {

using enum Kind;

// Wraps the children in a valid 960 x 540 root. rootExtra lands inside the root object right after
// "anchor", so a value for it has to begin with a comma.
std::string document(const std::string& children, const std::string& rootExtra = "") {
  return R"({"format": "tindrovel-layout", "version": 1, "root": {"type": "Widget", "size": [960, 540],
             "anchor": [0, 0])" +
         rootExtra + R"(, "children": [)" + children + "]}}";
}

Report check(const LayoutRules& rules, const std::string& json) {
  Report report;
  engine::RefPtr<engine::Widget> root = engine::LayoutLoader::loadFromString(json, "test.json");
  EXPECT_TRUE(root) << json;
  // EXPECT_TRUE does not end the function, so a layout that failed to load must be kept away from
  // the checker. The RefPtr holds the tree until the check is done.
  if (root) checkLayoutTree(rules, root.get(), report);
  return report;
}

constexpr TagRule kTags[] = {{5, Any}, {6, AtlasLabel}};
// Tag 6 must be an AtlasLabel sitting directly in 5; each bad case below departs from this in one
// way.
constexpr ChildRule kChildren[] = {{6, 5}};
constexpr LayoutRules kRules = {"test.json", kTags, kChildren, {}, nullptr};

TEST(LayoutTree, AcceptsTheRequiredTagsKindsAndParents) {
  const Report report = check(kRules, document(R"({"type": "Widget", "tag": 5, "children": [
      {"type": "AtlasLabel", "tag": 6, "atlas": {"file": "x.png", "glyph": [1, 1], "first": "0"}}]})"));
  // The streamed text is evaluated only when the assertion fails, and then the list has a first
  // entry.
  EXPECT_TRUE(report.ok()) << report.failures().front();
}

TEST(LayoutTree, ReportsAMissingTagAWrongKindAndAWrongParent) {
  struct Case {
    const char* what;
    std::string children;
  };
  const Case kCases[] = {
      {"missing tag", R"({"type": "Widget", "tag": 5})"},
      {"wrong kind", R"({"type": "Widget", "tag": 5, "children": [{"type": "Widget", "tag": 6}]})"},
      {"wrong parent", R"({"type": "Widget", "tag": 5},
          {"type": "AtlasLabel", "tag": 6, "atlas": {"file": "x.png", "glyph": [1, 1], "first": "0"}})"},
      {"tag twice", R"({"type": "Widget", "tag": 5, "children": [
          {"type": "AtlasLabel", "tag": 6, "atlas": {"file": "x.png", "glyph": [1, 1], "first": "0"}}]},
          {"type": "Widget", "tag": 5})"},
  };
  for (const Case& c : kCases) {
    // Any failure satisfies this, whatever its message, so each case should contain a single
    // mistake.
    EXPECT_FALSE(check(kRules, document(c.children)).ok()) << c.what;
  }
}

TEST(LayoutTree, ReportsARootThatIsNotTheDesignScreen) {
  const std::string json = R"({"format": "tindrovel-layout", "version": 1,
      "root": {"type": "Widget", "size": [800, 540], "anchor": [0, 0]}})";
  // With no rules at all, the width of 800 in place of 960 is what must cause the failure.
  constexpr LayoutRules kNoTags = {"test.json", {}, {}, {}, nullptr};
  EXPECT_FALSE(check(kNoTags, json).ok());
}

// Builds scale 100 with beam 110, 300 wide, whose sides 130 and 131 lie at the given x positions.
std::string scale(int side0X, int side1X) {
  return R"({"type": "Widget", "tag": 100, "children": [{"type": "Widget", "tag": 110, "size": [300, 40],
      "children": [{"type": "Widget", "tag": 130, "position": [)" +
         std::to_string(side0X) + R"(, 20]}, {"type": "Widget", "tag": 131, "position": [)" +
         std::to_string(side1X) + ", 20]}]}]}";
}

TEST(AnalysisBeams, SideZeroMustBeOnTheSideThatAMinusFifteenTiltLowers) {
  constexpr LayoutRules kAnalysis = {"fx.json", {}, {}, {}, checkAnalysis};
  // Side 0 at x = 30 is near the left end of the beam and side 1 at 270 near the right; swapping
  // them must fail. The training labels and the other two scales are absent here, so the extra
  // check must not report widgets it cannot find.
  EXPECT_TRUE(check(kAnalysis, document(scale(30, 270))).ok());
  EXPECT_FALSE(check(kAnalysis, document(scale(270, 30))).ok());
}

TEST(MemoryCages, NeedACoverAndAHiddenPlaceholderAndChoicesStartWithAPicture) {
  constexpr LayoutRules kMemory = {"jy.json", {}, {}, {}, checkMemory};
  const std::string good = R"({"type": "Widget", "tag": 100, "children": [{"type": "Widget"},
      {"type": "Widget", "visible": false}]}, {"type": "Widget", "tag": 110, "children": [
      {"type": "ImageView", "picture": {"file": "x.png"}}]})";
  // Differs from the good cage just in the placeholder, which lacks "visible": false.
  const std::string visiblePlaceholder = R"({"type": "Widget", "tag": 100, "children": [
      {"type": "Widget"}, {"type": "Widget"}]})";
  const std::string choiceWithoutPicture = R"({"type": "Widget", "tag": 110, "children": [
      {"type": "Widget"}]})";
  EXPECT_TRUE(check(kMemory, document(good)).ok());
  EXPECT_FALSE(check(kMemory, document(visiblePlaceholder)).ok());
  EXPECT_FALSE(check(kMemory, document(choiceWithoutPicture)).ok());
}

TEST(ReportRows, NeedTheBarMarkerLabelChainOfTagZeroChildren) {
  constexpr LayoutRules kReport = {"cz.json", {}, {}, {}, checkReport};
  const std::string label = R"({"type": "AtlasLabel", "tag": 0, "atlas": {"file": "x.png",
      "glyph": [1, 1], "first": "0"}})";
  const std::string good =
      R"({"type": "Widget", "tag": 216, "children": [{"type": "Widget", "tag": 0,
      "size": [70, 60], "children": [{"type": "Widget", "tag": 0, "children": [)" +
      label + "]}]}]}";
  // Leaves out the marker, so the label sits directly in the bar and the chain from row 216 is one
  // level short.
  const std::string broken =
      R"({"type": "Widget", "tag": 216, "children": [{"type": "Widget", "tag": 0,
      "size": [70, 60], "children": [)" +
      label + "]}]}";
  EXPECT_TRUE(check(kReport, document(good)).ok());
  EXPECT_FALSE(check(kReport, document(broken)).ok());
}

}  // namespace
}  // namespace check_assets
