// The `store` command: every key of the settings store as one trace event.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

/// {"key": value, ...}: bools and ints as JSON values, texts as strings.
nlohmann::json storeValues();
/// Traces {"ev":"store-dump","values":storeValues()}.
void traceStoreDump();

}  // namespace app
