#include "game/core/scrambled_assets.h"

#include <cstring>

#include "engine/res/file_loader.h"

namespace {

constexpr std::string_view kScrambledPngSuffix = ".qerva";
constexpr std::string_view kScrambledJpegSuffix = ".qvjpg";

// Thirty-two bytes subtracted at once. GCC and Clang compile this to vector
// instructions on every target (two 16-byte halves where there are no wider
// ones), so the loop no longer depends on the optimiser's choices: the plain
// byte loop stayed one byte at a time at -O2.
using Block = std::uint8_t __attribute__((vector_size(32)));
constexpr size_t kBlock = sizeof(Block);
// Four blocks per round keep several loads in flight.
constexpr size_t kRound = 4 * kBlock;

// Loads and stores go through memcpy: the buffer has no alignment promise.
inline void unscrambleBlock(std::uint8_t* at, const Block& offset) {
  Block b;
  std::memcpy(&b, at, kBlock);
  b -= offset;
  std::memcpy(at, &b, kBlock);
}

}  // namespace

// On x86-64 a second copy for AVX2 machines is picked when the library
// loads: there the 32-byte blocks are single instructions, which is what it
// takes to keep up with memcpy in the caches. GCC only: clang 14 leaves
// the dispatching symbol out of the shared library (the fuzz build links
// against it).
#if defined(__x86_64__) && defined(__has_attribute) && !defined(__clang__)
#if __has_attribute(target_clones)
#define TINDROVEL_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef TINDROVEL_WIDE_CLONES
#define TINDROVEL_WIDE_CLONES
#endif

bool isScrambledPath(std::string_view fullPath) {
  return fullPath.ends_with(kScrambledPngSuffix) || fullPath.ends_with(kScrambledJpegSuffix);
}

TINDROVEL_WIDE_CLONES void unscrambleBytes(std::uint8_t* bytes, size_t size) {
  Block offset;
  for (size_t i = 0; i < kBlock; ++i) offset[i] = kScrambleOffset;
  size_t i = 0;
  for (; i + kRound <= size; i += kRound) {
    unscrambleBlock(bytes + i, offset);
    unscrambleBlock(bytes + i + kBlock, offset);
    unscrambleBlock(bytes + i + 2 * kBlock, offset);
    unscrambleBlock(bytes + i + 3 * kBlock, offset);
  }
  for (; i + kBlock <= size; i += kBlock) unscrambleBlock(bytes + i, offset);
  for (; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(bytes[i] - kScrambleOffset);
}

engine::ImageFormat scrambledImageFormat(std::string_view fullPath) {
  if (fullPath.ends_with(kScrambledPngSuffix)) return engine::ImageFormat::Png;
  if (fullPath.ends_with(kScrambledJpegSuffix)) return engine::ImageFormat::Jpeg;
  return engine::ImageFormat::Auto;
}

void installScrambledAssetLoading() {
  engine::FileLoader::shared().setReadHook(
      [](const std::string& fullPath, std::uint8_t* bytes, size_t size) {
        if (isScrambledPath(fullPath)) unscrambleBytes(bytes, size);
      });
  engine::Image::setForcedFormatRule(
      [](const std::string& fullPath) { return scrambledImageFormat(fullPath); });
}
