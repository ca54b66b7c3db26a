// The start of a program that only loads SDL2, SDL2_image and SDL2_mixer and
// opens the audio device: the baseline the game's headless start is measured
// against.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  Mix_Init(MIX_INIT_MP3);
  // The program ends with the device open, as a start measurement should:
  // closing SDL's audio waits for its thread, which is not part of a start.
  return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0 ? 0 : 1;
}
