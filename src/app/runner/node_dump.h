// The "node" trace event of the `dump` command: one node's state as the
// player would see it, plus what the tree says about it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Node;
}

namespace app {

/// {"ev":"node","path":...,"tag":...,"type":...,"visible":...,"x":...,"y":...,
///  "worldX":...,"worldY":...,"scaleX":...,"scaleY":...,"rotation":...,
///  "opacity":...,"z":...,"picture":...,"text":...,"running":[...]}
nlohmann::json nodeEvent(engine::Node* node, const std::string& path);

/// Traces a node event for every node of `root`'s tree (root excluded).
void dumpTree(engine::Node* root);
/// Traces a node event for every node with `tag`; returns how many.
size_t dumpTag(engine::Node* root, int tag);

}  // namespace app
