// The frames that a sprite-sheet description lists, read from a parsed plist
// with a "frames" dictionary (and an optional "metadata" one). Two key sets
// are understood for each frame:
//   frame / offset / rotated / sourceSize
//   textureRect / spriteOffset / textureRotated / spriteSourceSize
// with rectangles written "{{x,y},{w,h}}" and pairs "{a,b}".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/res/plist.h"

namespace engine {

struct SpriteFrameDescription {
  std::string name;
  /// Rectangle in the sheet in pixels, origin top left as the tools write it.
  /// For a rotated frame the rectangle is stored 90 degrees turned, so its
  /// width and height here are those of the unrotated picture.
  Rect rect;
  bool rotated = false;
  /// Offset of the trimmed picture's centre from the original's centre, pixels.
  Vec2 offset;
  /// Size before trimming; the trimmed size when the sheet does not say.
  Size originalSize;
};

/// "{a,b}" -> (a, b); nothing when malformed.
std::optional<Vec2> parsePlistPair(std::string_view text);
/// "{{x,y},{w,h}}" -> rectangle; nothing when malformed or negative in size.
std::optional<Rect> parsePlistRect(std::string_view text);

/// Reads every frame; nothing (and `error` set) when the document is not a
/// sprite-sheet description or a frame is malformed.
std::optional<std::vector<SpriteFrameDescription>> readSpriteSheet(const PlistValue& root,
                                                                   std::string& error);

}  // namespace engine
