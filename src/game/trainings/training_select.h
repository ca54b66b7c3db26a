// The way back from a training: the one place where the trainings reach the
// training select screen.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

/// A new training select scene, or nullptr (logged) when it cannot be built.
engine::RefPtr<engine::Scene> createTrainingSelectScene();
