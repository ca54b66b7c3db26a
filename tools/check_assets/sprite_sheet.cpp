/*
 * Loads the shared texture and its frame list, then asks the engine's frame cache for each
 * expected frame by name. Lookups work on the cache's contents, so the sheet has to be added
 * before the first one. A sheet with nothing wrong counts 144 passes, one per frame name.
 */
#include "sprite_sheet.h"

#include <string>

#include "engine/res/image.h"
#include "engine/res/sprite_frame_cache.h"

namespace check_assets {
namespace {

constexpr const char* kPlist = "pics/plist/trainlist.plist";
constexpr const char* kTexture = "pics/plist/trainlist.png";

struct KindFrames {
  int first;
  int count;
};

// First frame and frame count of each item kind; animations use every second number.
constexpr KindFrames kKinds[] = {
    {268, 9},  {287, 9},  {306, 17}, {341, 10}, {362, 9}, {381, 14}, {410, 11}, {433, 13},
    {460, 11}, {483, 12}, {508, 1},  {510, 1},  {512, 1}, {514, 1},  {516, 1},
};
constexpr KindFrames kBarnEyes = {172, 9};
constexpr int kHappyFrames = 15;

void expectFrame(const std::string& name, Report& report) {
  if (engine::SpriteFrameCache::shared().findSpriteFrame(name)) {
    report.pass();
  } else {
    report.fail(kPlist, "no frame \"" + name + "\"");
  }
}

// Frame numbers advance by two: {268, 9} asks for image268.png, image270.png and so on up to
// image284.png, while a count of 1 asks for the first number alone.
void expectEverySecond(const KindFrames& kind, Report& report) {
  for (int i = 0; i < kind.count; ++i) {
    expectFrame("image" + std::to_string(kind.first + 2 * i) + ".png", report);
  }
}

}  // namespace

void checkSpriteSheet(Report& report) {
  engine::Image texture;
  if (!texture.initWithImageFile(kTexture, engine::ImageFormat::Png)) {
    report.fail(kTexture, "does not decode");
    return;
  }
  // An oversized texture is recorded without returning, so the same run still lists missing
  // frames.
  if (texture.width() > kMaxSheetSide || texture.height() > kMaxSheetSide) {
    report.fail(kTexture, "is " + std::to_string(texture.width()) + " x " +
                              std::to_string(texture.height()) + ", more than 2048 x 2048");
  }
  // Without the sheet in the cache the lookups below would bury this one cause under a failure for
  // each frame, so the check stops here.
  if (!engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kPlist, kTexture)) {
    report.fail(kPlist, "the sprite-frame cache does not accept it");
    return;
  }
  for (const KindFrames& kind : kKinds) expectEverySecond(kind, report);
  expectEverySecond(kBarnEyes, report);
  // These numbers start at 1 and have two digits: ttlhappy01.png to ttlhappy09.png, then
  // ttlhappy10.png to ttlhappy15.png.
  for (int i = 1; i <= kHappyFrames; ++i) {
    expectFrame((i < 10 ? "ttlhappy0" : "ttlhappy") + std::to_string(i) + ".png", report);
  }
}

}  // namespace check_assets
