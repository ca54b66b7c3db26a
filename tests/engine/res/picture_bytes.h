// Small PNG and JPEG pictures made in memory for the image and cache tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

namespace engine::testing {

/// A w x h picture whose pixel (x, y) is (x * 16, y * 16, 200, 255 - x).
inline SDL_Surface* makeGradientSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      row[x * 4 + 0] = static_cast<std::uint8_t>(x * 16);
      row[x * 4 + 1] = static_cast<std::uint8_t>(y * 16);
      row[x * 4 + 2] = 200;
      row[x * 4 + 3] = static_cast<std::uint8_t>(255 - x);
    }
  }
  return s;
}

inline std::vector<std::uint8_t> encode(int w, int h, bool jpeg) {
  SDL_Surface* s = makeGradientSurface(w, h);
  std::vector<std::uint8_t> out(64 * 1024 + static_cast<size_t>(w * h * 8));
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
  const Sint64 written = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  out.resize(rc == 0 && written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

inline std::vector<std::uint8_t> pngBytes(int w, int h) {
  return encode(w, h, false);
}
inline std::vector<std::uint8_t> jpegBytes(int w, int h) {
  return encode(w, h, true);
}

}  // namespace engine::testing
