// Sprites made from what the caches hold. They live here rather than in
// Sprite, because the scene module knows no file and no cache.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/sprite.h"

namespace engine {

/// A sprite of the picture `file`, loaded through the texture cache and
/// named by `file` as given, never by the full path it was found at; null
/// when it cannot be loaded.
RefPtr<Sprite> createSpriteFromFile(const std::string& file);
/// A sprite of the sprite-frame cache's frame `name`; null when unknown.
RefPtr<Sprite> createSpriteWithFrameName(const std::string& name);
/// Shows the cache's frame `frameName` on `sprite`; an unknown name changes
/// nothing.
void setSpriteFrameByName(Sprite& sprite, const std::string& frameName);

}  // namespace engine
