// Any text as a scenario file: the parser gives the commands or an error
// naming the line, never a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/runner/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto commands = app::parseScenario(text, &error);
  if (!commands && error.rfind("line ", 0) != 0) std::abort();
  if (commands) {
    for (const app::Command& command : *commands) {
      if (command.line < 1 || commandName(command.kind) == nullptr) std::abort();
    }
  }
  return 0;
}
