// A full-screen node that screens derive from: anchor (0, 0), content size
// the visible size. Screens build themselves in init().
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
 public:
  /// Null when init() fails.
  static RefPtr<Layer> create();
  const char* typeName() const override { return "Layer"; }

 protected:
  Layer();
};

}  // namespace engine
