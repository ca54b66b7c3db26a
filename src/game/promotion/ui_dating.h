// The more-games hall: a popup over the running scene with ten promoted apps
// on one of two pages. A tap on an app asks the host to open its store page.
// A hall starts from the built-in apps (promo_packages.h); until one usable
// promotion list has arrived in the process, each hall asks the server for
// it, and the list then replaces the icon and package id of the slots it
// names. While a hall is open the host hides its advertisement.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"
#include "game/promotion/promo_packages.h"

namespace engine {
class HttpClient;
class Scene;
struct HttpResponse;
}  // namespace engine

class DtModel;

class UIDating : public engine::Layer {
 public:
  static constexpr int kFirstPage = 0;
  static constexpr int kSecondPage = 1;
  static constexpr int kHallZ = 110;
  static constexpr int kBackgroundTag = 10;
  static constexpr int kFirstTabTag = 11;
  static constexpr int kSecondTabTag = 12;
  static constexpr int kCloseTag = 13;
  static constexpr int kFirstSlotTag = 21;
  /// Longest request address, in bytes, that is sent.
  static constexpr size_t kMaxRequestBytes = 399;
  static constexpr const char* kRequestLabel = "getHttp_handshake";

  /// Builds a hall of `mode` (kFirstPage or kSecondPage) and adds it to
  /// `scene` at z-order 110; `scene` owns it.
  static void PopDating(engine::Scene* scene, int mode);
  /// The address the promotion list is asked for with `base` as the
  /// server's base address.
  static std::string requestAddress(const std::string& base);

  explicit UIDating(int mode) : mode_(mode) {}

  const char* typeName() const override { return "UIDating"; }
  bool init() override;

  /// Binds the process's app list, or asks the server for it when empty.
  void loadNetApp();
  /// Handles the server's answer to loadNetApp's request.
  void getNetAppResponse(engine::HttpClient& client, const engine::HttpResponse& response);
  /// Applies the app list to this hall's slots.
  void BindData();
  /// Tells the host to show (true) or hide its advertisement.
  static void showOrHideAd(bool show);
  /// Asks the host to open the store page of `packageId`.
  static void showApp(const std::string& packageId);
  /// Touch handler of the tabs, the close button and the slots.
  void BtnClickCallBack(engine::Ref* sender, engine::TouchEventType type);
  /// Closes the hall.
  void goHome();

  /// Adds (visible width - 960) * factor to the node's x.
  static void AddNodeX(engine::Node* node, float factor);
  /// An endless pulse to factor times the node's scale, 0.9 s each way.
  static void DoScale(engine::Node* node, float factor);
  /// One quick pulse, 0.2 s each way.
  static void DoScaleQuck(engine::Node* node, float factor);

  int page() const { return mode_; }
  /// The package id that a tap on `slot` of this hall's page hands over.
  const std::string& packageIdOf(int slot) const;
  /// The icon of `slot` (non-owning, a child of the background; null when
  /// the hall could not make it).
  DtModel* icon(int slot) const;

 private:
  void setUpSlot(engine::Node* background, int slot);

  int mode_;
  /// Non-owning: each icon is a child of this hall's background.
  std::array<DtModel*, kHallSlots> icons_{};
  /// Per page, the package id of each slot; only this hall's page is used.
  std::array<std::array<std::string, kHallSlots>, kHallPages> packageIds_;
  /// The size of the app list when this hall asked for it.
  size_t listSizeAsked_ = 0;
};
