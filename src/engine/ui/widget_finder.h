// Finding widgets in a tree built from a layout. Both return non-owning
// pointers that stay valid while the tree holds the node.
#pragma once

#include <cstddef>

#include "engine/scene/node.h"

namespace engine {

/// The first node with `tag`, depth first in child order, `root` included;
/// null when there is none or `root` is null.
Node* findByTag(Node* root, int tag);
/// The child at `index` in the parent's child order, or null.
Node* childAt(Node* parent, size_t index);

}  // namespace engine
