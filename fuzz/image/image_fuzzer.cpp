// Any bytes as a picture, decoded as the loader would: by signature, or
// forced to PNG or JPEG (the first byte picks which).
#include <cstddef>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/res/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  if (size < 1) return 0;
  constexpr engine::ImageFormat kFormats[] = {engine::ImageFormat::Auto, engine::ImageFormat::Png,
                                              engine::ImageFormat::Jpeg};
  engine::Image image;
  // Keep the signature intact for Auto: the mode byte is the last one.
  const engine::ImageFormat format = kFormats[data[size - 1] % 3];
  if (image.initWithImageData(data, size, format) &&
      image.pixels().size() != static_cast<size_t>(image.width()) * image.height() * 4) {
    std::abort();
  }
  return 0;
}
