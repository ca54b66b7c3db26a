// What a screen tells the focus navigator beyond its buttons: the choices a
// player picks among right now (pictures or buttons that a touch listener
// of the screen judges). The navigator finds it on the running scene's
// layers through dynamic_cast, so a screen declares its choices in one place
// and no screen needs a case of its own in the engine.
#pragma once

#include <vector>

namespace engine {

class Node;

class FocusChoices {
 public:
  virtual ~FocusChoices() = default;

  /// The choice nodes on offer, in any order (the navigator puts them in
  /// reading order); each is picked by a touch at the centre of its content
  /// rectangle. Hidden ones may be listed: they are left out. Non-owning,
  /// valid while the tree keeps them.
  virtual std::vector<Node*> focusChoices() const = 0;
};

}  // namespace engine
