// Textures by full path: each picture file is decoded once and shared.
// Main thread only (preloadImages uses threads of its own inside).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

class TextureCache {
 public:
  TextureCache();
  /// Waits for a decodeAhead still running.
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The running engine's instance (aborts when none runs).
  static TextureCache& shared();

  /// The texture of `path` (a name the file loader resolves), decoded on the
  /// first call. Null when the picture cannot be read or decoded (the reader
  /// and the decoder log why); a failure is not remembered, so a later call
  /// tries again.
  RefPtr<Texture> addImage(const std::string& path);
  /// Like addImage, but only the picture's header is read now: its size is
  /// known at once and its pixels are decoded the first time they are drawn.
  /// For big pictures such as sprite sheets that nothing may draw for a while.
  /// A file whose header cannot be read is decoded at once, as addImage does;
  /// a body that turns out damaged later draws as nothing, with a log line.
  RefPtr<Texture> addImageDeferred(const std::string& path);
  /// Decodes the pictures of `paths` that are not cached yet and caches them,
  /// as addImage would one by one, before a screen is built from them. The
  /// files are read and PNG pictures decoded on the cores the process may
  /// use; JPEG
  /// decoding and the textures stay on the calling thread, and all is done
  /// on return, cached in the order of `paths`. A
  /// picture that cannot be read or decoded is left out without a log line:
  /// the addImage that asks for it later tries again and says why, so the
  /// log is the same with or without this call.
  void preloadImages(const std::vector<std::string>& paths);
  /// Starts reading and decoding the PNG pictures of `paths` on threads of
  /// their own (one core fewer than the process may use, at least one), for
  /// a screen about to be built, while the caller goes on with other work. The file loader is
  /// copied as it is set up now (asset root, search paths, read hook), so it is set up first. The
  /// next addImage, addImageDeferred or preloadImages waits for the decoding and caches what it
  /// gave, as preloadImages would; a picture that failed is left to the ordinary load, so the log
  /// is the same. A second call before that replaces the first; removeAll drops what it decoded.
  void decodeAhead(const std::vector<std::string>& paths);
  /// The cached texture for a name or full path, or null; never loads.
  RefPtr<Texture> getTextureForKey(const std::string& key) const;
  void removeTextureForKey(const std::string& key);
  /// Lets go of every cached texture that nothing else holds any more (the
  /// pictures of screens that are gone), so that they stop taking memory; a
  /// later addImage decodes such a picture again. Returns how many went.
  size_t removeUnusedTextures();
  void removeAll();
  size_t size() const { return textures_.size(); }

 private:
  struct Ahead;
  // Waits for the decoding ahead, if any, and caches its pictures.
  void adoptDecodedAhead();

  std::map<std::string, RefPtr<Texture>> textures_;
  std::unique_ptr<Ahead> ahead_;
};

}  // namespace engine
