#include "game/screens.h"

#include <array>
#include <cstddef>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/layout_loader.h"
#include "game/menus/home_layer.h"
#include "game/menus/level_layer.h"
#include "game/promotion/ui_dt_btn.h"
#include "game/promotion/ui_privcy.h"
#include "game/results/game_chengji.h"
#include "game/results/game_over.h"
#include "game/results/progress_screen.h"
#include "game/trainings/arrow_layer.h"
#include "game/trainings/game_count.h"
#include "game/trainings/game_fenxi.h"
#include "game/trainings/game_jiyi.h"

namespace {

using SceneMaker = engine::RefPtr<engine::Scene> (*)(const ScreenArgs& args);

/// A screen and what builds it. A screen that is not built yet has no maker;
/// its line (a printf format given the training number and the score) is
/// logged instead and the road that asked stays where it is.
struct ScreenEntry {
  Screen screen;
  SceneMaker make;
  const char* missingLine;
};

constexpr int kPrivacyNotice = 1;

engine::RefPtr<engine::Scene> homeScene(const ScreenArgs& /*args*/) {
  engine::RefPtr<engine::Scene> scene = HomeLayer::scene();
  UIDtBtn::PopDating(scene.get());
  UIPrivcy::PopPriv(scene.get(), kPrivacyNotice);
  return scene;
}

// Every road to the popup comes here, so the hand-over is logged once
// whichever way it was asked for.
engine::RefPtr<engine::Scene> resultPopupScene(const ScreenArgs& args) {
  engine::log("GameOver::PopGameOver %i %i", args.trainingNumber, args.score);
  engine::RefPtr<engine::Scene> scene =
      GameOver::scene(args.trainingNumber, args.score, {args.rightCount, args.roundSeconds});
  if (scene) UIDtBtn::PopDating(scene.get());
  return scene;
}

// A screen that joins the build takes its maker here in place of its line;
// a maker with nothing to add is a lambda around the screen's scene entry.
constexpr std::array<ScreenEntry, kScreenCount> kScreens = {{
    {Screen::Home, homeScene, nullptr},
    {Screen::Select, [](const ScreenArgs&) { return LevelLayer::scene(); }, nullptr},
    {Screen::Analysis, [](const ScreenArgs&) { return GameFenxi::scene(0); }, nullptr},
    {Screen::Memory, [](const ScreenArgs&) { return GameJiyi::scene(0); }, nullptr},
    {Screen::Arithmetic, [](const ScreenArgs&) { return ArrowLayer::scene(); }, nullptr},
    {Screen::Counting, [](const ScreenArgs&) { return GameCount::scene(0); }, nullptr},
    {Screen::ResultPopup, resultPopupScene, nullptr},
    {Screen::ScoreReport, [](const ScreenArgs&) { return GameChengji::scene(0, 0); }, nullptr},
    {Screen::Progress, [](const ScreenArgs&) { return ProgressScreen::scene(); }, nullptr},
}};

constexpr bool inScreenOrder() {
  for (std::size_t i = 0; i < kScreens.size(); ++i) {
    if (static_cast<std::size_t>(kScreens[i].screen) != i) return false;
    if (kScreens[i].make == nullptr && kScreens[i].missingLine == nullptr) return false;
  }
  return true;
}
static_assert(inScreenOrder(), "one entry per screen, in the order of Screen");

}  // namespace

engine::RefPtr<engine::Scene> createScreen(Screen screen, const ScreenArgs& args) {
  const auto index = static_cast<std::size_t>(screen);
  if (index >= kScreens.size()) {
    engine::log("screen %zu is not in the table", index);
    return nullptr;
  }
  const ScreenEntry& entry = kScreens[index];
  if (entry.make == nullptr) {
    engine::log(entry.missingLine, args.trainingNumber, args.score);
    return nullptr;
  }
  return entry.make(args);
}

bool openScreen(Screen screen, const engine::Transition& transition, const ScreenArgs& args) {
  engine::RefPtr<engine::Scene> next = createScreen(screen, args);
  if (!next) return false;
  engine::Director::instance().replaceScene(next, transition);
  return true;
}

const char* firstScreenLayoutFile() {
  return HomeLayer::kLayoutFile;
}

std::vector<std::string> firstScreenPictures() {
  std::vector<std::string> pictures = engine::LayoutLoader::pictureFiles(HomeLayer::kLayoutFile);
  for (std::string& picture : HomeLayer::picturesBesideTheLayout()) {
    pictures.push_back(std::move(picture));
  }
  return pictures;
}
