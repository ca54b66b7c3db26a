/*
 * Gives each promotion test its own server address and reads the outcome back from the scene and
 * the trace. The address is shared by the whole process: SetUp points it at a dead port before the
 * game boots, serve() moves it to a local server, and TearDown puts the build's default back.
 * serve() must come before server() or iconUrl() is used, and before the hall opens if the hall is
 * to find the list. The request counts come from the game's own trace, so they include requests
 * that failed.
 */
#include "promotion_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/res/file_loader.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/core/build_config.h"
#include "game/core/promo_server.h"
#include "game/promotion/ui_dating.h"

namespace {

const std::string kSampleFolder = std::string(TINDROVEL_TEST_SOURCE_DIR) + "/resources/promo";

}  // namespace

void PromotionTest::SetUp() {
  // Nothing listens on the discard port: a hall without a server of the
  // test's own gets a failed answer at once, whatever runs on the machine.
  setPromoServerAddress("http://127.0.0.1:9/");
  MenuTest::SetUp();
}

// The game goes first, so it can no longer send requests while the server stops. server_ is null
// in tests that never called serve().
void PromotionTest::TearDown() {
  MenuTest::TearDown();
  if (server_) server_->stop();
  server_.reset();
  setPromoServerAddress(TINDROVEL_PROMO_SERVER);
}

void PromotionTest::serve(const std::string& list, promo::ServerOptions options) {
  folder_ = std::make_unique<app::TempFolder>("tindrovel-promo-");
  namespace fs = std::filesystem;
  // The server works on a copy, so a test's list can replace list.json without touching the
  // sample.
  fs::copy(kSampleFolder, folder_->path(), fs::copy_options::recursive);
  if (!list.empty()) std::ofstream(folder_->path() + "/list.json", std::ios::trunc) << list;
  options.folder = folder_->path();
  // Port 0 lets the system pick a free one, so the address is known only after start().
  options.port = 0;
  server_ = std::make_unique<promo::PromoServer>(options);
  ASSERT_TRUE(server_->start());
  setPromoServerAddress(server_->baseAddress());
}

std::string PromotionTest::iconUrl(const std::string& name) const {
  std::string base = server_->baseAddress();
  // Takes off the closing slash of the base, which would otherwise be doubled before icons.
  base.pop_back();
  return base + "/icons/" + name;
}

std::string PromotionTest::shownPicture(const engine::Node* node) {
  if (node == nullptr) return "<no node>";
  const std::string name = node->pictureName();
  // The added slash keeps a folder whose name merely begins like the root from matching. With the
  // root /pack, /pack/gmore/pr1.png becomes gmore/pr1.png.
  const std::string root = engine::FileLoader::shared().assetRoot() + "/";
  return name.starts_with(root) ? name.substr(root.size()) : name;
}

engine::Layer* PromotionTest::overlay(const std::string& name) const {
  engine::Scene* running = scene();
  if (running == nullptr) return nullptr;
  engine::Layer* found = nullptr;
  // Runs through to the end instead of stopping at the first match, so the last child of that type
  // wins.
  for (const auto& child : running->getChildren()) {
    auto* layer = dynamic_cast<engine::Layer*>(child.get());
    if (layer != nullptr && name == layer->typeName()) found = layer;
  }
  return found;
}

UIDating* PromotionTest::hall() const {
  return dynamic_cast<UIDating*>(overlay("UIDating"));
}

engine::Vec2 PromotionTest::moreGamesPoint() const {
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  // In a visible area of 960 by 540 this is (900, 270), the position the button tests expect.
  return {visible.width - 60, visible.height / 2};
}

UIDating* PromotionTest::openHall() {
  tapAt(moreGamesPoint());
  frames(2);
  return hall();
}

void PromotionTest::slideOffAt(engine::Vec2 point) {
  pressAt(point);
  // Picks the far side on each axis: from (900, 270) the touch ends at (60, 20).
  moveTo({point.x < 480 ? 900.0f : 60.0f, point.y < 270 ? 520.0f : 20.0f});
  release();
}

int PromotionTest::listRequestsSent() const {
  int count = 0;
  for (const auto& event : traceOf("http")) {
    if (event["op"] == "get" && event["label"] == UIDating::kRequestLabel) ++count;
  }
  return count;
}

int PromotionTest::iconRequestsSent() const {
  int count = 0;
  for (const auto& event : traceOf("http")) {
    if (event["op"] == "get" && event["label"] == "downloadImage") ++count;
  }
  return count;
}
