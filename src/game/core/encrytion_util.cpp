/*
 * Turns integers into XOR-masked decimal text and back, with one transform serving both
 * directions.
 */
#include "game/core/encrytion_util.h"

#include <cstdio>

#include "game/core/build_config.h"
#include "game/core/int_array_text.h"

const char* const EncrytionUtil::key = TINDROVEL_CIPHER_KEY;

std::string EncrytionUtil::encryt(std::string_view text, std::string_view key) {
  std::string out(text);
  if (key.empty()) return out;
  for (size_t i = 0; i < out.size(); ++i) {
    const char k = key[i % key.size()];
    const char c = static_cast<char>(out[i] ^ k);
    out[i] = c == '\0' ? k : c;
  }
  return out;
}

std::string EncrytionUtil::encrytInt(int value) {
  char buffer[64] = {};
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return encryt(buffer, key);
}

int EncrytionUtil::decrytInt(std::string_view text) {
  return parseIntLikeAtoi(encryt(text, key));
}

bool EncrytionUtil::isStoredInt(std::string_view text) {
  // Encoding the parsed number again exposes text that was read only in part: a deciphered "12x"
  // parses as 12, whose stored form is one character shorter, so the comparison fails.
  return encrytInt(decrytInt(text)) == text;
}
