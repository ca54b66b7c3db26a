/*
 * Decides whether the more-games button is due and builds it. PopDating first gets the host's
 * answers through askOnce, which keeps them in promotionState(), then compares today with the
 * opening day, and only then creates the layer, whose init picks a picture by the stored package
 * type. A finished press passes through BtnClickCallBack to the host and opens the hall.
 */
#include "game/promotion/ui_dt_btn.h"

#include <array>
#include <cstdlib>
#include <ctime>

#include "engine/action/actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/core/host_calls.h"
#include "game/promotion/promotion_state.h"
#include "game/promotion/ui_dating.h"

namespace {

struct PkgPicture {
  int pkgType;
  const char* picture;
};

constexpr std::array<PkgPicture, 2> kPkgPictures = {{
    {1, "gmore/dt/more.qerva"},
    {2, "gmore/dt/more_velk.qerva"},
}};
constexpr const char* kDefaultPicture = "gmore/dt/button5.qerva";

constexpr float kEdgeInset = 60.0f;
constexpr float kRockDegrees = 30.0f;
constexpr float kRockSeconds = 1.4f;

// Month and day are zero-padded, so a later date is a larger number and PopDating can compare days
// with a plain <.
int todayAsNumber() {
  const std::tm now = engine::localWallTime();
  std::array<char, 100> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d", &now);
  return static_cast<int>(std::strtol(text.data(), nullptr, 10));
}

// Both "()I" questions work alike: asked until the host gives a non-negative
// answer, a missing method answering 0.
void askOnce(int& answer, const HostMethod& method, const char* returnLine) {
  // A negative answer from the host is stored too, but it does not pass this test, so the question
  // is put again next time.
  if (answer >= 0) return;
  const auto found = findHostMethod(method);
  if (!found) {
    answer = method.fallback;
    return;
  }
  const int value = found->callInt();
  engine::log(returnLine, value);
  answer = value;
}

}  // namespace

void UIDtBtn::PopDating(engine::Scene* scene) {
  // Both answers are stored even when no button follows, and the package type must be there before
  // init chooses the picture.
  getShowTime();
  getPkgType();
  PromotionState& state = promotionState();
  state.today = todayAsNumber();
  // The opening day itself is already due. An opening day of 0, as when the host lacks the method,
  // or a negative one never holds the button back.
  if (scene == nullptr || state.today < state.openDay) return;
  engine::RefPtr<UIDtBtn> overlay = engine::createInitialized<UIDtBtn>();
  if (overlay) scene->addChild(overlay, kOverlayZ);
}

void UIDtBtn::getShowTime() {
  engine::log("UIDtBtn::getShowTime ");
  askOnce(promotionState().openDay, kHostGetOpenday, "getShowTime return = %i");
}

void UIDtBtn::getPkgType() {
  engine::log("UIDtBtn::getPkgType ");
  askOnce(promotionState().pkgType, kHostGetPkgType, "getPkgType return = %i");
}

void UIDtBtn::disableExitDialog(int value) {
  engine::log("UIDtBtn::disableExitDialog ");
  engine::log("CommonUtils::disableExitDialog ");
  callHostVoid(kHostDisableExitDialog, {value});
}

// Types 1 and 2 have their own pictures; 0 and the unknown -1 get the default.
const char* UIDtBtn::pictureFor(int pkgType) {
  for (const PkgPicture& entry : kPkgPictures) {
    if (entry.pkgType == pkgType) return entry.picture;
  }
  return kDefaultPicture;
}

bool UIDtBtn::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  const char* picture = pictureFor(promotionState().pkgType);
  engine::RefPtr<engine::Button> button =
      engine::Button::create(picture, picture, "", engine::TextureResType::Local);
  // When the button cannot be made, the overlay is still added, only empty.
  if (!button) return true;
  button->setPosition({visible.width - kEdgeInset, visible.height / 2});
  // The button is this layer's child, so the layer outlives every call.
  button->addTouchEventListener(
      [this](engine::Ref* sender, engine::TouchEventType type) { BtnClickCallBack(sender, type); });
  button->setTag(kButtonTag);
  addChild(button, kButtonZ);
  // Both turns aim at absolute angles, so the rocking does not drift. The first leg covers 30
  // degrees from upright, later ones 60 degrees in the same 1.4 seconds.
  button->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::RotateTo::create(kRockSeconds, kRockDegrees),
                                engine::RotateTo::create(kRockSeconds, -kRockDegrees)})));
  return true;
}

void UIDtBtn::BtnClickCallBack(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended) return;
  engine::log("UIDtBtn>>>>>>>>>>>>>>>>>> click");
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (node == nullptr || node->getTag() != kButtonTag) return;
  disableExitDialog(1);
  // The hall goes onto the scene running at the moment of the press.
  UIDating::PopDating(engine::Director::instance().getRunningScene(), UIDating::kFirstPage);
}
