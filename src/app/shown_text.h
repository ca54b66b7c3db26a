// Texts from outside (scenario words, option values, host file names, paths)
// echoed back in a message: a message must stay one readable line whatever
// the input held, so control bytes are escaped and a long token is cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

/// About as long as a token in a message gets before it is cut.
inline constexpr std::size_t kShownTokenLength = 80;

/// The text with every control byte (0x00-0x1F, 0x7F) and backslash written
/// as \xNN or \\, cut after kShownTokenLength bytes with "..." appended (never
/// inside a UTF-8 sequence).
std::string shownToken(std::string_view text);

/// shownToken in double quotes.
std::string quotedToken(std::string_view text);

/// A path escaped like a token but never cut: a message names the whole file.
std::string shownPath(std::string_view path);

}  // namespace app
