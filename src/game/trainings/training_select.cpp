#include "game/trainings/training_select.h"

#include "engine/base/log.h"

engine::RefPtr<engine::Scene> createTrainingSelectScene() {
  // The select screen is not part of the build yet: the training stays.
  engine::log("training select screen not available");
  return nullptr;
}
