// The key listener that every screen of the game registers for the back key.
#pragma once

#include <functional>

namespace engine {
class Node;
}  // namespace engine

/// Calls `onRelease` with the key code of every key released while `node`
/// is running. The listener belongs to `node` and ends with it.
void listenForKeyRelease(engine::Node* node, std::function<void(int keyCode)> onRelease);
