/*
 * Passes on what LevelLayer::scene() returns, null included, without touching it.
 */
#include "game/trainings/training_select.h"

#include "game/menus/level_layer.h"

engine::RefPtr<engine::Scene> createTrainingSelectScene() {
  return LevelLayer::scene();
}
