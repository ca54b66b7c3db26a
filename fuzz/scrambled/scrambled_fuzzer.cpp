// Any bytes as a scrambled picture file: the read hook's unscrambling, then
// the decoder that the file's kind forces (the first byte picks ".qerva",
// ".qvjpg" or a plain name), exactly as the loader runs them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/log.h"
#include "engine/res/image.h"
#include "game/core/scrambled_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  if (size < 1) return 0;
  constexpr const char* kPaths[] = {"comm/pic.qerva", "comm/pic.qvjpg", "comm/pic.png"};
  const char* path = kPaths[data[0] % 3];
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if (isScrambledPath(path)) unscrambleBytes(bytes.data(), bytes.size());
  engine::Image image;
  if (image.initWithImageData(bytes.data(), bytes.size(), scrambledImageFormat(path)) &&
      image.pixels().size() != static_cast<size_t>(image.width()) * image.height() * 4) {
    std::abort();
  }
  return 0;
}
