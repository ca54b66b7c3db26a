// The music switch as the two menus and the result popup show and flip it.
// Each keeps its own music button; these are the steps they share.
#pragma once

namespace engine {
class Button;
}  // namespace engine

/// The menu music: "snd/bg.mp3", looped.
inline constexpr const char* kMenuMusic = "snd/bg.mp3";

/// Shows the music switch on `musicButton` ("comm/musicOn.qerva" or
/// "comm/musicOff.qerva", plain files) and, while the switch is on, plays the
/// menu music. With the switch off the music is left alone. `musicButton`
/// may be null (only the music then follows the switch); it is not kept.
void showMenuMusic(engine::Button* musicButton);

/// The music button's press: writes the state, flips the switch (stopping
/// the music when it goes off), writes the state again and shows the switch
/// with showMenuMusic.
void toggleMenuMusic(engine::Button* musicButton);
