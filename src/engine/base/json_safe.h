// Makes byte strings safe to hold in a JSON value. Log lines and host
// arguments are raw bytes (the game writes some texts in GBK), while a JSON
// writer accepts only UTF-8: valid UTF-8 is kept, and every byte that is not
// part of a valid sequence becomes the character U+00XX of that byte, so it
// stays recognisable (an ASCII-only writer prints it as \u00XX).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

std::string toJsonSafe(std::string_view bytes);

/// Applies toJsonSafe to every string and object key inside `value`.
void makeJsonSafe(nlohmann::json& value);

}  // namespace engine
