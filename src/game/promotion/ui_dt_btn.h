// The more-games button: a small overlay that puts one rocking button at the
// right edge of the home menu and the result popup, from the date the host
// names. It also keeps the host's answers about that date and the package
// type for the process (promotion_state.h).
#pragma once

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class Scene;
}  // namespace engine

class UIDtBtn : public engine::Layer {
 public:
  static constexpr int kOverlayZ = 100;
  static constexpr int kButtonTag = 104;
  static constexpr int kButtonZ = 110;

  /// Adds the more-games button to `scene` at z-order 100 when it is due.
  /// `scene` is not kept; it owns the overlay once added.
  static void PopDating(engine::Scene* scene);
  /// Asks the host for the first day of the button, while not known.
  static void getShowTime();
  /// Asks the host for the package type, while not known.
  static void getPkgType();
  /// Passes `value` to the host's "disableExitDialog".
  static void disableExitDialog(int value);
  /// The picture of the button for a package type.
  static const char* pictureFor(int pkgType);

  const char* typeName() const override { return "UIDtBtn"; }
  bool init() override;

  /// The button's touch handler; acts on touch-ended only.
  void BtnClickCallBack(engine::Ref* sender, engine::TouchEventType type);
};
