// 8-bit RGBA colour as renderers take it.
#pragma once

#include <cstdint>

namespace engine {

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};

}  // namespace engine
