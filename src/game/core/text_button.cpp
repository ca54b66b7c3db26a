/*
 * Builds a touchable button from a coloured rectangle and a text, and keeps the text centred and
 * within the sides. create() sets the size and both children before placeText() runs, because the
 * layout reads them.
 */
#include "game/core/text_button.h"

#include <algorithm>

#include "engine/ui/color_rect.h"
#include "engine/ui/pixel_text.h"
#include "game/core/grown_up_style.h"

namespace {

// The text keeps this much room to the button's sides.
constexpr float kPadding = 8.0f;

}  // namespace

engine::RefPtr<TextButton> TextButton::create(int tag, const std::string& text, engine::Size size) {
  engine::RefPtr<TextButton> button(new TextButton());
  if (!button->init()) return nullptr;
  button->setTag(tag);
  button->setContentSize(size);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setTouchEnabled(true);
  engine::RefPtr<engine::ColorRect> face = engine::ColorRect::create(grown_up_style::kButton, size);
  engine::RefPtr<engine::PixelText> label =
      engine::PixelText::create(text, grown_up_style::kButtonTextSize, grown_up_style::kButtonText);
  if (!face || !label) return nullptr;
  // face_ and label_ are plain pointers, so both children must stay attached for as long as the
  // button uses them.
  button->face_ = face.get();
  button->label_ = label.get();
  button->addChild(face);
  button->addChild(label);
  button->placeText();
  return button;
}

void TextButton::setText(const std::string& text) {
  label_->setString(text);
  placeText();
}

const std::string& TextButton::getText() const {
  return label_->getString();
}

void TextButton::placeText() {
  const engine::Size size = getContentSize();
  const engine::Size text = label_->getContentSize();
  // A text wider than the button is made smaller, not cut.
  const float room = std::max(size.width - 2 * kPadding, 1.0f);
  // A 100 wide button leaves 84, so a text 120 wide is scaled by 0.7. The scale is set on each
  // call, so a shorter text returns to full size.
  const float scale = text.width > room ? room / text.width : 1.0f;
  label_->setScale(scale);
  label_->setPosition(
      {(size.width - text.width * scale) / 2, (size.height - text.height * scale) / 2});
}

void TextButton::onHighlightChanged() {
  face_->setColor(isHighlighted() ? grown_up_style::kButtonPressed : grown_up_style::kButton);
}
