#include "engine/render/sdl_texture_store.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/log.h"

namespace engine {

struct SdlTextureStore::Slot {
  SDL_Texture* texture = nullptr;
  uint64_t generation = 0;
  bool capture = false;
  int w = 0, h = 0;
};

// Shared with the deleters that textures carry: they hold it weakly, so a
// texture dying after its store only frees its slot.
struct SdlTextureStore::State {
  SDL_Renderer* renderer = nullptr;
  bool releasesPixels = false;
  std::unordered_set<Slot*> slots;
  // Idle capture targets, reused while transitions keep asking for them.
  std::vector<Slot> spareTargets;

  static constexpr size_t kMaxSpareTargets = 4;

  void release(Slot* slot) {
    slots.erase(slot);
    if (!slot->texture) return;
    if (slot->capture && spareTargets.size() < kMaxSpareTargets) {
      spareTargets.push_back(*slot);
    } else {
      SDL_DestroyTexture(slot->texture);
    }
    slot->texture = nullptr;
  }

  // Records `slot` as ours and hands it to `texture`, whose death returns it
  // here (or only frees it when this store is gone first).
  static void attach(const std::shared_ptr<State>& state, const Texture& texture, Slot* slot) {
    state->slots.insert(slot);
    std::weak_ptr<State> weak = state;
    // The cache slot is the texture's own mutable bookkeeping; the picture it
    // shows does not change, so a const texture may carry it.
    const_cast<Texture&>(texture).setRendererHandle(slot, [weak](void* handle) {
      auto* dying = static_cast<Slot*>(handle);
      if (auto alive = weak.lock()) alive->release(dying);
      delete dying;
    });
  }
};

namespace {

SDL_Texture* upload(SDL_Renderer* renderer, const Texture& texture) {
  SDL_Texture* sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.pixelsWide(), texture.pixelsHigh());
  if (!sdl) return nullptr;
  if (SDL_UpdateTexture(sdl, nullptr, texture.pixels().data(), texture.pixelsWide() * 4) != 0) {
    SDL_DestroyTexture(sdl);
    return nullptr;
  }
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
  return sdl;
}

// As upload(), logging a failure.
SDL_Texture* uploadOrLog(SDL_Renderer* renderer, const Texture& texture) {
  SDL_Texture* sdl = upload(renderer, texture);
  if (!sdl) {
    log("SdlRenderer: cannot upload %s (%dx%d): %s", texture.path().c_str(), texture.pixelsWide(),
        texture.pixelsHigh(), SDL_GetError());
  }
  return sdl;
}

// The pixels of `sdl` (w x h), as uploaded: copied unblended and unscaled
// into a render target and read from there. Empty when SDL cannot. For
// between the renderer's frames: a clip set on a capture target would not
// survive the change of target.
std::vector<uint8_t> readBack(SDL_Renderer* renderer, SDL_Texture* sdl, int w, int h) {
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return {};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(sdl, &blend);
  SDL_GetTextureScaleMode(sdl, &scale);
  SDL_GetTextureColorMod(sdl, &r, &g, &b);
  SDL_GetTextureAlphaMod(sdl, &a);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(sdl, SDL_ScaleModeNearest);
  SDL_SetTextureColorMod(sdl, 255, 255, 255);
  SDL_SetTextureAlphaMod(sdl, 255);

  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  const bool read =
      SDL_SetRenderTarget(renderer, target) == 0 &&
      SDL_RenderCopy(renderer, sdl, nullptr, nullptr) == 0 &&
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer, previous);
  SDL_DestroyTexture(target);
  SDL_SetTextureBlendMode(sdl, blend);
  SDL_SetTextureScaleMode(sdl, scale);
  SDL_SetTextureColorMod(sdl, r, g, b);
  SDL_SetTextureAlphaMod(sdl, a);
  if (!read) return {};
  return rgba;
}

