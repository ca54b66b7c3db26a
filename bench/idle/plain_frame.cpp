// The home menu's frame drawn by a plain SDL2 program: the same window, the
// same renderer flags, the same eight pictures copied at the same places with
// the same filtering
// (the two scrambled corner buttons are stood in for by plain pictures of
// about their size), the same pacing (sleep what is left of 1/60 s).
// Usage: idle_plain_frame RESOURCES_DIR SECONDS. Prints the frames drawn.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Picture {
  const char* file;
  float x, y;  // centre, in the 960 x 540 design (y up)
  float scale;
};
constexpr Picture kFrame[] = {
    {"pics/bg_home.png", 480, 270, 1.0f},   {"pics/title_home.png", 480, 430, 1.0f},
    {"pics/home_left.png", 185, 135, 1.0f}, {"pics/home_right.png", 765, 135, 1.0f},
    {"pics/btn_play.png", 480, 290, 1.03f}, {"pics/btn_score.png", 480, 170, 1.0f},
    {"pics/btn_score.png", 60, 40, 0.4f},   {"pics/btn_score.png", 900, 500, 0.4f},
};
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kInterval = 1.0 / 60;

double now() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: idle_plain_frame RESOURCES_DIR SECONDS\n");
    return 2;
  }
  const std::string dir = argv[1];
  const double seconds = std::atof(argv[2]);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* window =
      SDL_CreateWindow("plain frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                       kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(
      window, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("renderer %s%s\n", info.name ? info.name : "?",
              (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "");
  constexpr size_t kCount = sizeof(kFrame) / sizeof(kFrame[0]);
  SDL_Texture* textures[kCount] = {};
  for (size_t i = 0; i < kCount; ++i) {
    SDL_Surface* surface = IMG_Load((dir + "/" + kFrame[i].file).c_str());
    if (!surface) return 1;
    textures[i] = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!textures[i]) return 1;
    SDL_SetTextureBlendMode(textures[i], SDL_BLENDMODE_BLEND);
    // The game filters its pictures when it scales them, as it must to look
    // right at 1280 x 720: a renderer that filters pays for it in both.
    SDL_SetTextureScaleMode(textures[i], SDL_ScaleModeLinear);
  }
  const float toPixels = static_cast<float>(kHeight) / 540.0f;
  const float offsetX = (kWidth - 960.0f * toPixels) / 2;
  long frames = 0;
  const double start = now();
  bool running = true;
  while (running && now() - start < seconds) {
    const double frameStart = now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (size_t i = 0; i < kCount; ++i) {
      int w = 0, h = 0;
      SDL_QueryTexture(textures[i], nullptr, nullptr, &w, &h);
      const float pw = w * kFrame[i].scale * toPixels;
      const float ph = h * kFrame[i].scale * toPixels;
      const SDL_FRect to{offsetX + kFrame[i].x * toPixels - pw / 2,
                         kHeight - kFrame[i].y * toPixels - ph / 2, pw, ph};
      SDL_RenderCopyF(renderer, textures[i], nullptr, &to);
    }
    SDL_RenderPresent(renderer);
    ++frames;
    const double left = kInterval - (now() - frameStart);
    if (left > 0) SDL_Delay(static_cast<Uint32>(std::floor(left * 1000)));
  }
  std::printf("%ld frames in %.2f s\n", frames, now() - start);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
