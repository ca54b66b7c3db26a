// Any text as a JSON document (server answers, layout and host files all
// come through it): parse, then walk every element the way readers do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/net/json_document.h"

namespace {

void walk(const engine::JsonElement& element, int depth) {
  (void)element.text();
  (void)element.intValue();
  (void)element.name();
  if (element.isObject() && element.size() > 0 &&
      !element.member(element.child(0).name()).has_value()) {
    std::abort();
  }
  // The reader's own depth bound; the parser decides how deep a text may be.
  if (depth > 2000) return;
  for (size_t i = 0; i < element.size(); ++i) walk(element.child(i), depth + 1);
  (void)element.child(element.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto document = engine::JsonDocument::parse(text);
  if (document) walk(document->root(), 0);
  return 0;
}
