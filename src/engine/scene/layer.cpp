/*
 * Reads the visible size once in the constructor, so init() can lay out against it.
 */
#include "engine/scene/layer.h"

#include "engine/scene/director.h"

namespace engine {

Layer::Layer() {
  setContentSize(Director::instance().getVisibleSize());
}

RefPtr<Layer> Layer::create() {
  RefPtr<Layer> layer(new Layer());
  return layer->init() ? layer : nullptr;
}

}  // namespace engine
