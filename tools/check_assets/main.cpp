// check_assets: proves that resources/ holds what the game opens.
//
//   check_assets [RESOURCES_DIR]
//
// Every named file exists; every scrambled file unscrambles to a PNG or JPEG
// that decodes; the sprite sheet holds every registered frame and fits
// 2048 x 2048; every layout loads with the engine's loader and holds the
// widgets its screen finds; the pack is under 15 MiB. Prints each problem and
// exits with 1 when there is any.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/res/image.h"
#include "engine/runtime/engine.h"
#include "layout_check.h"
#include "pack_size.h"
#include "report.h"
#include "required_files.h"
#include "scrambled_files.h"
#include "sprite_sheet.h"

namespace {

// The game unscrambles inside its file loader; the checker does the same
// subtraction itself, so it tests the files and not the game's code.
void installUnscrambling() {
  engine::FileLoader::shared().setReadHook(
      [](const std::string& fullPath, std::uint8_t* bytes, size_t size) {
        if (check_assets::isScrambledName(fullPath)) {
          check_assets::unscramble({bytes, size}, check_assets::kScrambleOffset);
        }
      });
  engine::Image::setForcedFormatRule(check_assets::scrambledFormat);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : TINDROVEL_RESOURCES_DIR;
  engine::setLogToStderr(false);
  // Layouts and sheets are read through the engine's own file loader.
  engine::Engine& services = engine::Engine::start();
  services.files().setAssetRoot(root);
  installUnscrambling();

  check_assets::Report report;
  check_assets::checkRequiredFiles(root, report);
  check_assets::checkScrambledFiles(root, report);
  check_assets::checkSpriteSheet(report);
  check_assets::checkLayouts(report);
  check_assets::checkPackSize(root, report);

  for (const std::string& failure : report.failures()) std::printf("FAIL %s\n", failure.c_str());
  std::printf("check_assets: %d checks passed, %zu failed (%s)\n", report.passed(),
              report.failures().size(), root.c_str());
  return report.ok() ? 0 : 1;
}
