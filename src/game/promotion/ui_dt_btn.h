// The more-games button: a small overlay that puts one rocking button on the
// home menu and the result popup from the date the host names.
#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}  // namespace engine

class UIDtBtn : public engine::Layer {
 public:
  /// Adds the more-games button to `scene` at z-order 100 when it is due.
  /// `scene` is not kept; it owns the overlay once added.
  static void PopDating(engine::Scene* scene);

  const char* typeName() const override { return "UIDtBtn"; }
};
