// Scrambled pictures: every ".qerva" file must unscramble to a PNG and every
// ".qvjpg" file to a JPEG that decodes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/res/image.h"
#include "report.h"

namespace check_assets {

/// The scrambling offset of the build (config/scramble_offset).
constexpr int kScrambleOffset = TINDROVEL_SCRAMBLE_OFFSET;
static_assert(kScrambleOffset >= 0 && kScrambleOffset <= 255, "the offset is one byte");

/// Undoes the packer's (plain + K) mod 256, in place.
void unscramble(std::span<std::uint8_t> bytes, int offset);

/// True when `name` ends in ".qerva" or ".qvjpg" (case-sensitive, as the game tests it).
bool isScrambledName(std::string_view name);

/// What a scrambled file holds once unscrambled: Png for ".qerva", Jpeg for
/// ".qvjpg", Auto for any other name.
engine::ImageFormat scrambledFormat(std::string_view name);

/// Walks `root` and checks every scrambled file found there.
void checkScrambledFiles(const std::string& root, Report& report);

}  // namespace check_assets
