// Base of input listeners. A listener is attached either to a node (scene
// graph priority: the node drawn on top is asked first) or to a fixed
// priority. The dispatcher owns registered listeners; the node pointer is
// non-owning and cleared when the node's listeners are removed.
#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard };

  Type type() const { return type_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  /// Node it follows (scene graph priority), null for a fixed priority.
  Node* getAssociatedNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }
  bool isRegistered() const { return registered_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  unsigned long long orderOfAdding_ = 0;
};

}  // namespace engine
