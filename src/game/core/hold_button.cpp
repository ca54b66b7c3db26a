#include "game/core/hold_button.h"

#include <algorithm>

#include "engine/ui/color_rect.h"
#include "engine/ui/pixel_text.h"
#include "game/core/grown_up_style.h"

namespace {

constexpr const char* kHoldKey = "hold";
// The fill runs along the bottom of the face.
constexpr float kFillHeight = 6.0f;

}  // namespace

engine::RefPtr<HoldButton> HoldButton::create(int tag, const std::string& text, engine::Size size,
                                              std::function<void()> onHeld) {
  engine::RefPtr<HoldButton> button(new HoldButton());
  if (!button->init()) return nullptr;
  button->setTag(tag);
  button->setContentSize(size);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setTouchEnabled(true);
  button->onHeld_ = std::move(onHeld);
  engine::RefPtr<engine::ColorRect> face = engine::ColorRect::create(grown_up_style::kButton, size);
  engine::RefPtr<engine::ColorRect> fill =
      engine::ColorRect::create(grown_up_style::kHoldFill, {0.0f, kFillHeight});
  engine::RefPtr<engine::PixelText> label =
      engine::PixelText::create(text, grown_up_style::kButtonTextSize, grown_up_style::kButtonText);
  if (!face || !fill || !label) return nullptr;
  const engine::Size textSize = label->getContentSize();
  label->setPosition({(size.width - textSize.width) / 2,
                      kFillHeight + (size.height - kFillHeight - textSize.height) / 2});
  button->fill_ = fill.get();
  button->addChild(face);
  button->addChild(fill);
  button->addChild(label);
  // The raw pointer is safe: the handler belongs to this widget.
  HoldButton* self = button.get();
  button->addTouchEventListener(
      [self](engine::Ref*, engine::TouchEventType type) { self->onTouch(type); });
  return button;
}

void HoldButton::onTouch(engine::TouchEventType type) {
  switch (type) {
    case engine::TouchEventType::Began:
      held_ = 0.0f;
      holding_ = true;
      schedule([this](float seconds) { advance(seconds); }, 0.0f, kHoldKey);
      break;
    case engine::TouchEventType::Moved:
      // Sliding off the button lets go of it.
      break;
    case engine::TouchEventType::Ended:
    case engine::TouchEventType::Canceled:
      stop();
      break;
  }
}

void HoldButton::advance(float seconds) {
  if (!holding_) return;
  if (!isHighlighted()) {
    stop();
    return;
  }
  held_ = std::min(held_ + seconds, kHoldSeconds);
  fill_->setContentSize({getContentSize().width * progress(), kFillHeight});
  if (held_ < kHoldSeconds) return;
  holding_ = false;
  unschedule(kHoldKey);
  // Last: the callback may replace the scene this button is in.
  if (onHeld_) onHeld_();
}

void HoldButton::stop() {
  holding_ = false;
  held_ = 0.0f;
  unschedule(kHoldKey);
  fill_->setContentSize({0.0f, kFillHeight});
}
