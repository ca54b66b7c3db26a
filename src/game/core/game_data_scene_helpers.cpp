// The helpers every scene shares: layout centring, the pulse, the host requests.
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "game/core/game_data.h"
#include "game/core/host_calls.h"

namespace {

// Every layout is drawn for this width; the visible width follows the screen.
constexpr float kDesignWidth = 960.0f;
constexpr float kPulseHalfSeconds = 0.9f;

// The "jni:" lines carry GBK bytes, as the host's log expects them.
// "jni:" + 此函数存在 (this function exists)
constexpr const char* kExitFoundLine = "jni:\xb4\xcb\xba\xaf\xca\xfd\xb4\xe6\xd4\xda";
// "jni:" + 此函数不存在 (this function does not exist)
constexpr const char* kExitMissingLine = "jni:\xb4\xcb\xba\xaf\xca\xfd\xb2\xbb\xb4\xe6\xd4\xda";
// "jni-java" + 函数执行完毕 (function finished)
constexpr const char* kExitFinishedLine =
    "jni-java\xba\xaf\xca\xfd\xd6\xb4\xd0\xd0\xcd\xea\xb1\xcf";

}  // namespace

void GameData::AddNodeX(engine::Node* node, float factor) {
  if (node == nullptr) return;
  const float visibleWidth = engine::Director::instance().getVisibleSize().width;
  node->setPositionX(node->getPositionX() + (visibleWidth - kDesignWidth) * factor);
}

void GameData::DoScale(engine::Node* node, float factor) {
  if (node == nullptr) return;
  const float scale = node->getScaleX();
  node->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::ScaleTo::create(kPulseHalfSeconds, scale * factor),
                                engine::ScaleTo::create(kPulseHalfSeconds, scale)})));
}

void GameData::showAd(int code) {
  engine::log("CommonUtils::showAd ");
  engine::log("CommonUtils::showAd ");
  callHostVoid(kHostInfo, {code});
}

void GameData::ExitGame() {
  const auto method = findHostMethod(kHostBackButtonClicked);
  if (method) {
    engine::logLine({}, kExitFoundLine);
    method->callVoid();
    return;
  }
  engine::logLine({}, kExitMissingLine);
  engine::logLine({}, kExitFinishedLine);
  engine::Director::instance().end();
}
