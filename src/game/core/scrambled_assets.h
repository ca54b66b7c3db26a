// Some pictures ship scrambled: every byte of a ".qerva" (a PNG) or ".qvjpg"
// (a JPEG) file is the plain byte plus a fixed offset, modulo 256. The file
// loader's read hook takes the offset off again, in place, and the image
// loader is told which decoder each of the two kinds needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/res/image.h"
#include "game/core/build_config.h"

/// The offset that the asset packer adds (config/scramble_offset).
inline constexpr std::uint8_t kScrambleOffset = TINDROVEL_SCRAMBLE_OFFSET;
static_assert(TINDROVEL_SCRAMBLE_OFFSET >= 0 && TINDROVEL_SCRAMBLE_OFFSET <= 255,
              "the scramble offset is one byte");

/// True when the last six characters of the resolved path are exactly
/// ".qerva" or ".qvjpg" (case-sensitive).
bool isScrambledPath(std::string_view fullPath);
/// Replaces each byte b by (b - kScrambleOffset) mod 256.
void unscrambleBytes(std::uint8_t* bytes, size_t size);
/// The decoder a picture needs: PNG for ".qerva", JPEG for ".qvjpg", else
/// whatever its bytes say.
engine::ImageFormat scrambledImageFormat(std::string_view fullPath);
/// Installs the unscrambling as the file loader's read hook and the forced
/// decoders (PNG for ".qerva", JPEG for ".qvjpg") in the image loader.
/// Idempotent; the application does it before the engine reads any file.
void installScrambledAssetLoading();
