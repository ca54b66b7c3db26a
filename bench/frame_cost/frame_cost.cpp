// CPU time a frame of the game on one of its busiest screens beside a plain
// SDL loop issuing the same draw calls, in the same 1280 x 720 window with
// the same SDL renderer, neither paced nor waiting for vsync.
//
// The game boots as the headless runner boots it, a scenario brings it to
// the screen, and from then on each of its frames (the step of 1/60 s with
// autoplay's taps, the draw through engine::SdlRenderer, the present) goes
// to the window. Every round times `frames` game frames while recording
// their SDL calls, then replays exactly those frames through PlainReplay
// (after an untimed pass, as the game's textures are warm too). The game's
// sound is paused while the plain loop runs, so that only the game pays it.
//
// usage: frame_cost_bench SCREEN [--renderer software|opengl] [--frames N]
//        [--rounds N] [--resources DIR] [--promo-server URL] [--shot FILE.bmp]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/runner/autoplayer.h"
#include "app/runner/headless_game.h"
#include "app/runner/scenario.h"
#include "app/runner/scenario_runner.h"
#include "app/runner/temp_folder.h"
#include "busy_screens.h"
#include "draw_recorder.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "game/core/promo_server.h"
#include "plain_replay.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Options {
  std::string screen;
  std::string renderer = "software";
  int frames = 90;
  int rounds = 9;
  std::string resources;
  std::string promoServer;
  std::string shot;
};

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Timed {
  double cpuMs = 0;   // a frame, all threads of the process
  double wallMs = 0;  // a frame
};

class Stopwatch {
 public:
  Stopwatch() : cpu_(seconds(CLOCK_PROCESS_CPUTIME_ID)), wall_(seconds(CLOCK_MONOTONIC)) {}
  Timed perFrame(int frames) const {
    return {1000 * (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_) / frames,
            1000 * (seconds(CLOCK_MONOTONIC) - wall_) / frames};
  }

 private:
  double cpu_;
  double wall_;
};

void pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool parse(int argc, char** argv, Options* options) {
  if (argc < 2) return false;
  options->screen = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* value = argv[i + 1];
    if (key == "--renderer") {
      options->renderer = value;
    } else if (key == "--frames") {
      options->frames = std::max(1, std::atoi(value));
    } else if (key == "--rounds") {
      options->rounds = std::max(1, std::atoi(value));
    } else if (key == "--resources") {
      options->resources = value;
    } else if (key == "--promo-server") {
      options->promoServer = value;
    } else if (key == "--shot") {
      options->shot = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 0;
}

const framecost::BusyScreen* findScreen(const std::string& name) {
  for (const framecost::BusyScreen& s : framecost::kBusyScreens) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// The renderer SDL knows by `name`, made without vsync for the window.
SDL_Renderer* makeRenderer(SDL_Window* window, const std::string& name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) {
      return SDL_CreateRenderer(window, i, SDL_RENDERER_TARGETTEXTURE);
    }
  }
  SDL_SetError("no render driver called %s", name.c_str());
  return nullptr;
}

class SoundPause {
 public:
  SoundPause() : playing_(SDL_GetAudioStatus() == SDL_AUDIO_PLAYING) {
    if (playing_) SDL_PauseAudio(1);
  }
  ~SoundPause() {
    if (playing_) SDL_PauseAudio(0);
  }

 private:
  bool playing_;
};

// Under callgrind each timed loop is counted on its own: the counts are
// zeroed before it and written out after it (one dump each, every thread).
void countFromHere() {
#ifdef CALLGRIND_ZERO_STATS
  CALLGRIND_ZERO_STATS;
#endif
}
void writeCount([[maybe_unused]] const char* what) {
#ifdef CALLGRIND_DUMP_STATS_AT
  CALLGRIND_DUMP_STATS_AT(what);
#endif
}

void playGameFrame(app::HeadlessGame& game, app::Autoplayer& autoplayer,
                   engine::SdlRenderer& window, bool autoplay) {
  pumpEvents();
  if (autoplay) {
    autoplayer.autoplay(1.0, app::HeadlessGame::kFrameSeconds);
  } else {
    game.stepFrame();
  }
  engine::Director::instance().draw(window);
}

void playPlainFrame(framecost::PlainReplay& plain, size_t index) {
  pumpEvents();
  plain.drawFrame(index);
}

