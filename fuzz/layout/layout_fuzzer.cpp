// Any bytes as a layout document: the loader must refuse or build, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/layout_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // Widgets find their pictures through the running engine's caches.
  static const engine::Engine& running = (engine::setLogToStderr(false), engine::Engine::start());
  (void)running;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::LayoutLoader::loadFromString(text, "fuzz.json");
  return 0;
}
