#include "engine/base/json_safe.h"

#include <cstdint>
#include <utility>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when the first
// byte does not begin one. Overlong forms, surrogates and code points above
// U+10FFFF are invalid: a strict JSON writer refuses them.
size_t validSequenceLength(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

bool isValidUtf8(std::string_view s) {
  while (!s.empty()) {
    const size_t n = validSequenceLength(s);
    if (n == 0) return false;
    s.remove_prefix(n);
  }
  return true;
}

}  // namespace

std::string toJsonSafe(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const size_t n = validSequenceLength(bytes);
    if (n > 0) {
      out.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
      continue;
    }
    // U+0080..U+00FF encode as two bytes: 0xC2 or 0xC3, then the low six bits.
    const auto b = static_cast<std::uint8_t>(bytes.front());
    out.push_back(static_cast<char>(0xC0 | (b >> 6)));
    out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    bytes.remove_prefix(1);
  }
  return out;
}

void makeJsonSafe(nlohmann::json& value) {
  if (value.is_string()) {
    auto& text = value.get_ref<std::string&>();
    if (!isValidUtf8(text)) text = toJsonSafe(text);
  } else if (value.is_array()) {
    for (auto& element : value) makeJsonSafe(element);
  } else if (value.is_object()) {
    bool keysValid = true;
    for (auto& [key, member] : value.items()) {
      makeJsonSafe(member);
      keysValid = keysValid && isValidUtf8(key);
    }
    if (keysValid) return;
    nlohmann::json renamed = nlohmann::json::object();
    for (auto& [key, member] : value.items()) renamed[toJsonSafe(key)] = std::move(member);
    value = std::move(renamed);
  }
}

}  // namespace engine
