#include "game/core/int_array_text.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

bool isAtoiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int parseIntLikeAtoi(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isAtoiSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulated as a magnitude one past INT_MAX at most, so INT_MIN fits.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) magnitude = kLimit;
  }
  if (negative) return static_cast<int>(-magnitude);
  return static_cast<int>(magnitude >= kLimit ? kLimit - 1 : magnitude);
}

std::vector<std::string_view> intArrayFields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    if (comma > start) fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return fields;
}

std::vector<int> parseIntArrayText(std::string_view text) {
  std::vector<int> values;
  for (std::string_view field : intArrayFields(text)) values.push_back(parseIntLikeAtoi(field));
  return values;
}

bool isIntText(std::string_view field) {
  const int value = parseIntLikeAtoi(field);
  return std::to_string(value) == field;
}

std::string formatIntArrayText(std::span<const int> values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}
