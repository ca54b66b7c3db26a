// The `screenshot FILE` command: the frame as the desktop game would show it,
// drawn offscreen, written as a PNG.
#pragma once

#include <string>

namespace app {

/// Draws the running scene at `width` x `height` pixels into `path` (PNG),
/// creating missing folders. False with `error` set when it could not.
bool saveScreenshotFile(const std::string& path, int width, int height, std::string* error);

/// Frees what the offscreen renderer keeps between screenshots.
void releaseScreenshots();

/// Whether this build can draw screenshots at all.
bool screenshotsAvailable();

}  // namespace app
