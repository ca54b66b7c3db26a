// A button drawn in code: a filled rectangle with a line of pixel-font text,
// darker while pressed. Used where the game has no picture for a button
// (the grown-ups' screens). Its anchor is the centre.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/render/color.h"
#include "engine/ui/widget.h"

namespace engine {
class ColorRect;
class PixelText;
}  // namespace engine

class TextButton : public engine::Widget {
 public:
  /// A button of `size` showing `text`, with `tag`.
  static engine::RefPtr<TextButton> create(int tag, const std::string& text, engine::Size size);

  const char* typeName() const override { return "TextButton"; }

  void setText(const std::string& text);
  const std::string& getText() const;

 protected:
  TextButton() = default;
  void onHighlightChanged() override;

 private:
  void placeText();

  // Children of this button, which owns them.
  engine::ColorRect* face_ = nullptr;
  engine::PixelText* label_ = nullptr;
};
