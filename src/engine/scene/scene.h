// The root of a tree shown by the director, sized to the visible area.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  const char* typeName() const override { return "Scene"; }

 protected:
  Scene();
};

}  // namespace engine
