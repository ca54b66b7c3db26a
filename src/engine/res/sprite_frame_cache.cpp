/*
 * Turns a sprite-sheet description into named frames that share one texture. Both ways of adding
 * parse the plist text and then meet in addFrames, which has the whole sheet read before it stores
 * anything, so a malformed frame leaves the map as it was. Each rectangle is checked against the
 * texture's size, which is why the texture must be at hand first. Lookups hand out counted
 * references, so a frame taken earlier outlives its removal or replacement here.
 */
#include "engine/res/sprite_frame_cache.h"

#include <vector>

#include "engine/base/current_instance.h"
#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/res/plist.h"
#include "engine/res/sprite_sheet.h"
#include "engine/res/texture_cache.h"

namespace engine {
namespace {

// Pixels the frame occupies in the sheet: a rotated frame lies on its side.
Rect occupiedRect(const SpriteFrameDescription& frame) {
  if (!frame.rotated) return frame.rect;
  // Width and height change places: a rotated frame at (10,20) with size 30x50 covers x 10 to 60
  // and y 20 to 50 of the sheet.
  return Rect(frame.rect.origin.x, frame.rect.origin.y, frame.rect.size.height,
              frame.rect.size.width);
}

bool fitsIn(const Rect& r, const Texture& texture) {
  // Touching the far edge is allowed: x 32 with width 32 fits a texture 64 pixels wide.
  return r.minX() >= 0 && r.minY() >= 0 && r.maxX() <= static_cast<float>(texture.pixelsWide()) &&
         r.maxY() <= static_cast<float>(texture.pixelsHigh());
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The slash is kept so that a file name can be appended directly; a path without one gives an
  // empty folder.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The texture a description names for itself, else "<plist stem>.png".
std::string defaultTexturePath(const std::string& plist, const PlistValue& root) {
  const PlistValue* metadata = root.find("metadata");
  const PlistValue* name = metadata ? metadata->find("textureFileName") : nullptr;
  // Tried only when the first key is absent. A first key that is present but empty or not a string
  // leads to the plist's own name instead.
  if (!name) name = metadata ? metadata->find("realTextureFileName") : nullptr;
  if (name && name->kind == PlistValue::Kind::String && !name->text.empty()) {
    return folderOf(plist) + name->text;
  }
  const size_t dot = plist.rfind('.');
  const size_t slash = plist.rfind('/');
  // A dot inside a folder name is no extension: "ui.v2/menu" has its last dot before its last
  // slash and becomes "ui.v2/menu.png".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

// The parsed description, or nothing with a log line naming it.
std::optional<PlistValue> parseDescription(std::string_view description,
                                           const std::string& nameForLog) {
  std::string error;
  std::optional<PlistValue> root = parsePlist(description, error);
  if (!root) log("SpriteFrameCache: %s: %s", nameForLog.c_str(), error.c_str());
  return root;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
  return CurrentInstance<SpriteFrameCache>::require("SpriteFrameCache::shared");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& texturePath) {
  const Data data = FileLoader::shared().getData(plist);
  if (data.empty()) return false;
  const std::optional<PlistValue> root = parseDescription(data.view(), plist);
  if (!root) return false;
  const std::string picture = texturePath.empty() ? defaultTexturePath(plist, *root) : texturePath;
  // A sheet is big and the first screens may draw nothing from it.
  RefPtr<Texture> texture = TextureCache::shared().addImageDeferred(picture);
  // Deferred loading needs no more than a readable size from the picture's header, so damaged
  // pixel data may show only later, when the texture is decoded.
  if (!texture) {
    log("SpriteFrameCache: %s: texture %s cannot be loaded", plist.c_str(), picture.c_str());
    return false;
  }
  return addFrames(*root, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithData(std::string_view description,
                                               RefPtr<Texture> texture,
                                               const std::string& nameForLog) {
  // addFrames dereferences the texture without a test, so null has to stop here.
  if (!texture) return false;
  const std::optional<PlistValue> root = parseDescription(description, nameForLog);
  if (!root) return false;
  return addFrames(*root, texture, nameForLog);
}

bool SpriteFrameCache::addFrames(const PlistValue& root, const RefPtr<Texture>& texture,
                                 const std::string& nameForLog) {
  std::string error;
  const std::optional<std::vector<SpriteFrameDescription>> frames = readSpriteSheet(root, error);
  if (!frames) {
    log("SpriteFrameCache: %s: %s", nameForLog.c_str(), error.c_str());
    return false;
  }
  for (const SpriteFrameDescription& frame : *frames) {
    if (!fitsIn(occupiedRect(frame), *texture)) {
      log("SpriteFrameCache: %s: frame %s lies outside its %dx%d texture; skipped",
          nameForLog.c_str(), frame.name.c_str(), texture->pixelsWide(), texture->pixelsHigh());
      continue;
    }
    // A name already in the map is replaced, so the sheet added last wins. The rectangle is passed
    // on unturned, with the flag beside it; only the bounds check uses the turned one.
    frames_[frame.name] = SpriteFrame::create(frame.name, texture, frame.rect, frame.rotated,
                                              frame.offset, frame.originalSize);
  }
  // Also true when frames were skipped or the sheet lists none.
  return true;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
  // Null is ignored, and a frame already held under that name stays.
  if (frame) frames_[name] = std::move(frame);
}

RefPtr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  RefPtr<SpriteFrame> frame = findSpriteFrame(name);
  if (!frame) log("SpriteFrameCache: no sprite frame named %s", name.c_str());
  return frame;
}

RefPtr<SpriteFrame> SpriteFrameCache::findSpriteFrame(const std::string& name) const {
  if (auto it = frames_.find(name); it != frames_.end()) return it->second;
  return nullptr;
}

void SpriteFrameCache::removeAll() {
  // The texture cache has references of its own, so this alone does not free a sheet's texture
  // that it still holds.
  frames_.clear();
}

}  // namespace engine
