// The coin count is kept in the settings store as a repeating-key XOR of its
// decimal text, so that a glance at the store does not show the number.
#pragma once

#include <string>
#include <string_view>

class EncrytionUtil {
 public:
  /// The build's cipher key (eight lowercase letters, TINDROVEL_CIPHER_KEY).
  static const char* const key;

  EncrytionUtil() = default;
  ~EncrytionUtil() = default;

  /// XORs each character with the key character at the same position modulo
  /// the key's length; a character equal to its key character stays as it is,
  /// so the result never holds a zero byte and the transform is its own
  /// inverse on any text without a zero byte (a zero becomes its key
  /// character for good). An empty text or an empty key gives the text unchanged.
  static std::string encryt(std::string_view text, std::string_view key);
  /// The stored form of `value`: encryt of its "%d" text with `key`.
  static std::string encrytInt(int value);
  /// The inverse of encrytInt; a text that does not decipher to a number
  /// gives what its leading digits give, as atoi does (0 when there are none).
  static int decrytInt(std::string_view text);
  /// True when `text` is what encrytInt writes for some number, so that
  /// decrytInt reads it back exactly (not a hand-edited or foreign text).
  static bool isStoredInt(std::string_view text);
};
