// tindrovel: the desktop game by default; `--headless` runs the headless
// runner (docs/scenarios.md), `--demo DIR` the headless demo.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/demo/headless_demo.h"
#include "app/runner/headless_runner.h"

#if TINDROVEL_HAVE_DESKTOP
#include "app/desktop/desktop.h"
#endif

// `--headless` counts at any position and wins over `--demo`, which is recognised only as the
// first argument: `--demo out --headless` starts the headless runner with `--demo` and `out`.
int main(int argc, char** argv) {
  std::vector<std::string> rest;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
    } else {
      rest.emplace_back(argv[i]);
    }
  }
  if (headless) return app::runHeadless(rest);

  if (argc >= 2 && std::strcmp(argv[1], "--demo") == 0) {
    // The program name, `--demo` and the folder make 3; a missing or an extra argument ends with
    // status 2.
    if (argc != 3) {
      std::fprintf(stderr, "usage: tindrovel --demo DIR\n");
      return 2;
    }
    return app::runDemo(argv[2]);
  }

#if TINDROVEL_HAVE_DESKTOP
  return runDesktop(argc, argv);
#else
  std::fprintf(stderr,
               "tindrovel: this build has no desktop game yet; "
               "use --headless (see --headless --help) or --demo DIR\n");
  return 2;
#endif
}
