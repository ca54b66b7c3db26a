// A plain SDL program's frame: the recorded draw calls issued straight to
// SDL from textures of the same size, format, access, modes and pixels,
// made once. Only what a hand-written loop needs is said again: a colour,
// alpha or blend mode, a clip, a target or a draw colour is set only when it
// differs from what that texture or the renderer already has.
#pragma once

#include <vector>

#include "draw_recording.h"

namespace framecost {

class PlainReplay {
 public:
  /// `renderer` is not owned; `recording` must outlive the replay.
  PlainReplay(SDL_Renderer* renderer, const Recording& recording);
  ~PlainReplay();
  PlainReplay(const PlainReplay&) = delete;
  PlainReplay& operator=(const PlainReplay&) = delete;

  /// False when a texture could not be made (SDL_GetError() says why).
  bool ready() const { return ready_; }
  /// Issues frame `index`'s calls, then presents unless told not to.
  void drawFrame(size_t index, bool present = true);

 private:
  struct Mods {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    int blend = -1;
  };
  SDL_Renderer* renderer_;
  const Recording& recording_;
  std::vector<SDL_Texture*> textures_;
  std::vector<Mods> mods_;
  bool ready_ = true;
  // The renderer's state as last set here; -2: not set yet.
  int target_ = -2;
  bool clipKnown_ = false;
  bool clipSet_ = false;
  SDL_Rect clip_{};
  int drawBlend_ = -1;
  bool drawColourKnown_ = false;
  Uint8 drawColour_[4] = {};
};

}  // namespace framecost
