// The scene of a training, by its number: 0 analysis, 1 memory, 2 arithmetic,
// 3 counting. The select screen opens a training through this alone, so it
// never needs a training's own header.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

/// A new scene holding the training `trainingNumber`, or nullptr when that
/// training is not part of this build (or the number is out of range). The
/// caller owns the scene and usually hands it to the director at once.
engine::RefPtr<engine::Scene> createTrainingScene(int trainingNumber);
