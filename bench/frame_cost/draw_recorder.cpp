/*
 * Keeps a shadow copy of the watched renderer's textures at all times and turns its draw calls
 * into ops only between startRecording() and stopRecording(). The C functions at the end feed one
 * shared Recorder: creation gives a texture an id, uploads and mode setters update its shadow, and
 * draw calls append to the frame being built, which the present closes. watchRenderer() has to
 * come before the textures are made, as one without an id stays unknown. The shared state has no
 * lock, so these calls must not run on several threads at once.
 */
#include "draw_recorder.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace framecost {
namespace {

// A texture's shadow state. The mods start at 255, as SDL's do for a new texture, so one whose
// setters were never called is still described correctly.
struct Followed {
  RecordedTexture texture;
  Uint8 r = 255, g = 255, b = 255, a = 255;
};

struct Recorder {
  SDL_Renderer* renderer = nullptr;
  std::vector<Followed> textures;  // every texture ever made, by id
  // Holds only textures not yet destroyed. SDL may give a later texture the same address, so the
  // pointer serves as a key while the texture lives and the id is what lasts.
  std::unordered_map<SDL_Texture*, int> live;
  bool recording = false;
  Recording out;
  // The frame being built. It joins `out` only at a present, so ops noted after the last present
  // are not in the returned recording.
  RecordedFrame frame;
  // Recording texture index of a followed id, with its state at first use.
  std::unordered_map<int, int> used;
  // Runs parallel to usedState: position i in both is texture i of the recording, and usedIds[i]
  // leads back to its entry in `textures`.
  std::vector<int> usedIds;
  std::vector<Followed> usedState;

  int idOf(SDL_Texture* texture) const {
    const auto it = live.find(texture);
    return it == live.end() ? -1 : it->second;
  }
  // The recording's index for `texture`, or -1 when it is not followed.
  int use(SDL_Texture* texture) {
    const int id = idOf(texture);
    if (id < 0) return -1;
    // The next free index is the number of textures used so far: with two already in, a third id
    // gets 2. For an id seen before, emplace changes nothing and hands back the old index, so the
    // snapshot below is taken once per recording.
    const auto [it, fresh] = used.emplace(id, static_cast<int>(usedIds.size()));
    if (fresh) {
      usedIds.push_back(id);
      // The pixels are taken at the end, to keep the recorded frames light.
      const Followed& now = textures[static_cast<size_t>(id)];
      Followed state;
      state.texture.format = now.texture.format;
      state.texture.access = now.texture.access;
      state.texture.w = now.texture.w;
      state.texture.h = now.texture.h;
      state.texture.blend = now.texture.blend;
      state.texture.scale = now.texture.scale;
      state.r = now.r;
      state.g = now.g;
      state.b = now.b;
      state.a = now.a;
      usedState.push_back(std::move(state));
    }
    return it->second;
  }
  bool notes(SDL_Renderer* r) const { return recording && r == renderer; }
  void add(const Op& op) { frame.ops.push_back(op); }
};

// A function-local static is built on the first call, so the SDL definitions below can use it
// however early they are called.
Recorder& recorder() {
  static Recorder r;
  return r;
}

}  // namespace

// Textures already followed keep their ids. The setters and uploads below look only at the
// texture's id, while the draw calls also compare the renderer.
void watchRenderer(SDL_Renderer* renderer) {
  recorder().renderer = renderer;
}

void startRecording() {
  Recorder& r = recorder();
  // Resets what belongs to one recording but leaves `textures` and `live` alone: textures filled
  // before this point are not uploaded again, and their pixels must still be found when recording
  // stops.
  r.out = Recording{};
  r.frame = RecordedFrame{};
  r.used.clear();
  r.usedIds.clear();
  r.usedState.clear();
  r.recording = true;
}

