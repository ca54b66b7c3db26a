/*
 * Takes its size from the director at construction, so it is set before init().
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace engine {

Scene::Scene() {
  setContentSize(Director::instance().getVisibleSize());
}

RefPtr<Scene> Scene::create() {
  RefPtr<Scene> scene(new Scene());
  return scene->init() ? scene : nullptr;
}

}  // namespace engine
