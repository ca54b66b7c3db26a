// The SDL copies of engine textures for one SDL_Renderer: each engine
// Texture is uploaded once, refreshed when its pixels change, and freed when
// the texture dies (through the texture's renderer slot). Also hands out the
// render-target textures of captures, and keeps a few for reuse.
//
// Several stores may exist at once (a window and an offscreen screenshot):
// a texture last drawn by another store is uploaded again here. A texture
// that outlives its store only frees its small slot record. Main thread only.
//
// A store that lives as long as the pictures it draws (a window's) may let
// each texture's own pixels go once they are uploaded, so that a picture is
// held once, by SDL (or the graphics driver), and not twice. A texture asked
// for its pixels after that (another store drawing it) gets them read back
// from the SDL copy, exactly, while this store lives.
#pragma once

#include <memory>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextureStore {
 public:
  /// `renderer` is not owned and must outlive the store. `releasesPixels`:
  /// see above.
  explicit SdlTextureStore(SDL_Renderer* renderer, bool releasesPixels = false);
  /// Frees every SDL texture made here; call before destroying the renderer.
  ~SdlTextureStore();
  SdlTextureStore(const SdlTextureStore&) = delete;
  SdlTextureStore& operator=(const SdlTextureStore&) = delete;

  /// The SDL copy of `texture`, uploaded now if needed; null when there is
  /// nothing to draw (no pixels and not a capture of this store, or a failed
  /// upload, which is logged once per texture version).
  SDL_Texture* prepare(const Texture& texture);
  /// True when `texture` is a capture made by this store (its pixels live
  /// only in the SDL texture, premultiplied by alpha).
  bool isOwnCapture(const Texture& texture) const;

  /// A render target of `w` x `h` pixels wrapped in a size-only engine
  /// texture that owns it; null when SDL cannot make one (logged).
  RefPtr<Texture> makeCapture(int w, int h);
  /// The render target behind a capture of this store, or null.
  SDL_Texture* captureTarget(const Texture& texture) const;

  /// Number of SDL textures currently alive for engine textures (tests).
  int liveTextureCount() const;

 private:
  struct Slot;
  struct State;
  Slot* ownSlot(const Texture& texture) const;
  /// Lets `texture`'s own pixels go, uploaded into `slot`, when this store
  /// releases pixels.
  void releasePixels(const Texture& texture, Slot* slot) const;

  std::shared_ptr<State> state_;
};

}  // namespace engine