Recording stopRecording() {
  Recorder& r = recorder();
  r.recording = false;
  for (size_t i = 0; i < r.usedIds.size(); ++i) {
    Followed& state = r.usedState[i];
    // The pixels and the filtering as they ended: a texture made within
    // the frames is filled and given its filtering after its first use.
    const RecordedTexture& last = r.textures[static_cast<size_t>(r.usedIds[i])].texture;
    state.texture.pixels = last.pixels;
    state.texture.scale = last.scale;
    // Moves out only the texture part. The mods beside it in usedState stay intact, and the loop
    // below still reads them.
    r.out.textures.push_back(std::move(state.texture));
  }
  // The starting colour and alpha mods go first in the first frame.
  if (!r.out.frames.empty()) {
    // Two ops per used texture, in index order: three textures put six ops before the first
    // frame's own. They set the mods held at first use, which may date from before the recording.
    // countCalls() counts them as state calls of that frame.
    std::vector<Op> start;
    for (size_t i = 0; i < r.usedState.size(); ++i) {
      const Followed& s = r.usedState[i];
      Op colour{};
      colour.kind = OpKind::ColorMod;
      colour.texture = static_cast<int>(i);
      colour.r = s.r;
      colour.g = s.g;
      colour.b = s.b;
      start.push_back(colour);
      Op alpha{};
      alpha.kind = OpKind::AlphaMod;
      alpha.texture = static_cast<int>(i);
      alpha.a = s.a;
      start.push_back(alpha);
    }
    auto& ops = r.out.frames.front().ops;
    ops.insert(ops.begin(), start.begin(), start.end());
  }
  // The move is needed because r.out is not a local variable, and a plain return would copy all
  // pixels and vertices. What remains in r.out is replaced by the next startRecording().
  return std::move(r.out);
}

CallCounts countCalls(const RecordedFrame& frame, int outputW, int outputH) {
  CallCounts c;
  // What a copy covers of the output (turned copies by their upright box).
  auto covered = [&](const SDL_FRect& d) {
    // Clips the copy to the output on both axes. In a 1280 x 720 output, a 100 x 50 copy at (-20,
    // 700) covers 80 x 20, so 1,600 pixels. Both sides are tested for being positive, since two
    // negative ones would multiply to a positive area.
    const double w = std::min<double>(d.x + d.w, outputW) - std::max<double>(d.x, 0);
    const double h = std::min<double>(d.y + d.h, outputH) - std::max<double>(d.y, 0);
    return w > 0 && h > 0 ? w * h : 0.0;
  };
  for (const Op& op : frame.ops) {
    switch (op.kind) {
      case OpKind::Copy:
        ++c.copies;
        c.copiedPixels += covered(op.dest);
        break;
      case OpKind::CopyEx:
        ++c.rotatedCopies;
        c.copiedPixels += covered(op.dest);
        break;
      case OpKind::Geometry:
        ++c.geometries;
        break;
      case OpKind::Clear:
        ++c.clears;
        break;
      default:
        // Target, clip, draw colour, draw blend and the three per-texture settings all land here,
        // as would a new OpKind without a case of its own.
        ++c.stateCalls;
        break;
    }
  }
  return c;
}

}  // namespace framecost

using framecost::Op;
using framecost::OpKind;
using framecost::recorder;

