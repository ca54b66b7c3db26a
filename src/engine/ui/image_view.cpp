/*
 * Sizes the node to its loaded picture until a caller sets a size, and draws the picture stretched
 * over the current content size.
 */
#include "engine/ui/image_view.h"

namespace engine {

RefPtr<ImageView> ImageView::create(const std::string& file, TextureResType type) {
  RefPtr<ImageView> view(new ImageView());
  if (!view->init()) return nullptr;
  view->loadTexture(file, type);
  return view;
}

bool ImageView::loadTexture(const std::string& file, TextureResType type) {
  const bool ok = picture_.load(file, type);
  // Calls the base directly: the override would set explicitSize_ and stop later pictures from
  // resizing the view.
  if (!explicitSize_) Node::setContentSize(picture_.size());
  return ok;
}

void ImageView::setContentSize(Size size) {
  explicitSize_ = true;
  Node::setContentSize(size);
}

void ImageView::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
  picture_.draw(renderer, toWorld, opacity, getContentSize());
}

}  // namespace engine
