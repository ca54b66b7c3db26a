// The scene the game starts with (the home menu). Building it creates the
// sound manager and then the game state, which loads the persisted state.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

engine::RefPtr<engine::Scene> createFirstScene();

/// The layout the first scene is built from: an asset pack without it cannot
/// start the game.
const char* firstSceneLayoutFile();
