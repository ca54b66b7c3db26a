// Pictures of the game without a window: the director's current frame drawn
// offscreen by the SDL renderer and written as a PNG file. Works with no
// display at all. Main thread only.
#pragma once

#include <string>

namespace engine {

class Director;

/// Draws the frame `director` shows now at `pixelW` x `pixelH` pixels and
/// writes it to `pngPath`. Drawing does not step the game. Returns false
/// (logged) when no offscreen renderer opens or the file cannot be written.
bool saveScreenshot(Director& director, int pixelW, int pixelH, const std::string& pngPath);

/// Frees the offscreen renderer that screenshots keep between calls (its
/// uploaded textures included). Call before SDL_Quit; safe to call anytime.
void releaseScreenshotCanvas();

}  // namespace engine
