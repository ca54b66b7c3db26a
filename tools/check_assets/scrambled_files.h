// Scrambled pictures: every ".qerva" file must unscramble to a PNG and every
// ".qvjpg" file to a JPEG that decodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report.h"

namespace check_assets {

/// The scrambling offset of the build (config/scramble_offset).
constexpr int kScrambleOffset = TINDROVEL_SCRAMBLE_OFFSET;
static_assert(kScrambleOffset >= 0 && kScrambleOffset <= 255, "the offset is one byte");

/// Undoes the packer's (plain + K) mod 256, in place.
void unscramble(std::vector<std::uint8_t>& bytes, int offset);

/// True when `name` ends in ".qerva" or ".qvjpg" (case-sensitive, as the game tests it).
bool isScrambledName(const std::string& name);

/// Walks `root` and checks every scrambled file found there.
void checkScrambledFiles(const std::string& root, Report& report);

}  // namespace check_assets
