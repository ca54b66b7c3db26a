// A layout document read and checked, before any widget or picture exists
// (docs/layout-format.md). Reading is all or nothing: the first problem
// stops it with a message naming the field ("root.children[2].tag: ...").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/widget_picture.h"

namespace engine {

struct PictureDef {
  std::string name;  // empty: no picture
  TextureResType type = TextureResType::Local;
};

struct AtlasDef {
  std::string file;
  int glyphWidth = 0;
  int glyphHeight = 0;
  char first = '0';
};

struct WidgetDef {
  enum class Kind { Widget, Button, ImageView, AtlasLabel };

  Kind kind = Kind::Widget;
  std::string name;
  int tag = -1;
  Vec2 position;
  Vec2 anchor{0.5f, 0.5f};
  std::optional<Size> size;
  Vec2 scale{1.0f, 1.0f};
  float rotation = 0.0f;
  bool visible = true;
  std::uint8_t opacity = 255;
  int z = 0;
  std::optional<bool> touchable;  // unset: the type's default
  bool swallow = true;
  bool enabled = true;
  PictureDef normal, pressed, disabled;  // Button
  PictureDef picture;                    // ImageView
  AtlasDef atlas;                        // AtlasLabel
  std::string text;                       // AtlasLabel
  std::vector<WidgetDef> children;
};

/// Nesting deeper than this is refused (the document comes from files).
inline constexpr int kMaxLayoutDepth = 64;

/// The root widget of the document, or nothing with `error` set.
std::optional<WidgetDef> readLayoutDocument(std::string_view json, std::string& error);

}  // namespace engine
