#include "game/core/item_kinds.h"

std::string itemFrameName(int frameNumber) {
  return "image" + std::to_string(frameNumber) + ".png";
}

std::string itemKindPictureName(int kind) {
  if (kind < 0 || kind >= kItemKindCount) return {};
  return itemFrameName(kItemKinds[static_cast<size_t>(kind)].firstFrame);
}