bool sameSize(SDL_Texture* sdl, const Texture& texture) {
  int w = 0, h = 0;
  return SDL_QueryTexture(sdl, nullptr, nullptr, &w, &h) == 0 && w == texture.pixelsWide() &&
         h == texture.pixelsHigh();
}

}  // namespace

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer, bool releasesPixels)
    : state_(std::make_shared<State>()) {
  state_->renderer = renderer;
  state_->releasesPixels = releasesPixels;
}

SdlTextureStore::~SdlTextureStore() {
  for (Slot* slot : state_->slots) {
    if (slot->texture) SDL_DestroyTexture(slot->texture);
    slot->texture = nullptr;
  }
  for (Slot& spare : state_->spareTargets) SDL_DestroyTexture(spare.texture);
}

SdlTextureStore::Slot* SdlTextureStore::ownSlot(const Texture& texture) const {
  auto* slot = static_cast<Slot*>(texture.rendererHandle());
  return slot && state_->slots.count(slot) ? slot : nullptr;
}

bool SdlTextureStore::isOwnCapture(const Texture& texture) const {
  const Slot* slot = ownSlot(texture);
  return slot && slot->capture;
}

SDL_Texture* SdlTextureStore::captureTarget(const Texture& texture) const {
  const Slot* slot = ownSlot(texture);
  return slot && slot->capture ? slot->texture : nullptr;
}

void SdlTextureStore::releasePixels(const Texture& texture, Slot* slot) const {
  if (!state_->releasesPixels || !slot->texture) return;
  std::weak_ptr<State> weak = state_;
  const std::string path = texture.path();
  const int w = texture.pixelsWide();
  const int h = texture.pixelsHigh();
  // The slot lives as long as the texture that carries this source: the
  // source runs before another store takes the texture's renderer slot.
  const_cast<Texture&>(texture).releasePixels([weak, slot, path, w, h] {
    std::vector<uint8_t> rgba;
    if (auto alive = weak.lock(); alive && slot->texture) {
      rgba = readBack(alive->renderer, slot->texture, w, h);
    }
    if (rgba.empty()) {
      log("SdlRenderer: the pixels of %s cannot be read back from the renderer that held them",
          path.c_str());
    }
    return rgba;
  });
}

SDL_Texture* SdlTextureStore::prepare(const Texture& texture) {
  Slot* slot = ownSlot(texture);
  if (slot && (slot->capture || slot->generation == texture.generation())) return slot->texture;
  if (texture.pixels().empty()) return nullptr;

  if (slot) {
    // New pixels: refresh in place when the size allows it.
    slot->generation = texture.generation();
    if (slot->texture && sameSize(slot->texture, texture) &&
        SDL_UpdateTexture(slot->texture, nullptr, texture.pixels().data(),
                          texture.pixelsWide() * 4) == 0) {
      releasePixels(texture, slot);
      return slot->texture;
    }
    if (slot->texture) SDL_DestroyTexture(slot->texture);
    slot->texture = uploadOrLog(state_->renderer, texture);
    releasePixels(texture, slot);
    return slot->texture;
  }

  auto* fresh = new Slot;
  fresh->generation = texture.generation();
  fresh->texture = uploadOrLog(state_->renderer, texture);
  State::attach(state_, texture, fresh);
  releasePixels(texture, fresh);
  return fresh->texture;
}

RefPtr<Texture> SdlTextureStore::makeCapture(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  auto& spares = state_->spareTargets;
  auto reusable = std::find_if(spares.begin(), spares.end(),
                               [&](const Slot& s) { return s.w == w && s.h == h; });
  SDL_Texture* target = nullptr;
  if (reusable != spares.end()) {
    target = reusable->texture;
    spares.erase(reusable);
  } else {
    target =
        SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
      log("SdlRenderer: cannot make a %dx%d capture: %s", w, h, SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  }
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);

  RefPtr<Texture> texture = Texture::create(w, h, {});
  State::attach(state_, *texture, new Slot{target, texture->generation(), true, w, h});
  return texture;
}

int SdlTextureStore::liveTextureCount() const {
  return static_cast<int>(std::count_if(state_->slots.begin(), state_->slots.end(),
                                        [](const Slot* s) { return s->texture != nullptr; }));
}

}  // namespace engine
