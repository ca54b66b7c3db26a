#include "game/core/first_scene.h"

#include "engine/scene/layer.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"

namespace {

// Stands in for the home menu until its screen exists.
class PlaceholderLayer : public engine::Layer {
 public:
  const char* typeName() const override { return "PlaceholderLayer"; }
};

}  // namespace

engine::RefPtr<engine::Scene> createFirstScene() {
  SoundManager::sharedSoundManager();
  GameData::sharedGameData();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  scene->addChild(engine::createInitialized<PlaceholderLayer>());
  return scene;
}
