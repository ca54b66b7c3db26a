/*
 * Puts a privacy button and, if the host wants it, an agreement button on one layer. init asks the
 * host through getShowAgent and then reads the answer back from promotionState(), so that order
 * must stay. Both buttons come from addButton and report to BtnClickCallBack, which picks the host
 * call by tag.
 */
#include "game/promotion/ui_privcy.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/core/host_calls.h"
#include "game/promotion/promotion_state.h"

namespace {

constexpr float kPrivacyY = 30.0f;
constexpr float kAgreementInset = 60.0f;
constexpr float kAgreementY = 100.0f;
constexpr int kPkgTypeWithOwnAgreement = 1;

}  // namespace

void UIPrivcy::PopPriv(engine::Scene* scene, int notice) {
  if (scene == nullptr) return;
  engine::RefPtr<UIPrivcy> overlay = engine::createInitialized<UIPrivcy>(notice);
  if (overlay) scene->addChild(overlay, kOverlayZ);
}

// Unlike the opening day and package type, this answer is overwritten on each call, so the host
// can change it between two builds of the overlay.
void UIPrivcy::getShowAgent() {
  engine::log("UIDtBtn::getShowAgent ");
  const auto found = findHostMethod(kHostIsShowCommAgent);
  if (!found) {
    promotionState().showAgent = kHostIsShowCommAgent.fallback;
    return;
  }
  const int value = found->callInt();
  engine::log("IsShowCommAgent return = %i", value);
  promotionState().showAgent = value;
}

void UIPrivcy::showPrivcyDlg(int value) {
  engine::log("UIPrivcy::showPrivcyDlg ");
  engine::log("CommonUtils::showPrivcyDlg ");
  callHostVoid(kHostShowPrivcyDlg, {value});
}

// The package type is not asked for here: it is whatever UIDtBtn::getPkgType stored earlier, and
// the initial -1 gives agent0.
const char* UIPrivcy::agreementPictureFor(int pkgType) {
  return pkgType == kPkgTypeWithOwnAgreement ? "gmore/agent1.png" : "gmore/agent0.png";
}

bool UIPrivcy::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  // Notice 2 gives gmore/pr2.png. If no button can be made from the picture, addButton leaves it
  // out and the layer is still built.
  const std::string privacy = "gmore/pr" + std::to_string(notice_) + ".png";
  // Its centre on the right edge: half of it stands off the screen.
  addButton(privacy.c_str(), {visible.width, kPrivacyY}, kPrivacyTag);
  getShowAgent();
  if (promotionState().showAgent == 1) {
    addButton(agreementPictureFor(promotionState().pkgType),
              {visible.width - kAgreementInset, kAgreementY}, kAgreementTag);
  }
  return true;
}

void UIPrivcy::addButton(const char* picture, engine::Vec2 position, int tag) {
  engine::RefPtr<engine::Button> button =
      engine::Button::create(picture, picture, "", engine::TextureResType::Local);
  if (!button) return;
  button->setPosition(position);
  // The buttons are this layer's children, so the layer outlives each call.
  button->addTouchEventListener(
      [this](engine::Ref* sender, engine::TouchEventType type) { BtnClickCallBack(sender, type); });
  button->setTag(tag);
  addChild(button, kButtonZ);
}

// The privacy tag 104 equals UIDtBtn's button tag; they do not clash because each layer's buttons
// call that layer's own handler.
void UIPrivcy::BtnClickCallBack(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended) return;
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (node == nullptr) return;
  if (node->getTag() == kPrivacyTag) {
    engine::log("UIPrivcy>>>>>>>>>>>>>>>>>> click");
    showPrivcyDlg(1);
  }
  if (node->getTag() == kAgreementTag) {
    engine::log("UIPrivcy>>>>>>>>>>>>>>>>>> showCommAgent click");
    callHostVoid(kHostShowCommAgent, {0});
  }
}
