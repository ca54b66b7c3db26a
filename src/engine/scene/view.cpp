/*
 * Works out how design units map onto frame pixels. Creating a view, resizing its frame or setting
 * a design size stores the inputs and then runs update(), which rebuilds the scales, visible size
 * and letterbox from them; convertPixelToDesign() only reads those results. The context attributes
 * stand apart, as one value shared by the whole process.
 */
#include "engine/scene/view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

View::ContextAttributes g_contextAttributes;

// Widths such as 1024 / (768 / 540) are whole in exact arithmetic but land a
// hair above in floating point; they must not round up to the next unit.
constexpr double kWholeTolerance = 1e-6;

}  // namespace

void View::setContextAttributes(const ContextAttributes& attributes) {
  g_contextAttributes = attributes;
}

View::ContextAttributes View::getContextAttributes() {
  return g_contextAttributes;
}

RefPtr<View> View::create(std::string name, Size frameSize) {
  RefPtr<View> view(new View());
  view->name_ = std::move(name);
  view->frameSize_ = frameSize;
  view->design_ = frameSize;
  view->update();
  return view;
}

void View::setFrameSize(Size pixels) {
  frameSize_ = pixels;
  update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0.0f || height <= 0.0f) {
    log("View: design resolution %gx%g ignored", static_cast<double>(width),
        static_cast<double>(height));
    return;
  }
  design_ = Size(width, height);
  policy_ = policy;
  update();
}

void View::update() {
  const double fw = frameSize_.width, fh = frameSize_.height;
  const double dw = design_.width, dh = design_.height;
  origin_ = Vec2();
  letterbox_ = Vec2();
  // An empty frame gets scale 1 and no letterbox, so neither the code below nor
  // convertPixelToDesign() divides by zero.
  if (fw <= 0.0 || fh <= 0.0 || dw <= 0.0 || dh <= 0.0) {
    visible_ = design_;
    scaleX_ = scaleY_ = 1.0f;
    return;
  }
  switch (policy_) {
    case ResolutionPolicy::FixedHeight: {
      const double scale = fh / dh;
      // Rounds a part unit up: a 1366x768 frame at design height 540 spans 960.47 units, so the
      // visible width is 961.
      const double width = std::ceil(fw * dh / fh - kWholeTolerance);
      scaleX_ = scaleY_ = static_cast<float>(scale);
      visible_ = Size(static_cast<float>(width), design_.height);
      break;
    }
    case ResolutionPolicy::ShowAll: {
      const double scale = std::min(fw / dw, fh / dh);
      scaleX_ = scaleY_ = static_cast<float>(scale);
      visible_ = design_;
      // Half the spare pixels per axis: a 1000x600 frame with a 400x300 design scales by 2,
      // leaving bars of 100 and 0.
      letterbox_ = Vec2(static_cast<float>((fw - dw * scale) / 2.0),
                        static_cast<float>((fh - dh * scale) / 2.0));
      break;
    }
    case ResolutionPolicy::ExactFit:
      scaleX_ = static_cast<float>(fw / dw);
      scaleY_ = static_cast<float>(fh / dh);
      visible_ = design_;
      break;
  }
}

Vec2 View::convertPixelToDesign(Vec2 pixel) const {
  const float x = (pixel.x - letterbox_.x) / scaleX_;
  // The letterbox is in pixels, so it comes off before the division.
  const float y = (frameSize_.height - pixel.y - letterbox_.y) / scaleY_;
  return Vec2(x, y) + origin_;
}

}  // namespace engine
