#include "app/desktop/desktop.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#if defined(__GLIBC__)
  // Each thread of the game (picture decoding, sound, downloads) would get a
  // malloc arena of its own, and the decoded pictures, freed later on the
  // main thread, left those arenas holding 12-15 MiB that nothing used. The
  // main thread does nearly all the allocating, so one arena costs nothing.
  mallopt(M_ARENA_MAX, 1);
#endif
  return app::DesktopGame(*options).run();
}
