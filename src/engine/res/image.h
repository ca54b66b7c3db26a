// Decoded picture: RGBA8 pixels, 4 bytes per pixel, rows from the top, no
// padding. Pictures are read through FileLoader::getData, so the game's read
// hook sees every picture read; PNG is decoded by our own libpng decoder
// (png_decoder.h), JPEG by SDL2_image. Only PNG and JPEG are
// accepted: the game ships nothing else, and every other decoder is attack
// surface for downloaded pictures. A picture whose header states more than
// 16384 pixels on a side or 64 Mpixels in all is refused before decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class ImageFormat { Auto, Png, Jpeg };

class Image {
 public:
  /// Decides the format of a file from its resolved full path; Auto lets the
  /// bytes decide. The game forces PNG for ".qerva" and JPEG for ".qvjpg".
  using ForcedFormatRule = std::function<ImageFormat(const std::string& fullPath)>;

  /// Installs the rule consulted by initWithImageFile when no format is forced.
  /// Main thread, before pictures load.
  static void setForcedFormatRule(ForcedFormatRule rule);

  /// Reads `path` through the file loader and decodes it. `forced` other than
  /// Auto wins over the rule. Fails (false, one log line) on a missing or
  /// damaged picture; the image is then empty.
  bool initWithImageFile(const std::string& path, ImageFormat forced = ImageFormat::Auto);
  /// Decodes `size` bytes; Auto detects PNG or JPEG by signature.
  bool initWithImageData(const std::uint8_t* bytes, size_t size,
                         ImageFormat forced = ImageFormat::Auto);
  /// initWithImageData without log lines. Safe on any thread for bytes that
  /// isPng() accepts: PNG decoding touches no SDL state.
  bool initWithImageDataQuietly(const std::uint8_t* bytes, size_t size,
                                ImageFormat forced = ImageFormat::Auto);
  /// True when initWithImageData with `forced` would decode the bytes as
  /// PNG: forced so, or Auto and a PNG signature.
  static bool isPng(const std::uint8_t* bytes, size_t size, ImageFormat forced);
  /// The installed rule's format for a resolved path (Auto without a rule).
  static ImageFormat formatForPath(const std::string& fullPath);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  /// width() * height() * 4 bytes, R, G, B, A.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// Hands the pixels over without a copy; the image is empty afterwards.
  std::vector<std::uint8_t> takePixels();
  /// Where the picture came from (the resolved path), empty for raw data.
  const std::string& sourcePath() const { return sourcePath_; }

 private:
  // The decoding; what went wrong goes to `why` (empty when nothing is
  // worth a line).
  bool decode(const std::uint8_t* bytes, size_t size, ImageFormat forced, std::string& why);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::string sourcePath_;
};

}  // namespace engine