// The window's pixels drawn so far in this frame.
std::vector<Uint32> readWindow(SDL_Renderer* renderer, int w, int h) {
  std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
    pixels.clear();
  return pixels;
}

// Draws the game's frame as it stands and the plain replay of its recorded
// calls, and returns the number of pixels where they differ (-1: none
// read). Saves the game's frame as a BMP when `shot` names one. Run before
// the warm-up: the game's pictures go to another texture store here, and
// come back to the window's in the warm-up.
long replayDifference(SDL_Renderer* renderer, int w, int h, const std::string& shot) {
  framecost::startRecording();
  std::vector<Uint32> game;
  {
    engine::SdlRenderer unpresented(renderer, {nullptr, /*present=*/false});
    engine::Director::instance().draw(unpresented);
    game = readWindow(renderer, w, h);
    SDL_RenderPresent(renderer);  // ends the recorded frame
  }
  const framecost::Recording recording = framecost::stopRecording();
  if (!shot.empty() && !game.empty()) {
    if (SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(game.data(), w, h, 32, w * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888)) {
      SDL_SaveBMP(picture, shot.c_str());
      SDL_FreeSurface(picture);
    }
  }
  framecost::PlainReplay plain(renderer, recording);
  if (!plain.ready() || recording.frames.size() != 1) return -1;
  plain.drawFrame(0, /*present=*/false);
  const std::vector<Uint32> replayed = readWindow(renderer, w, h);
  SDL_RenderPresent(renderer);
  if (game.empty() || replayed.size() != game.size()) return -1;
  long differ = 0;
  for (size_t i = 0; i < game.size(); ++i) differ += game[i] != replayed[i];
  return differ;
}

