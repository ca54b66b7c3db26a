// Reader for XML property lists (the sprite-sheet descriptions). Only what a
// sprite sheet needs: dict, array, string, integer, real, true, false; <data>
// and <date> are read as strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlistValue {
  enum class Kind { String, Integer, Real, Bool, Array, Dict };

  Kind kind = Kind::String;
  std::string text;     // String; also the literal of Integer and Real
  double number = 0.0;  // Integer and Real
  bool flag = false;    // Bool
  /// Array: the members. Dict: the values, in file order, keys[i] naming items[i].
  std::vector<PlistValue> items;
  std::vector<std::string> keys;

  /// The value under `key` of a Dict (the first when repeated), else nullptr.
  const PlistValue* find(std::string_view key) const;
  bool isDict() const { return kind == Kind::Dict; }
  /// True for a Bool true, or a non-zero number (some tools write <integer>1).
  bool truthy() const { return kind == Kind::Bool ? flag : number != 0.0; }
};

/// Parses a whole document; its top element is the one inside <plist>. On
/// failure returns nothing and sets `error` to a one-line reason.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string& error);

}  // namespace engine
