/*
 * Walks the scene tree in draw order to list nodes or find them by tag, and answers a few
 * questions about the running scene. One recursion builds index paths for its visitor; a second
 * does without them to find the topmost visible node. Both must keep the same order, or they would
 * disagree on which node is on top.
 */
#include "app/runner/node_query.h"

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace app {
namespace {

// Relies on children drawn behind the parent coming first in the list: the first loop stops at the
// first other child and the second goes on from that index. If only child 0 of node "3" is behind
// it, the visits are "3/0", "3", "3/1".
void visitNode(engine::Node* node, const std::string& path, bool visibleOnly,
               const std::function<void(engine::Node*, const std::string&)>& visit) {
  // Returning here skips the children too, even those that are visible themselves.
  if (visibleOnly && !node->isVisible()) return;
  // Children drawn behind the node come before it, as when the scene is drawn.
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->isDrawnBehindParent(); ++i) {
    visitNode(children[i].get(), path + "/" + std::to_string(i), visibleOnly, visit);
  }
  visit(node, path);
  for (; i < children.size(); ++i) {
    visitNode(children[i].get(), path + "/" + std::to_string(i), visibleOnly, visit);
  }
}

void visitChildren(engine::Node* parent, const std::string& parentPath, bool visibleOnly,
                   const std::function<void(engine::Node*, const std::string&)>& visit) {
  const auto& children = parent->getChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    // The empty path of the root would otherwise give "/0" instead of "0".
    const std::string path =
        parentPath.empty() ? std::to_string(i) : parentPath + "/" + std::to_string(i);
    visitNode(children[i].get(), path, visibleOnly, visit);
  }
}

// The walk of visitNode over visible nodes without the paths, which only the
// dumps need: autoplay looks for the start button every frame, and building
// a path string for every node was most of its cost.
void findLastVisible(engine::Node* node, int tag, engine::Node*& found) {
  if (!node->isVisible()) return;
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->isDrawnBehindParent(); ++i) {
    findLastVisible(children[i].get(), tag, found);
  }
  // A later match overwrites an earlier one, so the one drawn last remains.
  if (node->getTag() == tag) found = node;
  for (; i < children.size(); ++i) findLastVisible(children[i].get(), tag, found);
}

}  // namespace

void forEachNodeInDrawOrder(engine::Node* root, bool visibleOnly,
                            const std::function<void(engine::Node*, const std::string&)>& visit) {
  if (!root || (visibleOnly && !root->isVisible())) return;
  visitChildren(root, "", visibleOnly, visit);
}

engine::Node* findTopmostVisible(engine::Node* root, int tag) {
  engine::Node* found = nullptr;
  if (!root || !root->isVisible()) return found;
  // The root's own tag is not compared, just those below it.
  for (const auto& child : root->getChildren()) findLastVisible(child.get(), tag, found);
  return found;
}

std::vector<FoundNode> findAllWithTag(engine::Node* root, int tag) {
  std::vector<FoundNode> found;
  forEachNodeInDrawOrder(root, false, [&](engine::Node* node, const std::string& path) {
    if (node->getTag() == tag) found.push_back({node, path});
  });
  return found;
}

engine::Vec2 worldCentre(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  // The point is in the node's own space: a 40 by 20 node passes (20, 10).
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

engine::Scene* runningScene() {
  return engine::Director::instance().getRunningScene();
}

engine::Node* firstLayer(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (const auto& child : scene->getChildren()) {
    if (dynamic_cast<engine::Layer*>(child.get())) return child.get();
  }
  return nullptr;
}

}  // namespace app
