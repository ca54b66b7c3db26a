/*
 * Turns nodes of a scene tree into JSON trace events. Both dump functions get their nodes and
 * index paths from node_query, build one event per node with nodeEvent and hand it to the trace.
 * Hidden nodes are included, so a reader has to look at "visible".
 */
#include "app/runner/node_dump.h"

#include "app/runner/node_query.h"
#include "engine/base/json_safe.h"
#include "engine/base/trace.h"
#include "engine/scene/node.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/pixel_text.h"

namespace app {
namespace {

// Gives JSON null for an empty string, so "picture" is null rather than "".
nlohmann::json textOrNull(const std::string& text) {
  if (text.empty()) return nullptr;
  return engine::toJsonSafe(text);
}

}  // namespace

nlohmann::json nodeEvent(engine::Node* node, const std::string& path) {
  const engine::Vec2 position = node->getPosition();
  // A position is relative to the parent, so the parent converts it; without a parent it is taken
  // as it is.
  engine::Node* parent = node->getParent();
  const engine::Vec2 world = parent ? parent->convertToWorldSpace(position) : position;

  nlohmann::json running = nlohmann::json::array();
  for (const auto& name : node->runningActionNames()) running.push_back(name);

  // Stays null for other node types, which tells them from a label whose string is empty ("").
  nlohmann::json text = nullptr;
  if (auto* label = dynamic_cast<engine::AtlasLabel*>(node))
    text = engine::toJsonSafe(label->getString());
  if (auto* label = dynamic_cast<engine::PixelText*>(node))
    text = engine::toJsonSafe(label->getString());

  return {{"ev", "node"},
          {"path", path},
          {"tag", node->getTag()},
          {"type", node->typeName()},
          {"visible", node->isVisible()},
          {"x", engine::traceFloat(position.x)},
          {"y", engine::traceFloat(position.y)},
          {"worldX", engine::traceFloat(world.x)},
          {"worldY", engine::traceFloat(world.y)},
          {"scaleX", engine::traceFloat(node->getScaleX())},
          {"scaleY", engine::traceFloat(node->getScaleY())},
          {"rotation", engine::traceFloat(node->getRotation())},
          {"opacity", node->getOpacity()},
          {"z", node->getLocalZOrder()},
          {"picture", textOrNull(node->pictureName())},
          {"text", text},
          {"running", running}};
}

void dumpTree(engine::Node* root) {
  forEachNodeInDrawOrder(root, false, [](engine::Node* node, const std::string& path) {
    engine::traceEvent(nodeEvent(node, path));
  });
}

// A result of 0 means that no node had the tag; nothing is traced then.
size_t dumpTag(engine::Node* root, int tag) {
  const auto found = findAllWithTag(root, tag);
  for (const auto& f : found) engine::traceEvent(nodeEvent(f.node, f.path));
  return found.size();
}

}  // namespace app
