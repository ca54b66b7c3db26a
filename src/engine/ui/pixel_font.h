// A built-in 5 x 7 pixel font for short texts that the game has no picture
// for (grown-ups' screens, file paths): ASCII letters, digits and common
// punctuation.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int kPixelGlyphWidth = 5;
inline constexpr int kPixelGlyphHeight = 7;

/// A glyph's rows from the top, the leftmost pixel in bit 4.
using PixelGlyph = std::array<uint8_t, kPixelGlyphHeight>;

/// The glyph of `c`; a character the font lacks gives a hollow box, so that
/// nothing is silently left out.
const PixelGlyph& pixelGlyph(char c);
/// Whether the font has its own glyph for `c`.
bool hasPixelGlyph(char c);

}  // namespace engine
