// Reads a PNG or JPEG picture's pixel size from its header, before decoding,
// so that a picture from outside (a downloaded icon) cannot make the decoder
// allocate gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/res/image.h"

namespace engine {

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

/// Largest side and pixel count Image accepts (far above any picture of the game).
inline constexpr std::uint32_t kMaxPictureSide = 16384;
inline constexpr std::uint64_t kMaxPicturePixels = 64ull * 1024 * 1024;

/// The size the header of a `format` picture states, or nothing when the
/// header cannot be read (the decoder then judges the bytes itself).
std::optional<PictureSize> readPictureSize(const std::uint8_t* bytes, size_t size,
                                           ImageFormat format);

}  // namespace engine
