// What one SDL renderer was asked to do over a few frames: the textures it
// drew from (size, format, access, modes, pixels as last uploaded) and, per
// frame, every call that changes what reaches the output, in order. Plain
// data on SDL types only, so that the replay needs nothing but SDL.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace framecost {

struct RecordedTexture {
  Uint32 format = 0;
  int access = 0;
  int w = 0;
  int h = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  /// Rows of w * 4 bytes; empty for render targets and never-filled ones.
  std::vector<std::uint8_t> pixels;
};

enum class OpKind {
  Target,        // SDL_SetRenderTarget (texture -1: the window)
  Clip,          // SDL_RenderSetClipRect (hasRect false: none)
  DrawColor,     // SDL_SetRenderDrawColor
  DrawBlend,     // SDL_SetRenderDrawBlendMode
  Clear,         // SDL_RenderClear
  ColorMod,      // SDL_SetTextureColorMod
  AlphaMod,      // SDL_SetTextureAlphaMod
  TextureBlend,  // SDL_SetTextureBlendMode
  Copy,          // SDL_RenderCopyF
  CopyEx,        // SDL_RenderCopyExF
  Geometry,      // SDL_RenderGeometry
};

struct Op {
  OpKind kind = OpKind::Clear;
  int texture = -1;  // index into Recording::textures
  bool hasRect = false;
  SDL_Rect rect{};  // clip, or copy source
  bool hasDest = false;
  SDL_FRect dest{};
  double angle = 0;
  bool hasCentre = false;
  SDL_FPoint centre{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  int blend = 0;
  // Geometry: ranges of Recording::vertices and Recording::indices.
  int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

struct RecordedFrame {
  std::vector<Op> ops;
  /// Work outside the draw calls, which a program drawing the same frame
  /// would not do: texture uploads and creations within the frame.
  int uploads = 0;
  int creations = 0;
};

struct Recording {
  std::vector<RecordedTexture> textures;
  std::vector<RecordedFrame> frames;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

/// Counts of one frame's calls by kind, for the report.
struct CallCounts {
  int copies = 0;
  int rotatedCopies = 0;
  int geometries = 0;
  int clears = 0;
  int stateCalls = 0;
  /// Output pixels the copies cover, overlaps counted again.
  double copiedPixels = 0;
};
CallCounts countCalls(const RecordedFrame& frame, int outputW, int outputH);

}  // namespace framecost
