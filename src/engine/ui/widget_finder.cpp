#include "engine/ui/widget_finder.h"

#include <vector>

namespace engine {

Node* findByTag(Node* root, int tag) {
  if (!root) return nullptr;
  // An explicit stack: a tree from outside data may be deep.
  std::vector<Node*> pending{root};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (node->getTag() == tag) return node;
    const auto& children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
  }
  return nullptr;
}

Node* childAt(Node* parent, size_t index) {
  if (!parent || index >= parent->getChildrenCount()) return nullptr;
  return parent->getChildren()[index].get();
}

}  // namespace engine
