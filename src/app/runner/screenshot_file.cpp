/*
 * Creates the folders for the target path, then draws the running scene into it if the engine's
 * screenshot header was found when compiling. Both branches of that check define the macro, so it
 * can select code and also serve as a value.
 */
#include "app/runner/screenshot_file.h"

#include <filesystem>
#include <system_error>

#include "app/shown_text.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

#if __has_include("engine/runtime/screenshot.h")
#include "engine/runtime/screenshot.h"
#define TINDROVEL_HAVE_SCREENSHOT 1
#else
#define TINDROVEL_HAVE_SCREENSHOT 0
#endif

namespace app {

bool screenshotsAvailable() {
  return TINDROVEL_HAVE_SCREENSHOT != 0;
}

void releaseScreenshots() {
#if TINDROVEL_HAVE_SCREENSHOT
  engine::releaseScreenshotCanvas();
#endif
}

bool saveScreenshotFile(const std::string& path, int width, int height, std::string* error) {
  const std::filesystem::path file(path);
  std::error_code ec;
  // A bare name such as shot.png has no parent, so ec stays clear. Success is judged by ec because
  // create_directories also returns false for a folder that already exists.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    if (error) *error = "cannot create the folder of " + shownPath(path) + ": " + ec.message();
    return false;
  }
#if TINDROVEL_HAVE_SCREENSHOT
  if (!engine::saveScreenshot(engine::Director::instance(), width, height, path)) {
    if (error) *error = "could not write the screenshot " + shownPath(path);
    return false;
  }
  return true;
#else
  (void)width;
  (void)height;
  engine::log("screenshot: this build has no offscreen renderer; %s not written", path.c_str());
  // Counts as success, so a scenario with screenshots goes on to its next command in such a build.
  return true;
#endif
}

}  // namespace app