int run(const Options& options, const framecost::BusyScreen& screen) {
  if (screen.name == "hall" && options.promoServer.empty()) {
    std::fprintf(stderr, "frame_cost_bench: the hall needs --promo-server URL\n");
    return 2;
  }
  std::string error;
  const auto route = app::parseScenario(screen.route, &error);
  if (!route) {
    std::fprintf(stderr, "frame_cost_bench: route of %s: %s\n", screen.name.data(), error.c_str());
    return 2;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "frame_cost_bench: %s\n", SDL_GetError());
    return 1;
  }
  // As the desktop game: on X11 the software renderer's frames are shown
  // through the window system's own surface, not through an OpenGL texture.
  const char* video = SDL_GetCurrentVideoDriver();
  if (video && std::strcmp(video, "x11") == 0) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  SDL_Window* window =
      SDL_CreateWindow("frame cost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                       kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? makeRenderer(window, options.renderer) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "frame_cost_bench: %s\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
  framecost::watchRenderer(renderer);

  int status = 0;
  {
    app::TempFolder data("tindrovel-framecost-");
    app::BootOptions boot;
    boot.dataDir = data.path();
    boot.resourcesDir = options.resources;
    boot.screenWidth = outputW;
    boot.screenHeight = outputH;
    boot.audioDriver = "dummy";
    if (!options.promoServer.empty()) setPromoServerAddress(options.promoServer);
    app::HeadlessGame game;
    app::ScenarioRunner runner(game, outputW, outputH);
    app::Autoplayer autoplayer(game);
    // The window's renderer as the desktop game sets it up.
    engine::SdlRenderer::Options drawing;
    drawing.releasesPixels = true;
    engine::SdlRenderer window2d(renderer, drawing);
    if (data.path().empty() || !game.start(boot)) {
      std::fprintf(stderr, "frame_cost_bench: the game did not boot\n");
      status = 1;
    } else if (runner.run(*route) != app::ScenarioRunner::Outcome::Finished) {
      std::fprintf(stderr, "frame_cost_bench: %s\n", runner.error().c_str());
      status = 1;
    }
    auto gameFrame = [&] { playGameFrame(game, autoplayer, window2d, screen.autoplay); };
    // A replay that draws something else would time something else.
    if (status == 0) {
      const long differ = replayDifference(renderer, outputW, outputH, options.shot);
      std::printf("the plain replay of a frame differs from the game's in %ld pixels\n", differ);
      if (differ != 0) {
        std::fprintf(stderr, "frame_cost_bench: the plain replay does not draw the game's frame\n");
        status = 1;
      }
    }
    // The first frames upload the screen's pictures: not timed.
    for (int i = 0; status == 0 && i < options.frames / 2; ++i) gameFrame();

    std::vector<double> gameMs, plainMs, ratios;
    framecost::CallCounts most;
    int uploads = 0, creations = 0;
    for (int round = 0; status == 0 && round < options.rounds; ++round) {
      framecost::startRecording();
      countFromHere();
      const Stopwatch gameClock;
      for (int i = 0; i < options.frames; ++i) gameFrame();
      const Timed gameTime = gameClock.perFrame(options.frames);
      writeCount("game frames");
      const framecost::Recording recording = framecost::stopRecording();
      if (screen.autoplay && !app::Autoplayer::runningTraining()) {
        std::fprintf(stderr, "frame_cost_bench: the training ended while timed\n");
        status = 1;
        break;
      }
      if (static_cast<int>(recording.frames.size()) != options.frames) {
        std::fprintf(stderr, "frame_cost_bench: %zu frames recorded of %d\n",
                     recording.frames.size(), options.frames);
        status = 1;
        break;
      }
      Timed plainTime;
      {
        const SoundPause quiet;
        framecost::PlainReplay plain(renderer, recording);
        if (!plain.ready()) {
          std::fprintf(stderr, "frame_cost_bench: replay textures: %s\n", SDL_GetError());
          status = 1;
          break;
        }
        for (int i = 0; i < options.frames / 2; ++i) playPlainFrame(plain, static_cast<size_t>(i));
        countFromHere();
        const Stopwatch plainClock;
        for (int i = 0; i < options.frames; ++i) playPlainFrame(plain, static_cast<size_t>(i));
        plainTime = plainClock.perFrame(options.frames);
        writeCount("plain frames");
      }
      int roundUploads = 0;
      for (const framecost::RecordedFrame& f : recording.frames) {
        const framecost::CallCounts c = framecost::countCalls(f, outputW, outputH);
        if (c.copies + c.rotatedCopies + c.geometries >
            most.copies + most.rotatedCopies + most.geometries) {
          most = c;
        }
        roundUploads += f.uploads;
        creations += f.creations;
      }
      uploads += roundUploads;
      gameMs.push_back(gameTime.cpuMs);
      plainMs.push_back(plainTime.cpuMs);
      ratios.push_back(gameTime.cpuMs / plainTime.cpuMs);
      std::printf(
          "round %d: game %.2f ms CPU (%.2f ms wall), plain %.2f ms CPU (%.2f ms wall)"
          " a frame, ratio %.3f, %d uploads\n",
          round + 1, gameTime.cpuMs, gameTime.wallMs, plainTime.cpuMs, plainTime.wallMs,
          ratios.back(), roundUploads);
      std::fflush(stdout);
    }
    if (status == 0) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer, &info);
      const double frames = static_cast<double>(options.frames) * options.rounds;
      std::printf(
          "busiest frame: %d copies, %d rotated copies, %d triangle pairs, %d clears, "
          "%d state calls, %.2f M pixels copied (%.1f windows); %.2f uploads and %.2f new "
          "textures a frame\n",
          most.copies, most.rotatedCopies, most.geometries, most.clears, most.stateCalls,
          most.copiedPixels / 1e6, most.copiedPixels / (static_cast<double>(outputW) * outputH),
          uploads / frames, creations / frames);
      std::printf(
          "RESULT %s %s %dx%d game %.3f plain %.3f ratio %.3f (median ratio of %d rounds)\n",
          screen.name.data(), info.name ? info.name : "?", outputW, outputH, median(gameMs),
          median(plainMs), median(ratios), options.rounds);
    }
    game.stop();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: frame_cost_bench SCREEN [--renderer software|opengl] [--frames N] "
                 "[--rounds N] [--resources DIR] [--promo-server URL] [--shot FILE.bmp]\n"
                 "screens:");
    for (const auto& s : framecost::kBusyScreens) std::fprintf(stderr, " %s", s.name.data());
    std::fprintf(stderr, "\n");
    return 2;
  }
  const framecost::BusyScreen* screen = findScreen(options.screen);
  if (!screen) {
    std::fprintf(stderr, "frame_cost_bench: no screen %s\n", options.screen.c_str());
    return 2;
  }
  return run(options, *screen);
}
