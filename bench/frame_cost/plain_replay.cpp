/*
 * Rebuilds a recording's textures once, then walks a frame's ops in order and turns each into at
 * most one SDL call. Ops name textures by index, so the texture list, the list of tracked modes
 * and the recording's own list must stay in step. The tracked state carries over from one frame to
 * the next, so anything else that changes this renderer or these textures between frames would
 * make the comparisons stale.
 */
#include "plain_replay.h"

namespace framecost {

PlainReplay::PlainReplay(SDL_Renderer* renderer, const Recording& recording)
    : renderer_(renderer), recording_(recording) {
  for (const RecordedTexture& t : recording.textures) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, t.format, t.access, t.w, t.h);
    // A failed texture is stored as null too, so that later indices still match the recording.
    textures_.push_back(texture);
    // 255 is what SDL gives a new texture's colour and alpha mods, so a first ColorMod of
    // 255,255,255 issues no call, while 255,128,255 does.
    mods_.push_back(Mods{255, 255, 255, 255, static_cast<int>(t.blend)});
    if (!texture) {
      ready_ = false;
      continue;
    }
    // The pitch of w * 4 requires tightly packed rows of four-byte pixels.
    if (!t.pixels.empty()) SDL_UpdateTexture(texture, nullptr, t.pixels.data(), t.w * 4);
    SDL_SetTextureBlendMode(texture, t.blend);
    SDL_SetTextureScaleMode(texture, t.scale);
  }
}

PlainReplay::~PlainReplay() {
  // Unbinds any texture target before the textures are destroyed.
  SDL_SetRenderTarget(renderer_, nullptr);
  for (SDL_Texture* texture : textures_) {
    if (texture) SDL_DestroyTexture(texture);
  }
}

// `index` is not checked and must be below the number of recorded frames.
void PlainReplay::drawFrame(size_t index, bool present) {
  const RecordedFrame& frame = recording_.frames[index];
  for (const Op& op : frame.ops) {
    SDL_Texture* texture = op.texture >= 0 ? textures_[static_cast<size_t>(op.texture)] : nullptr;
    Mods* mods = op.texture >= 0 ? &mods_[static_cast<size_t>(op.texture)] : nullptr;
    switch (op.kind) {
      case OpKind::Target:
        // target_ starts at -2, which differs even from the window's -1, so a first switch to
        // either is issued.
        if (op.texture != target_) SDL_SetRenderTarget(renderer_, texture);
        target_ = op.texture;
        // SDL gives a texture target no clip and the window its clip back:
        // the next clip is said again rather than followed through that.
        clipKnown_ = false;
        break;
      case OpKind::Clip: {
        // Rectangles are compared only when both states have a clip.
        const bool same = clipKnown_ && clipSet_ == op.hasRect &&
                          (!op.hasRect || SDL_RectEquals(&clip_, &op.rect));
        if (!same) SDL_RenderSetClipRect(renderer_, op.hasRect ? &op.rect : nullptr);
        clipKnown_ = true;
        clipSet_ = op.hasRect;
        clip_ = op.rect;
        break;
      }
      case OpKind::DrawColor: {
        const Uint8 colour[4] = {op.r, op.g, op.b, op.a};
        // Without the known flag, a first colour of 0,0,0,0 would match the zeroed array and be
        // skipped.
        if (!drawColourKnown_ || colour[0] != drawColour_[0] || colour[1] != drawColour_[1] ||
            colour[2] != drawColour_[2] || colour[3] != drawColour_[3]) {
          SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
        }
        drawColourKnown_ = true;
        for (int i = 0; i < 4; ++i) drawColour_[i] = colour[i];
        break;
      }
      case OpKind::DrawBlend:
        if (op.blend != drawBlend_) {
          SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(op.blend));
        }
        drawBlend_ = op.blend;
        break;
      case OpKind::Clear:
        SDL_RenderClear(renderer_);
        break;
      case OpKind::ColorMod:
        // The three mod ops dereference `mods`, so they need a texture index of 0 or more.
        if (mods->r != op.r || mods->g != op.g || mods->b != op.b) {
          SDL_SetTextureColorMod(texture, op.r, op.g, op.b);
        }
        mods->r = op.r;
        mods->g = op.g;
        mods->b = op.b;
        break;
      case OpKind::AlphaMod:
        if (mods->a != op.a) SDL_SetTextureAlphaMod(texture, op.a);
        mods->a = op.a;
        break;
      case OpKind::TextureBlend:
        if (mods->blend != op.blend) {
          SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(op.blend));
        }
        mods->blend = op.blend;
        break;
      case OpKind::Copy:
        SDL_RenderCopyF(renderer_, texture, op.hasRect ? &op.rect : nullptr,
                        op.hasDest ? &op.dest : nullptr);
        break;
      case OpKind::CopyEx:
        SDL_RenderCopyExF(renderer_, texture, op.hasRect ? &op.rect : nullptr,
                          op.hasDest ? &op.dest : nullptr, op.angle,
                          op.hasCentre ? &op.centre : nullptr, op.flip);
        break;
      case OpKind::Geometry:
        // With no indices, null is passed and SDL takes the vertices in order, three to a
        // triangle.
        SDL_RenderGeometry(
            renderer_, texture, &recording_.vertices[static_cast<size_t>(op.firstVertex)],
            op.vertexCount,
            op.indexCount ? &recording_.indices[static_cast<size_t>(op.firstIndex)] : nullptr,
            op.indexCount);
        break;
    }
  }
  if (present) SDL_RenderPresent(renderer_);
}

}  // namespace framecost
