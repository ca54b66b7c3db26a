// Any text as a host file (--host FILE): parsed or refused with a message,
// and a parsed file only ever names known methods.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/host_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto file = app::HostFile::parse(text, &error);
  if (!file) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const app::HostMethodInfo& method : app::kHostMethods) {
    (void)file->isMissing(method.name);
    if (!method.returnsInt && file->answer(method.name) != method.defaultAnswer) std::abort();
  }
  return 0;
}
