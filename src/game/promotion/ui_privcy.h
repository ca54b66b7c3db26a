// The privacy and user-agreement buttons: a small overlay on the home menu
// whose presses ask the host to show its dialogs.
#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}  // namespace engine

class UIPrivcy : public engine::Layer {
 public:
  /// Adds the notice overlay for notice number `notice` to `scene` at
  /// z-order 100. `scene` is not kept; it owns the overlay once added.
  static void PopPriv(engine::Scene* scene, int notice);

  const char* typeName() const override { return "UIPrivcy"; }
};
