// Linked into every test program: the environment the engine expects under
// test, set before main() so that SDL sees it whichever way the program is
// started (CTest, by hand, under a debugger).
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    // Tests never need a real sound card or display; an explicit choice
    // from the caller still wins.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("TINDROVEL_SOURCE_DIR", TINDROVEL_TEST_SOURCE_DIR, 0);
  }
};

const TestEnvironment environment;

}  // namespace
