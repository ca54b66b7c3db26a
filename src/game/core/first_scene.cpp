/*
 * Delegates the starting scene and its layout name to HomeLayer.
 */
#include "game/core/first_scene.h"

#include "game/menus/home_layer.h"

engine::RefPtr<engine::Scene> createFirstScene() {
  return HomeLayer::scene();
}

const char* firstSceneLayoutFile() {
  return HomeLayer::kLayoutFile;
}