// The SDL function that this definition stands in front of.
#define REAL(name) \
  static const auto real = reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name))

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  REAL(SDL_CreateTexture);
  SDL_Texture* texture = real(renderer, format, access, w, h);
  auto& r = recorder();
  // A failed creation gets no id. The id is the entry's position in `textures`, so entries must
  // never be removed or reordered.
  if (texture && renderer == r.renderer) {
    framecost::Followed followed;
    followed.texture.format = format;
    followed.texture.access = access;
    followed.texture.w = w;
    followed.texture.h = h;
    r.live[texture] = static_cast<int>(r.textures.size());
    r.textures.push_back(std::move(followed));
    if (r.recording) ++r.frame.creations;
  }
  return texture;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  REAL(SDL_UpdateTexture);
  auto& r = recorder();
  const int id = r.idOf(texture);
  if (id >= 0 && pixels) {
    framecost::RecordedTexture& t = r.textures[static_cast<size_t>(id)].texture;
    const SDL_Rect all{0, 0, t.w, t.h};
    const SDL_Rect part = rect ? *rect : all;
    // Gives the buffer its full size at the first upload, zero-filled. Later calls leave the size
    // alone, so a partial upload changes only its own rectangle.
    t.pixels.resize(static_cast<size_t>(t.w) * t.h * 4);
    for (int y = 0; y < part.h && part.y + y < t.h; ++y) {
      // The target offset counts whole texture rows, the source steps by `pitch`, which may be
      // wider than the part. For a texture 64 wide and a part at (8, 2), row y = 1 goes to (3 * 64
      // + 8) * 4 = byte 800.
      std::memcpy(&t.pixels[(static_cast<size_t>(part.y + y) * t.w + part.x) * 4],
                  static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * pitch,
                  static_cast<size_t>(part.w) * 4);
    }
    if (r.recording) ++r.frame.uploads;
  }
  return real(texture, rect, pixels, pitch);
}

void SDL_DestroyTexture(SDL_Texture* texture) {
  REAL(SDL_DestroyTexture);
  auto& r = recorder();
  const int id = r.idOf(texture);
  if (id >= 0) {
    // Forgets the address before SDL frees the texture, so that a new one at the same address
    // starts with its own id. The entry in `textures` stays, as later ids depend on its position.
    r.live.erase(texture);
    // Kept only while a recording may still need its pixels.
    if (!r.recording && !r.used.count(id)) r.textures[static_cast<size_t>(id)].texture.pixels = {};
  }
  real(texture);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blend) {
  REAL(SDL_SetTextureBlendMode);
  auto& r = recorder();
  const int id = r.idOf(texture);
  if (id >= 0) {
    if (r.recording) {
      Op op{};
      op.kind = OpKind::TextureBlend;
      // Called before the shadow is updated below, so if this is the texture's first use, the
      // snapshot holds the mode from before this call. The colour and alpha setters keep the same
      // order.
      op.texture = r.use(texture);
      op.blend = static_cast<int>(blend);
      r.add(op);
    }
    r.textures[static_cast<size_t>(id)].texture.blend = blend;
  }
  return real(texture, blend);
}

int SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode scale) {
  REAL(SDL_SetTextureScaleMode);
  auto& r = recorder();
  const int id = r.idOf(texture);
  // Makes no op: the recording has one filtering per texture, the last one set, and
  // stopRecording() reads it from here.
  if (id >= 0) r.textures[static_cast<size_t>(id)].texture.scale = scale;
  return real(texture, scale);
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 red, Uint8 green, Uint8 blue) {
  REAL(SDL_SetTextureColorMod);
  auto& r = recorder();
  const int id = r.idOf(texture);
  if (id >= 0) {
    if (r.recording) {
      Op op{};
      op.kind = OpKind::ColorMod;
      op.texture = r.use(texture);
      op.r = red;
      op.g = green;
      op.b = blue;
      r.add(op);
    }
    auto& f = r.textures[static_cast<size_t>(id)];
    f.r = red;
    f.g = green;
    f.b = blue;
  }
  return real(texture, red, green, blue);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
  REAL(SDL_SetTextureAlphaMod);
  auto& r = recorder();
  const int id = r.idOf(texture);
  if (id >= 0) {
    if (r.recording) {
      Op op{};
      op.kind = OpKind::AlphaMod;
      op.texture = r.use(texture);
      op.a = alpha;
      r.add(op);
    }
    r.textures[static_cast<size_t>(id)].a = alpha;
  }
  return real(texture, alpha);
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
  REAL(SDL_SetRenderTarget);
  auto& r = recorder();
  if (r.notes(renderer)) {
    Op op{};
    op.kind = OpKind::Target;
    op.texture = texture ? r.use(texture) : -1;
    r.add(op);
  }
  return real(renderer, texture);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  REAL(SDL_RenderSetClipRect);
  auto& r = recorder();
  if (r.notes(renderer)) {
    Op op{};
    op.kind = OpKind::Clip;
    // SDL takes a null rectangle as no clipping, so the flag keeps that apart from an empty
    // rectangle. The value is copied, since the caller's rectangle need not outlive the call.
    op.hasRect = rect != nullptr;
    if (rect) op.rect = *rect;
    r.add(op);
  }
  return real(renderer, rect);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 red, Uint8 green, Uint8 blue,
                           Uint8 alpha) {
  REAL(SDL_SetRenderDrawColor);
  auto& r = recorder();
  if (r.notes(renderer)) {
    Op op{};
    op.kind = OpKind::DrawColor;
    op.r = red;
    op.g = green;
    op.b = blue;
    op.a = alpha;
    r.add(op);
  }
  return real(renderer, red, green, blue, alpha);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blend) {
  REAL(SDL_SetRenderDrawBlendMode);
  auto& r = recorder();
  if (r.notes(renderer)) {
    Op op{};
    op.kind = OpKind::DrawBlend;
    op.blend = static_cast<int>(blend);
    r.add(op);
  }
  return real(renderer, blend);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
  REAL(SDL_RenderClear);
  auto& r = recorder();
  if (r.notes(renderer)) {
    Op op{};
    op.kind = OpKind::Clear;
    r.add(op);
  }
  return real(renderer);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                    const SDL_FRect* dest) {
  REAL(SDL_RenderCopyF);
  auto& r = recorder();
  if (r.notes(renderer)) {
    Op op{};
    op.kind = OpKind::Copy;
    op.texture = r.use(texture);
    op.hasRect = source != nullptr;
    if (source) op.rect = *source;
    op.hasDest = dest != nullptr;
    if (dest) op.dest = *dest;
    r.add(op);
  }
  return real(renderer, texture, source, dest);
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                      const SDL_FRect* dest, double angle, const SDL_FPoint* centre,
                      SDL_RendererFlip flip) {
  REAL(SDL_RenderCopyExF);
  auto& r = recorder();
  if (r.notes(renderer)) {
    Op op{};
    op.kind = OpKind::CopyEx;
    op.texture = r.use(texture);
    op.hasRect = source != nullptr;
    if (source) op.rect = *source;
    op.hasDest = dest != nullptr;
    if (dest) op.dest = *dest;
    op.angle = angle;
    op.hasCentre = centre != nullptr;
    if (centre) op.centre = *centre;
    op.flip = flip;
    r.add(op);
  }
  return real(renderer, texture, source, dest, angle, centre, flip);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount) {
  REAL(SDL_RenderGeometry);
  auto& r = recorder();
  if (r.notes(renderer)) {
    Op op{};
    op.kind = OpKind::Geometry;
    op.texture = texture ? r.use(texture) : -1;
    // Vertices of all frames share one list, and each op keeps its range. The indices are stored
    // as given, counting from the op's own first vertex: after a quad of 4 vertices and 6 indices,
    // the next has firstVertex 4 and firstIndex 6, but its indices still start from 0.
    op.firstVertex = static_cast<int>(r.out.vertices.size());
    op.vertexCount = vertexCount;
    r.out.vertices.insert(r.out.vertices.end(), vertices, vertices + vertexCount);
    // Without indices the vertices are drawn in order, and indexCount stays 0 to say so.
    if (indices) {
      op.firstIndex = static_cast<int>(r.out.indices.size());
      op.indexCount = indexCount;
      r.out.indices.insert(r.out.indices.end(), indices, indices + indexCount);
    }
    r.add(op);
  }
  return real(renderer, texture, vertices, vertexCount, indices, indexCount);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  REAL(SDL_RenderPresent);
  real(renderer);
  auto& r = recorder();
  if (r.notes(renderer)) {
    // Closes the frame with its ops and its upload and creation counts. The fresh RecordedFrame
    // then starts these from zero, as a moved-from one would keep its old counts.
    r.out.frames.push_back(std::move(r.frame));
    r.frame = framecost::RecordedFrame{};
  }
}

}  // extern "C"
