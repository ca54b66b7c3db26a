/*
 * Holds, as constant data, what the screens expect of their layouts, and hands it out through one
 * function. Each row of the last table joins a layout path to the tables of tags, direct parents
 * and looser ancestors for that screen, plus an optional function for what tables cannot say. The
 * rows keep views of the smaller tables and copy nothing, so those tables must live as long as the
 * rows do, which namespace scope gives them. A new screen needs its tables first and then a row.
 */
#include "layout_rules.h"

#include "layout_extra_checks.h"

namespace check_assets {
namespace {

using enum Kind;

// Home menu: select and score-report buttons.
constexpr TagRule kHomeTags[] = {{249, Button}, {250, Button}};

// Training select: tags 0-3 are the training numbers, 4 is analysis again.
constexpr TagRule kSelectTags[] = {{0, Button}, {1, Button}, {2, Button}, {3, Button}, {4, Button}};

// Counting.
constexpr TagRule kCountingTags[] = {
    {1111, Button}, {9, AtlasLabel}, {7, AtlasLabel},  {500, Any},    {501, Any},    {510, Any},
    {511, Any},     {512, Any},      {520, Any},       {521, Any},    {522, Any},    {158, Any},
    {159, Any},     {160, Any},      {170, Button},    {171, Button}, {172, Button}, {173, Button},
    {174, Button},  {175, Button},   {176, Button},    {177, Button}, {178, Button}, {179, Button},
    {180, Any},     {181, Any},      {182, ImageView}, {157, Any},
};
// Two groups with the same shape: 510-512 sit directly in 500, and 520-522 directly in 501. For
// example, {511, 500} is broken as soon as a wrapper widget comes between the two.
constexpr ChildRule kCountingChildren[] = {
    {510, 500}, {511, 500}, {512, 500}, {520, 501}, {521, 501}, {522, 501},
};

// Analysis.
constexpr TagRule kAnalysisTags[] = {
    {1111, Button},  {9, AtlasLabel}, {7, AtlasLabel}, {100, Any}, {101, Any},
    {102, Any},      {110, Any},      {111, Any},      {112, Any}, {130, Any},
    {131, Any},      {132, Any},      {133, Any},      {134, Any}, {135, Any},
    {34, ImageView}, {35, ImageView}, {36, ImageView}, {38, Any},  {182, ImageView},
};
// Beam 110 + i directly holds its two sides, 130 + 2i and 131 + 2i: for i = 2 that is beam 112
// with sides 134 and 135.
constexpr ChildRule kAnalysisChildren[] = {
    {130, 110}, {131, 110}, {132, 111}, {133, 111}, {134, 112}, {135, 112},
};
// Beam 110 + i belongs to 100 + i at some depth, so wrappers between the two are allowed here,
// unlike in a ChildRule.
constexpr InsideRule kAnalysisInside[] = {{110, 100}, {111, 101}, {112, 102}};

// Memory.
constexpr TagRule kMemoryTags[] = {
    {1111, Button}, {9, AtlasLabel}, {7, AtlasLabel}, {100, Any},      {101, Any},
    {102, Any},     {103, Any},      {110, Any},      {111, Any},      {112, Any},
    {113, Any},     {114, Any},      {63, Any},       {98, ImageView},
};

// Arithmetic race.
constexpr TagRule kRaceTags[] = {
    {1111, Button},   {9, AtlasLabel},   {7, AtlasLabel},   {1082, ImageView}, {551, ImageView},
    {752, ImageView}, {760, AtlasLabel}, {762, AtlasLabel}, {759, ImageView},  {761, ImageView},
    {763, ImageView}, {754, AtlasLabel}, {756, AtlasLabel}, {758, AtlasLabel}, {753, Button},
    {755, Button},    {757, Button},
};

// Result popup.
constexpr TagRule kResultTags[] = {{1, Button}, {2, Button}, {3, AtlasLabel}, {4, Button}};

// Score report; the bar chains are checked by the extra check.
constexpr TagRule kReportTags[] = {
    {211, Any}, {215, AtlasLabel}, {216, Any}, {217, Any}, {218, Any}, {219, Any},
};

// More-games hall: the hall looks its widgets up as direct children.
constexpr TagRule kHallTags[] = {
    {10, ImageView}, {11, Button}, {12, Button}, {13, Button}, {21, Button},
    {22, Button},    {23, Button}, {24, Button}, {25, Button}, {26, Button},
    {27, Button},    {28, Button}, {29, Button}, {30, Button},
};
// Widget 10 hangs directly from the root, which is named by kRootTag and not by a tag of its own;
// the buttons hang directly from 10.
constexpr ChildRule kHallChildren[] = {
    {10, kRootTag}, {11, 10}, {12, 10}, {13, 10}, {21, 10}, {22, 10}, {23, 10},
    {24, 10},       {25, 10}, {26, 10}, {27, 10}, {28, 10}, {29, 10}, {30, 10},
};

// Fields follow the order of LayoutRules: file, tags, children, inside, extra. An empty {} gives a
// span without rules, and a null extra means there is no function to call, so test it before
// calling.
constexpr LayoutRules kLayouts[] = {
    {"qorbul/xl_sy.json", kHomeTags, {}, {}, nullptr},
    {"qorbul/xl_lvl.json", kSelectTags, {}, {}, nullptr},
    {"qorbul/xl_ss.json", kCountingTags, kCountingChildren, {}, checkCounting},
    {"qorbul/xl_fx.json", kAnalysisTags, kAnalysisChildren, kAnalysisInside, checkAnalysis},
    {"qorbul/xl_jy.json", kMemoryTags, {}, {}, checkMemory},
    {"qorbul/xl_fire.json", kRaceTags, {}, {}, checkTrainingLabels},
    {"qorbul/xl_gameover.json", kResultTags, {}, {}, nullptr},
    {"qorbul/xl_cz.json", kReportTags, {}, {}, checkReport},
    {"gmore/dt1.json", kHallTags, kHallChildren, {}, nullptr},
    {"gmore/dt2.json", kHallTags, kHallChildren, {}, nullptr},
};

}  // namespace

std::span<const LayoutRules> allLayoutRules() {
  // The span takes its length from the array, so a new row needs no count changed, and it stays
  // valid for the whole run.
  return kLayouts;
}

}  // namespace check_assets
