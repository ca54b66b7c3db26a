// What the promotion tests share: the game booted on its home menu, a local
// promotion server serving a list of the test's own (with the asset pack's
// sample icons), and short ways to the overlays, the hall and its slots.
#pragma once

#include <memory>
#include <string>

#include "app/runner/temp_folder.h"
#include "menu_fixture.h"
#include "promo_server.h"

class DtModel;
class UIDating;
namespace engine {
class Layer;
}  // namespace engine

class PromotionTest : public MenuTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts a server on a free port that answers `list` (JSON, "{server}"
  /// standing for its address; empty: the asset pack's sample list) and
  /// points the game at it.
  void serve(const std::string& list = "", promo::ServerOptions options = {});
  promo::PromoServer& server() { return *server_; }
  /// An icon address of the server: "{server}/icons/NAME".
  std::string iconUrl(const std::string& name) const;

  /// The picture a node shows: a file of the asset pack by its name in the
  /// pack, any other file by its full path.
  static std::string shownPicture(const engine::Node* node);

  /// The overlay of the running scene with that class name, or null.
  engine::Layer* overlay(const std::string& name) const;
  /// The topmost hall of the running scene, or null.
  UIDating* hall() const;
  /// Taps the more-games button and lets the list and the icons arrive
  /// (each answer is handled on the frame after its request). The hall, or
  /// null.
  UIDating* openHall();
  /// Where the more-games button stands.
  engine::Vec2 moreGamesPoint() const;
  /// A touch that begins at `point` and ends far from it.
  void slideOffAt(engine::Vec2 point);

  /// The list requests and icon requests the game sent so far.
  int listRequestsSent() const;
  int iconRequestsSent() const;

 private:
  std::unique_ptr<app::TempFolder> folder_;
  std::unique_ptr<promo::PromoServer> server_;
};
