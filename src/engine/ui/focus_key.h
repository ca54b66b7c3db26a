// The keys of the focus navigator, as the front ends name them: the
// keyboard's arrows, Tab, Enter/Space, the number keys and M, and the
// gamepad's D-pad, A, B and Start map onto these.
#pragma once

namespace engine {

enum class FocusKey {
  Left,
  Right,
  Up,
  Down,
  Next,      // Tab
  Previous,  // Shift+Tab
  Press,     // Enter, Space, pad A
  Choice1,   // number keys 1 to 5: the choices in reading order
  Choice2,
  Choice3,
  Choice4,
  Choice5,
  Music,  // M: the music button, where one shows
  Start,  // pad Start: a training's start button
  Back,   // Escape, pad B: the back key (kKeyBack)
};

}  // namespace engine
