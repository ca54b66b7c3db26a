// Records what the game asks of its window's SDL renderer. The bench itself
// defines the SDL calls the engine draws with, and the game library's calls
// find them before SDL's (the executable comes first in the lookup): each
// goes on to SDL unchanged, and is noted only for the watched renderer and
// its textures, only while recording. The plain loop's calls pass through
// the same definitions, so both pay the same small toll.
#pragma once

#include "draw_recording.h"

namespace framecost {

/// Follows `renderer` and the textures made for it from now on.
void watchRenderer(SDL_Renderer* renderer);
/// Notes the frames from now on, each ended by SDL_RenderPresent.
void startRecording();
/// The frames since startRecording() and the textures they draw from.
Recording stopRecording();

}  // namespace framecost
