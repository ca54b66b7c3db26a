// A number atlas label: text drawn with a picture of equal-size glyphs, laid
// out left to right and then in rows, the first glyph being `first`. A
// character with no glyph in the picture is skipped, never drawn from
// outside it. Its content size is glyph width times drawn characters, by
// the glyph height.
#pragma once

#include <string>

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine {

class AtlasLabel : public Widget {
 public:
  /// Null when the glyph size is not positive. An atlas picture that cannot
  /// be loaded leaves a label that draws nothing (logged).
  static RefPtr<AtlasLabel> create(const std::string& text, const std::string& atlasFile,
                                   int glyphWidth, int glyphHeight, char first);

  const char* typeName() const override { return "AtlasLabel"; }
  std::string pictureName() const override { return atlasFile_; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  /// False when the atlas picture could not be loaded.
  bool hasAtlas() const { return atlas_ != nullptr; }
  /// Characters of the text that have a glyph.
  size_t drawnCount() const;
  /// Index of `c`'s glyph in the picture, or -1 when it has none.
  int glyphIndex(char c) const;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

 protected:
  AtlasLabel() = default;

 private:
  int glyphCount() const;
  void updateSize();

  std::string text_;
  std::string atlasFile_;
  RefPtr<Texture> atlas_;
  int glyphWidth_ = 0;
  int glyphHeight_ = 0;
  unsigned char first_ = 0;
};

}  // namespace engine
