// The game's arrangement of its pictures, for the resource tests: files named
// ".qerva" and ".qvjpg" are scrambled (each byte raised by an offset), the
// read hook unscrambles them, and the name forces the format. The hook keeps
// no state, so it may be called on any thread, as the game's is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/res/file_loader.h"
#include "engine/res/image.h"

namespace engine::testing {

inline constexpr std::uint8_t kScrambleOffset = 91;

inline std::vector<std::uint8_t> scrambled(std::vector<std::uint8_t> bytes) {
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(b + kScrambleOffset);
  return bytes;
}

/// Installs the read hook and the forced-format rule; undo them with
/// setReadHook(nullptr) and setForcedFormatRule(nullptr).
inline void installGameLikePictureRules() {
  FileLoader::shared().setReadHook([](const std::string& path, std::uint8_t* b, size_t n) {
    if (!path.ends_with(".qerva") && !path.ends_with(".qvjpg")) return;
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(b[i] - kScrambleOffset);
  });
  Image::setForcedFormatRule([](const std::string& path) {
    if (path.ends_with(".qerva")) return ImageFormat::Png;
    if (path.ends_with(".qvjpg")) return ImageFormat::Jpeg;
    return ImageFormat::Auto;
  });
}

}  // namespace engine::testing
