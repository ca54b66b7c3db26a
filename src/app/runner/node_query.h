// Finding nodes in the running scene as a player sees them: in draw order,
// hidden subtrees left out. The scenario commands, the autoplayer and the
// test harness all look nodes up through here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace app {

/// Every node under `root` (root excluded) in the order they are drawn:
/// children of negative z-order before their parent, the rest after it, each
/// group by z-order then by order of adding. `path` gives the indexes among
/// the parents' children ("0/3/1"). With `visibleOnly`, a hidden node and
/// everything in it are skipped. The nodes are not kept; `visit` must not
/// change the tree.
void forEachNodeInDrawOrder(
    engine::Node* root, bool visibleOnly,
    const std::function<void(engine::Node* node, const std::string& path)>& visit);

/// The visible node with `tag` drawn last (so on top), or nullptr.
/// Non-owning: valid while the tree keeps it.
engine::Node* findTopmostVisible(engine::Node* root, int tag);

/// Every node with `tag`, visible or not, in draw order, with its path.
struct FoundNode {
  engine::Node* node;  // non-owning, valid while the tree keeps it
  std::string path;
};
std::vector<FoundNode> findAllWithTag(engine::Node* root, int tag);

/// The centre of the node's content rectangle, in world (design) units.
engine::Vec2 worldCentre(engine::Node* node);

/// The running scene of the director (nullptr when none).
engine::Scene* runningScene();

/// The running scene's first layer (its first child that is an
/// engine::Layer), or nullptr.
engine::Node* firstLayer(engine::Scene* scene);

}  // namespace app
