// Sprite frames by name, filled from sprite-sheet descriptions (XML plist)
// and their texture. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/render/sprite_frame.h"
#include "engine/res/plist.h"

namespace engine {

class SpriteFrameCache {
 public:
  /// The running engine's instance (aborts when none runs).
  static SpriteFrameCache& shared();

  /// Reads the description `plist` and adds each of its frames on the
  /// texture `texturePath` (empty: the description's "metadata" texture name,
  /// else the plist's name with ".png", beside the plist). A frame whose
  /// rectangle leaves the texture is skipped with a log line. Returns false,
  /// adding nothing, when the description or the texture cannot be used.
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath = "");
  /// As above, from description bytes already read; `nameForLog` names them.
  bool addSpriteFramesWithData(std::string_view description, RefPtr<Texture> texture,
                               const std::string& nameForLog);
  /// Adds or replaces one frame.
  void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
  /// The frame, or null with a log line.
  RefPtr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
  /// The frame, or null without logging (for callers that try several names).
  RefPtr<SpriteFrame> findSpriteFrame(const std::string& name) const;
  void removeAll();
  size_t size() const { return frames_.size(); }

 private:
  bool addFrames(const PlistValue& root, const RefPtr<Texture>& texture,
                 const std::string& nameForLog);

  std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
};

}  // namespace engine
