// Any bytes as a sprite-sheet description over a 64 x 64 texture: frames are
// added or the sheet is refused, never a crash or a frame outside the texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/res/sprite_frame_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  static const engine::RefPtr<engine::Texture> texture = engine::Texture::create(64, 64, {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::SpriteFrameCache cache;
  cache.addSpriteFramesWithData(text, texture, "fuzz.plist");
  return 0;
}
