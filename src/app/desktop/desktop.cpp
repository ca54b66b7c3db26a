#include "app/desktop/desktop.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/desktop_game.h"
#include "app/desktop/desktop_options.h"

#ifndef TINDROVEL_VERSION
#define TINDROVEL_VERSION "0"
#endif

int runDesktop(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  std::optional<app::DesktopOptions> options = app::parseDesktopOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "tindrovel: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::desktopUsage(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("tindrovel %s\n", TINDROVEL_VERSION);
    return 0;
  }
  return app::DesktopGame(*options).run();
}
