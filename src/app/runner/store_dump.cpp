/*
 * Turns the entries of the shared settings store into one JSON object and traces it as a single
 * event. The store gives each value as text, and the entry's type decides which JSON type it
 * becomes.
 */
#include "app/runner/store_dump.h"

#include <charconv>

#include "engine/base/json_safe.h"
#include "engine/base/trace.h"
#include "engine/store/settings_store.h"

namespace app {
namespace {

nlohmann::json valueOf(const engine::SettingsStore::Entry& entry) {
  using Type = engine::SettingsStore::Type;
  switch (entry.type) {
    case Type::Bool:
      return entry.value == "true";
    case Type::Int: {
      long long number = 0;
      const auto* end = entry.value.data() + entry.value.size();
      // from_chars stops at the first character that does not belong to the number: "12" gives 12,
      // while "12x" stops before the x and is kept as text.
      if (std::from_chars(entry.value.data(), end, number).ptr == end) return number;
      return engine::toJsonSafe(entry.value);
    }
    case Type::Text:
      return engine::toJsonSafe(entry.value);
  }
  return nullptr;
}

}  // namespace

nlohmann::json storeValues() {
  nlohmann::json values = nlohmann::json::object();
  for (const auto& entry : engine::SettingsStore::shared().entries()) {
    values[engine::toJsonSafe(entry.key)] = valueOf(entry);
  }
  return values;
}

void traceStoreDump() {
  engine::traceEvent({{"ev", "store-dump"}, {"values", storeValues()}});
}

}  // namespace app
