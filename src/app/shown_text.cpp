/*
 * Makes outside text fit for messages by escaping it byte by byte in appendEscaped(). shownToken()
 * also limits the length, counted in bytes before escaping, so its result can be longer than the
 * limit.
 */
#include "app/shown_text.h"

namespace app {
namespace {

constexpr char kHex[] = "0123456789abcdef";

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

bool isUtf8Continuation(unsigned char c) {
  return (c & 0xc0) == 0x80;
}

void appendEscaped(std::string& out, std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '\\') {
      out += "\\\\";
    } else if (isControl(c)) {
      out += "\\x";
      // Each half of the byte picks one digit: 0x1b gives 1 and b, shown as \x1b.
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += ch;
    }
  }
}

}  // namespace

std::string shownToken(std::string_view text) {
  std::string out;
  if (text.size() <= kShownTokenLength) {
    appendEscaped(out, text);
    return out;
  }
  // text[cut] is the first byte left out. If a three-byte character fills bytes 79 to 81, text[80]
  // is a continuation byte, so cut moves back to 79 and the whole character is dropped.
  size_t cut = kShownTokenLength;
  while (cut > 0 && isUtf8Continuation(static_cast<unsigned char>(text[cut]))) --cut;
  appendEscaped(out, text.substr(0, cut));
  out += "...";
  return out;
}

std::string quotedToken(std::string_view text) {
  // Built by appending: GCC 12 at -O3 warns falsely on "\"" + std::string(...).
  std::string out;
  out += '"';
  out += shownToken(text);
  out += '"';
  return out;
}

std::string shownPath(std::string_view path) {
  std::string out;
  appendEscaped(out, path);
  return out;
}

}  // namespace app
