// The privacy and user-agreement buttons: a small overlay on the home menu
// whose presses ask the host to show its privacy dialog or its agreement.
#pragma once

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class Scene;
}  // namespace engine

class UIPrivcy : public engine::Layer {
 public:
  static constexpr int kOverlayZ = 100;
  static constexpr int kButtonZ = 110;
  static constexpr int kPrivacyTag = 104;
  static constexpr int kAgreementTag = 105;

  /// Adds the notice overlay for notice number `notice` to `scene` at
  /// z-order 100. `scene` is not kept; it owns the overlay once added.
  static void PopPriv(engine::Scene* scene, int notice);
  /// Asks the host whether the agreement button shows; asked at every build.
  static void getShowAgent();
  /// Passes `value` to the host's privacy dialog.
  static void showPrivcyDlg(int value);
  /// The agreement button's picture for a package type.
  static const char* agreementPictureFor(int pkgType);

  explicit UIPrivcy(int notice) : notice_(notice) {}

  const char* typeName() const override { return "UIPrivcy"; }
  bool init() override;

  /// Touch handler of both buttons; acts on touch-ended only.
  void BtnClickCallBack(engine::Ref* sender, engine::TouchEventType type);

 private:
  void addButton(const char* picture, engine::Vec2 position, int tag);

  int notice_;
};
