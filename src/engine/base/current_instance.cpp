#include "engine/base/current_instance.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void abortWithoutEngine(const char* accessor) {
  // Straight to stderr: the log may feed the trace, whose clock may be what
  // asked for the missing service.
  std::fprintf(stderr, "%s: no engine is running\n", accessor);
  std::abort();
}

}  // namespace engine
