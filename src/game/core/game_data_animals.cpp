// Registration of the shared sprite sheet and of the looping animations that
// the trainings and the score report run.
#include <string>
#include <vector>

#include "engine/action/animation.h"
#include "engine/res/animation_cache.h"
#include "engine/res/sprite_frame_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_random.h"
#include "game/core/item_kinds.h"

namespace {

constexpr float kAnimalFrameDelay = 0.2f;
constexpr float kEyeFrameDelay = 0.1f;
constexpr float kHappyFrameDelay = 0.1f;
constexpr int kEyeFirstFrame = 172;
constexpr int kEyeFrameCount = 9;
constexpr int kHappyFrameCount = 15;

// "ttlhappy01.png" to "ttlhappy15.png".
std::string happyFrameName(int number) {
  return (number < 10 ? "ttlhappy0" : "ttlhappy") + std::to_string(number) + ".png";
}

// Builds the frame list last frame first, each one inserted at the front,
// and rests on the last frame: right after it come `drawExtra()` more copies
// of it. So every cycle ends on a pause whose length differs per animation.
// A frame missing from the sheet is logged by the cache and left out.
template <class FrameName, class DrawExtra>
void registerLoopingAnimation(const std::string& name, int frameCount, FrameName frameName,
                              DrawExtra drawExtra, float delay) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
  std::vector<engine::RefPtr<engine::SpriteFrame>> list;
  for (int i = frameCount - 1; i >= 0; --i) {
    engine::RefPtr<engine::SpriteFrame> frame = frames.getSpriteFrameByName(frameName(i));
    list.insert(list.begin(), frame);
    if (i == frameCount - 1) {
      const int extra = drawExtra();
      list.insert(list.begin(), static_cast<size_t>(extra), frame);
    }
  }
  engine::RefPtr<engine::Animation> animation =
      engine::Animation::create(std::move(list), delay, engine::Animation::kForever);
  animation->setLoops(engine::Animation::kForever);
  engine::AnimationCache::shared().addAnimation(animation, name);
}

}  // namespace

void GameData::initAnimal() {
  engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kTrainSheetPlist, kTrainSheetTexture);

  // The draws come in this order: one per animal kind, one per eye
  // animation, one for the score report's figure.
  for (int kind = 0; kind < kAnimalKindCount; ++kind) {
    const ItemKind& item = kItemKinds[static_cast<size_t>(kind)];
    registerLoopingAnimation(
        kAnimationNames[kind], item.frameCount,
        [&item](int i) { return itemFrameName(item.firstFrame + 2 * i); },
        [] { return 10 + randomBelow(15); }, kAnimalFrameDelay);
  }
  for (int eye = kAnimalKindCount; eye < kAnimationNameCount; ++eye) {
    registerLoopingAnimation(
        kAnimationNames[eye], kEyeFrameCount,
        [](int i) { return itemFrameName(kEyeFirstFrame + 2 * i); }, [] { return randomBelow(30); },
        kEyeFrameDelay);
  }
  registerLoopingAnimation(
      kHappyAnimationName, kHappyFrameCount, [](int i) { return happyFrameName(i + 1); },
      [] { return 30 + randomBelow(20); }, kHappyFrameDelay);
}
