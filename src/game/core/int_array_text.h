// The integer-array text form of the settings store: decimal values ("%i")
// separated by single commas, e.g. "10,10,10,10".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Converts the leading number of `text` as atoi does: leading white space and
/// one sign accepted, conversion stops at the first other character, no
/// leading digits give 0. Unlike atoi a value beyond the 32-bit range is
/// clamped to it instead of being undefined.
int parseIntLikeAtoi(std::string_view text);

/// Splits at commas, skips empty fields and converts each field with
/// parseIntLikeAtoi: ",5,,7," gives {5, 7}. Any length of text is read.
std::vector<int> parseIntArrayText(std::string_view text);

/// The non-empty fields between the commas, in order; parseIntArrayText
/// converts exactly these.
std::vector<std::string_view> intArrayFields(std::string_view text);

/// True when `field` is a value as formatIntArrayText writes it: "%i" of a
/// 32-bit number (no spaces, no plus sign, no leading zeros).
bool isIntText(std::string_view field);

/// The values in "%i" form joined by ",": {-3, 0} gives "-3,0".
std::string formatIntArrayText(std::span<const int> values);
