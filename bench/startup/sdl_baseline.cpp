// The start of a program that only loads SDL2, SDL2_image and SDL2_mixer and
// opens the audio device: the baseline the game's headless start is measured
// against. Built twice: as it stands, and linked with every library the game
// loads (the same dynamic loading and relocation work, no game code run).
// It prints one line when the device is open; the bench times the start to
// that line, as it times the game to its first frame's trace line.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  Mix_Init(MIX_INIT_MP3);
  // The program ends with the device open, as a start measurement should:
  // closing SDL's audio waits for its thread, which is not part of a start.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return 1;
  std::puts("{\"ev\":\"end\"}");
  std::fflush(stdout);
  return 0;
}
