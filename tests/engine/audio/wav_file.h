// Writes small sound files for the audio tests, so that no test depends on
// the asset pack.
#pragma once

#include <string>

namespace engine::testing_support {

/// A 16-bit mono PCM WAV of a quiet tone, `milliseconds` long.
void writeToneWav(const std::string& path, int milliseconds);
/// A file of the given bytes (for undecodable and empty files).
void writeBytes(const std::string& path, const std::string& bytes);

}  // namespace engine::testing_support
