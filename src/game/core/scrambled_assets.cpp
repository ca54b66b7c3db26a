#include "game/core/scrambled_assets.h"

#include "engine/res/file_loader.h"

namespace {

constexpr std::string_view kScrambledPngSuffix = ".qerva";
constexpr std::string_view kScrambledJpegSuffix = ".qvjpg";

}  // namespace

bool isScrambledPath(std::string_view fullPath) {
  return fullPath.ends_with(kScrambledPngSuffix) || fullPath.ends_with(kScrambledJpegSuffix);
}

void unscrambleBytes(std::uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>(bytes[i] - kScrambleOffset);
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
