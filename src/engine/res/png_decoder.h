// PNG decoding on libpng alone, into the RGBA8 pixels Image hands out. It
// touches no SDL state, so pictures can be decoded on several threads at
// once (SDL's surfaces share its pixel-format list between threads).
//
// The pixels are those SDL2_image 2.6 and SDL_ConvertSurfaceFormat to RGBA32
// gave before, byte for byte, so no picture of the game changes: 16-bit
// samples lose their low byte, 1/2/4-bit grey is scaled to 0-255, there is
// no gamma correction, a palette with one fully transparent entry (and the
// rest opaque) keys that entry out, an RGB picture's tRNS colour is compared
// with the low byte of each stated sample, and a palette index past the
// palette's end is transparent black. One difference: grey with a tRNS
// colour, which SDL2_image 2.6 read as RGB565 (false colours), is grey with
// that colour transparent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedPng {
  int width = 0;
  int height = 0;
  /// width * height * 4 bytes, R, G, B, A, rows from the top, no padding.
  std::vector<std::uint8_t> pixels;
};

/// Decodes `size` bytes of a PNG file. Safe on any thread. False on damaged
/// or foreign bytes, with libpng's reason in `why`; `out` is then empty.
/// The caller limits the stated size first (see readPictureSize).
bool decodePng(const std::uint8_t* bytes, size_t size, DecodedPng& out, std::string& why);

}  // namespace engine
