/*
 * Draws a string as a row of fixed-size cells cut from one texture. create() stores the cell size,
 * first character and texture before it sets the text, because sizing counts the characters that
 * have a cell. Sizing and drawing both go through glyphIndex(), so the content width matches the
 * row that is drawn.
 */
#include "engine/ui/atlas_label.h"

#include "engine/render/renderer.h"
#include "engine/res/texture_cache.h"

namespace engine {

RefPtr<AtlasLabel> AtlasLabel::create(const std::string& text, const std::string& atlasFile,
                                      int glyphWidth, int glyphHeight, char first) {
  // Both sizes are divisors in glyphCount() and draw(), so zero must stop here.
  if (glyphWidth <= 0 || glyphHeight <= 0) return nullptr;
  RefPtr<AtlasLabel> label(new AtlasLabel());
  if (!label->init()) return nullptr;
  label->atlasFile_ = atlasFile;
  label->glyphWidth_ = glyphWidth;
  label->glyphHeight_ = glyphHeight;
  label->first_ = static_cast<unsigned char>(first);
  label->atlas_ = TextureCache::shared().addImage(atlasFile);
  label->setString(text);
  return label;
}

int AtlasLabel::glyphCount() const {
  if (!atlas_) return 0;
  const int columns = atlas_->pixelsWide() / glyphWidth_;
  const int rows = atlas_->pixelsHigh() / glyphHeight_;
  return columns * rows;
}

int AtlasLabel::glyphIndex(char c) const {
  // The unsigned cast keeps bytes above 127 positive where char is signed. With '0' (48) as first,
  // '7' (55) gives 7 and '.' (46) gives -2, returned as -1.
  const int index = static_cast<int>(static_cast<unsigned char>(c)) - static_cast<int>(first_);
  return index >= 0 && index < glyphCount() ? index : -1;
}

size_t AtlasLabel::drawnCount() const {
  size_t n = 0;
  for (char c : text_) n += glyphIndex(c) >= 0 ? 1 : 0;
  return n;
}

void AtlasLabel::setString(const std::string& text) {
  text_ = text;
  updateSize();
}

void AtlasLabel::updateSize() {
  setContentSize(Size(static_cast<float>(glyphWidth_) * static_cast<float>(drawnCount()),
                      static_cast<float>(glyphHeight_)));
}

void AtlasLabel::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
  if (!atlas_) return;
  const int columns = atlas_->pixelsWide() / glyphWidth_;
  const float w = static_cast<float>(glyphWidth_);
  const float h = static_cast<float>(glyphHeight_);
  TexturedQuad quad;
  quad.texture = atlas_.get();
  quad.toDesign = toWorld;
  quad.tint = Color4B{255, 255, 255, opacity};
  float x = 0.0f;
  for (char c : text_) {
    const int index = glyphIndex(c);
    if (index < 0) continue;
    // A valid index implies at least one column, so neither division is by zero. With 10 columns,
    // index 13 is column 3 of row 1.
    quad.source = Rect(static_cast<float>(index % columns) * w,
                       static_cast<float>(index / columns) * h, w, h);
    quad.local = Rect(x, 0, w, h);
    renderer.drawQuad(quad);
    x += w;
  }
}

}  // namespace engine
