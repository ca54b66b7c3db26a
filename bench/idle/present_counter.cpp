// Preloaded into a program (LD_PRELOAD) to count the frames it presents and
// the CPU time they cost once it runs steadily: the first kWarmUpFrames
// presents (start-up, first uploads) are left out. At exit it writes
// "FRAMES CPU_SECONDS WALL_SECONDS COPIES GEOMETRIES" to the file named by
// $PRESENT_COUNTER_OUT, the last two counted over the steady frames too, so
// that the draw calls of two programs can be compared.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr long kWarmUpFrames = 120;

double clockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Counter {
  long frames = 0;
  double cpuAtWarm = 0;
  double wallAtWarm = 0;
  double cpuAtLast = 0;
  double wallAtLast = 0;
  long copies = 0;
  long geometries = 0;
  ~Counter() {
    const char* out = std::getenv("PRESENT_COUNTER_OUT");
    if (!out) return;
    if (std::FILE* f = std::fopen(out, "w")) {
      const long steady = frames > kWarmUpFrames ? frames - kWarmUpFrames : 0;
      std::fprintf(f, "%ld %.6f %.6f %ld %ld\n", steady, cpuAtLast - cpuAtWarm,
                   wallAtLast - wallAtWarm, copies, geometries);
      std::fclose(f);
    }
  }
};
Counter counter;

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (real) real(renderer);
  ++counter.frames;
  counter.cpuAtLast = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  counter.wallAtLast = clockSeconds(CLOCK_MONOTONIC);
  if (counter.frames == kWarmUpFrames) {
    counter.cpuAtWarm = counter.cpuAtLast;
    counter.wallAtWarm = counter.wallAtLast;
  }
}

// The draw calls, counted once the warm-up is over.
extern "C" int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                               const SDL_FRect* dest) {
  using Copy = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
  static const Copy real = reinterpret_cast<Copy>(dlsym(RTLD_NEXT, "SDL_RenderCopyF"));
  if (counter.frames >= kWarmUpFrames) ++counter.copies;
  return real ? real(renderer, texture, source, dest) : -1;
}

extern "C" int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture,
                                 const SDL_Rect* source, const SDL_FRect* dest, double angle,
                                 const SDL_FPoint* centre, SDL_RendererFlip flip) {
  using Copy = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                       const SDL_FPoint*, SDL_RendererFlip);
  static const Copy real = reinterpret_cast<Copy>(dlsym(RTLD_NEXT, "SDL_RenderCopyExF"));
  if (counter.frames >= kWarmUpFrames) ++counter.copies;
  return real ? real(renderer, texture, source, dest, angle, centre, flip) : -1;
}

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                  const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
  using Geometry = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
  static const Geometry real = reinterpret_cast<Geometry>(dlsym(RTLD_NEXT, "SDL_RenderGeometry"));
  if (counter.frames >= kWarmUpFrames) ++counter.geometries;
  return real ? real(renderer, texture, vertices, vertexCount, indices, indexCount) : -1;
}
