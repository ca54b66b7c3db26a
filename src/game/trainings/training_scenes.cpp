/*
 * Maps a training number to its class's scene entry; the memory and arithmetic numbers take the
 * default branch, like an unknown number, and give null.
 */
#include "game/trainings/training_scenes.h"

#include "engine/base/log.h"
#include "game/trainings/game_count.h"
#include "game/trainings/game_fenxi.h"
#include "game/trainings/training_info.h"

engine::RefPtr<engine::Scene> createTrainingScene(int trainingNumber) {
  switch (trainingNumber) {
    case kTrainingAnalysis:
      return GameFenxi::scene(0);
    case kTrainingCounting:
      return GameCount::scene(0);
    default:
      engine::log("training %i is not available", trainingNumber);
      return nullptr;
  }
}
