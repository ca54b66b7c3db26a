// Makes any byte string safe for JSON output: valid UTF-8 is kept as it is,
// and every byte that is not part of a valid sequence becomes the character
// U+00XX with the byte's value (so GBK bytes stay recognisable in a trace).
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string toValidUtf8(std::string_view bytes);

}  // namespace engine
