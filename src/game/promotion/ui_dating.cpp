/*
 * Builds one page of the hall from a layout file and fills its ten slots, first with built-in
 * pictures and package ids, then from the shared promotion list. init runs setUpSlot before
 * loadNetApp, because BindData writes into the icons and ids that must exist by then. loadNetApp
 * binds at once when promotionState() already holds apps; otherwise it sends a request, and
 * getNetAppResponse stores the list and binds it if the hall is still on a running scene. Touches
 * on tabs, close button and slots meet in BtnClickCallBack, which tells them apart by tag.
 */
#include "game/promotion/ui_dating.h"

#include <string>
#include <utility>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/net/http_client.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "game/core/host_calls.h"
#include "game/core/promo_server.h"
#include "game/promotion/app_list_reader.h"
#include "game/promotion/dt_model.h"
#include "game/promotion/promotion_state.h"

namespace {

// Indexed by mode_, like kTabPictures; init forces mode_ to 0 or 1 before it reads either of them.
constexpr const char* kPageLayouts[kHallPages] = {"gmore/dt1.json", "gmore/dt2.json"};
constexpr const char* kBackgroundPicture = "gmore/dt/bg.qvjpg";
constexpr const char* kClosePicture = "gmore/dt/button3.qerva";

/// The two tabs' pictures on each page: the shown page's tab is lit.
struct TabPictures {
  const char* firstTab;
  const char* secondTab;
};
// The ending _2 is the lit picture: row 0 lights the first tab with button1_2, row 1 the second
// with button2_2.
constexpr TabPictures kTabPictures[kHallPages] = {
    {"gmore/dt/button1_2.qerva", "gmore/dt/button2_1.qerva"},
    {"gmore/dt/button1_1.qerva", "gmore/dt/button2_2.qerva"},
};

constexpr const char* kRequestPath = "/mogame_do.jsp?Action=getMore&ArgLen=2&Arg2=0&Arg1=0";
constexpr int kAdHiddenCode = 1001;
constexpr int kAdShownCode = 1002;
constexpr float kDesignWidth = 960.0f;
constexpr float kPulseSeconds = 0.9f;
constexpr float kQuickPulseSeconds = 0.2f;
constexpr float kFirstSlotPulse = 1.05f;
constexpr float kTapPulse = 1.1f;
// Practically invisible, still touchable: the icon above shows the app.
constexpr uint8_t kSlotButtonOpacity = 1;
// Icons get z-orders 100 down to 91 and slot buttons 50 down to 41, so the icons lie over the
// buttons, and among icons the lower slot lies on top.
constexpr int kIconZBase = 100;
constexpr int kSlotButtonZBase = 50;
constexpr int kHiddenSlots[] = {6, 7};
// An answer this short holds no list ("[]" and less).
constexpr size_t kShortestAnswer = 2;

// Both steps aim at absolute scales and the second returns to the scale read here, so repeating
// the pulse does not drift: scale 1 with factor 1.05 goes to 1.05 and back to 1. The node should
// be at rest when this is called, since a scale read in mid-pulse would become the new base.
engine::RefPtr<engine::Action> pulse(engine::Node* node, float factor, float halfSeconds) {
  const float scale = node->getScaleX();
  return engine::Sequence::create({engine::ScaleTo::create(halfSeconds, scale * factor),
                                   engine::ScaleTo::create(halfSeconds, scale)});
}

}  // namespace

void UIDating::PopDating(engine::Scene* scene, int mode) {
  if (scene == nullptr) return;
  engine::RefPtr<UIDating> hall = engine::createInitialized<UIDating>(mode);
  if (hall) scene->addChild(hall, kHallZ);
}

std::string UIDating::requestAddress(const std::string& base) {
  return base + kRequestPath;
}

bool UIDating::init() {
  if (!engine::Layer::init()) return false;
  // Any mode but the second page counts as the first: 7 or -1 becomes 0, which keeps the array
  // accesses by mode_ in range.
  if (mode_ != kSecondPage) mode_ = kFirstPage;
  // The promotion list may name just some slots; the others keep these ids, so a tap works before
  // an answer or without one.
  for (int page = 0; page < kHallPages; ++page) {
    for (int slot = 0; slot < kHallSlots; ++slot) {
      packageIds_[page][slot] = kBuiltInApps[page][slot].packageId;
    }
  }
  // A popup: the back key closes it and reaches nothing below.
  engine::RefPtr<engine::EventListenerKeyboard> keys = engine::EventListenerKeyboard::create();
  keys->swallowsKeys = true;
  keys->onKeyReleased = [this](int keyCode) {
    if (keyCode == engine::kKeyBack) goHome();
  };
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                           this);

  // A layout that fails to load does not fail the hall: it is then an empty layer that the back
  // key can still close, its icons stay null and BindData only updates package ids.
  engine::RefPtr<engine::Widget> root = engine::LayoutLoader::load(kPageLayouts[mode_]);
  if (root) {
    addChild(root);
    // Half of the width beyond 960 keeps the layout centred: at a visible width of 1160 it moves
    // (1160 - 960) * 0.5 = 100 units to the right.
    AddNodeX(root.get(), 0.5f);
    auto* background = dynamic_cast<engine::ImageView*>(root->getChildByTag(kBackgroundTag));
    if (background == nullptr) {
      engine::log("UIDating: %s has no background with tag %i", kPageLayouts[mode_],
                  kBackgroundTag);
    } else {
      background->loadTexture(kBackgroundPicture);
      const TabPictures& tabs = kTabPictures[mode_];
      const std::pair<int, const char*> buttons[] = {{kFirstTabTag, tabs.firstTab},
                                                     {kSecondTabTag, tabs.secondTab},
                                                     {kCloseTag, kClosePicture}};
      for (const auto& [tag, picture] : buttons) {
        auto* button = dynamic_cast<engine::Button*>(background->getChildByTag(tag));
        if (button == nullptr) {
          engine::log("UIDating: %s has no button with tag %i", kPageLayouts[mode_], tag);
          continue;
        }
        button->addTouchEventListener([this](engine::Ref* sender, engine::TouchEventType type) {
          BtnClickCallBack(sender, type);
        });
        button->loadTextureNormal(picture);
      }
      for (int slot = 0; slot < kHallSlots; ++slot) setUpSlot(background, slot);
    }
  }
  showOrHideAd(false);
  loadNetApp();
  return true;
}

// Tags 21 to 30 stand for slots 0 to 9. Without its button a slot gets no icon either, as the icon
// takes its position from the button, and icons_[slot] stays null.
void UIDating::setUpSlot(engine::Node* background, int slot) {
  auto* button = dynamic_cast<engine::Button*>(background->getChildByTag(kFirstSlotTag + slot));
  if (button == nullptr) {
    engine::log("UIDating: %s has no slot button with tag %i", kPageLayouts[mode_],
                kFirstSlotTag + slot);
    return;
  }
  button->addTouchEventListener(
      [this](engine::Ref* sender, engine::TouchEventType type) { BtnClickCallBack(sender, type); });
  // Slot 8 of the first page, for example, gives gmore/dt/x7.qvjpg.
  const std::string picture =
      std::string("gmore/dt/") + kBuiltInApps[mode_][slot].picture + ".qvjpg";
  button->loadTextureNormal(picture);
  button->setOpacity(kSlotButtonOpacity);

  engine::RefPtr<DtModel> icon = DtModel::create(picture);
  if (icon) {
    icon->setDefaultPicture(picture);
    icon->setPosition(button->getPosition());
    background->addChild(icon, kIconZBase - slot);
    icons_[slot] = icon.get();
  }
  button->setLocalZOrder(kSlotButtonZBase - slot);
  // Slots 6 and 7 are set up in full and hidden afterwards, so BindData can write to them like to
  // the others.
  for (int hidden : kHiddenSlots) {
    if (slot != hidden) continue;
    button->setVisible(false);
    if (icon) icon->setVisible(false);
  }
  // Slot 0 alone pulses unasked, 1.8 seconds a round, until a tap on it stops its actions.
  if (slot == 0 && icon) DoScale(icon.get(), kFirstSlotPulse);
}

void UIDating::loadNetApp() {
  const std::vector<MAppmodel>& apps = promotionState().apps;
  engine::log("loadNetApp...");
  listSizeAsked_ = apps.size();
  engine::log("loadNetApp.totalsize:%i", static_cast<int>(listSizeAsked_));
  if (!apps.empty()) {
    BindData();
    return;
  }
  const std::string& server = promoServerAddress();
  engine::log("loadNetApp.totalsize2:%i", static_cast<int>(listSizeAsked_));
  engine::log("loadNetApp...request from server!");
  engine::log("loadNetApp.request  server=%s", server.c_str());
  const std::string url = requestAddress(server);
  // kRequestPath is 52 bytes long, so a base address of 347 bytes still passes (347 + 52 = 399)
  // and one of 348 does not. Without a request the hall keeps the built-in apps.
  if (url.size() > kMaxRequestBytes) {
    engine::log("loadNetApp: the request address would be %zu bytes, 400 or more: no request",
                url.size());
    return;
  }
  engine::log("loadNetApp...set url ok");
  engine::log("loadNetApp...surl=%s", url.c_str());
  engine::HttpRequest request;
  request.url = url;
  request.label = kRequestLabel;
  // Held until the answer is handled: a hall closed meanwhile is still there
  // to take it (and applies it to nothing).
  request.keepAlive = engine::RefPtr<engine::Ref>(this);
  // The lambda holds only a plain this; keepAlive is what makes the pointer valid when the answer
  // comes, so the two belong together.
  request.onAnswer = [this](engine::HttpClient& client, const engine::HttpResponse& response) {
    getNetAppResponse(client, response);
  };
  engine::HttpClient::shared().send(std::move(request));
  engine::log("loadNetApp...end");
}

void UIDating::getNetAppResponse(engine::HttpClient& /*client*/,
                                 const engine::HttpResponse& response) {
  // The body counts whatever the transfer's status was.
  const std::string text(response.body.begin(), response.body.end());
  engine::log("return ret = %s", text.c_str());
  // The list is left untouched here, so if it is still empty the next hall asks the server again.
  if (text.size() <= kShortestAnswer) {
    engine::log("----- -getNetAppResponse data isnull return!");
    return;
  }
  readAppList(text, &promotionState().apps);
  engine::log("-------   getNetAppResponse end");
  // A hall closed or replaced meanwhile keeps the list for the next one.
  if (getParent() == nullptr || !isRunning()) return;
  BindData();
}

// Slots the list does not name keep what they show. When two entries name the same slot of this
// page, the later one wins. By the rule of MAppmodel, posid 23 is slot 3 of the second page.
void UIDating::BindData() {
  for (const MAppmodel& app : promotionState().apps) {
    if (pageOf(app) != mode_) continue;
    const int slot = slotOf(app);
    if (slot < 0) continue;
    // A slot without an icon still takes the new package id, since its button can be tapped all
    // the same.
    if (icons_[slot] != nullptr) icons_[slot]->initNetPic(app.iconurl);
    packageIds_[mode_][slot] = app.packagename;
  }
}

// Tag 13 closes, 11 and 12 ask for pages 0 and 1, and 21 to 30 are slots 0 to 9, so tag 25 gives
// slot 4. Other tags fail the slot check and do nothing.
void UIDating::BtnClickCallBack(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended) return;
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (node == nullptr) return;
  engine::log("UIDating>>>>>>>>>>>>>>>>>> click");
  // Closing or switching releases this hall: keep it until the call ends.
  engine::RefPtr<UIDating> self(this);
  const int tag = node->getTag();
  if (tag == kCloseTag) {
    goHome();
  } else if (tag == kFirstTabTag || tag == kSecondTabTag) {
    const int requested = tag - kFirstTabTag;
    if (requested == mode_) return;
    // The new hall is added before this one leaves, and its init hides the advertisement again.
    // goHome is not used here because it would show the advertisement while a hall is still open.
    PopDating(engine::Director::instance().getRunningScene(), requested);
    removeFromParentAndCleanup(true);
  } else {
    const int slot = tag - kFirstSlotTag;
    if (slot < 0 || slot >= kHallSlots) return;
    if (DtModel* icon = icons_[slot]) {
      // The pulse takes the current scale as its base, so the old actions must stop and the scale
      // be reset first. Otherwise a tap while the icon stands at 1.03 would leave it at 1.03 for
      // good. The endless pulse of slot 0 is not started again.
      icon->stopAllActions();
      icon->setScale(1.0f);
      DoScaleQuck(icon, kTapPulse);
    }
    showApp(packageIdOf(slot));
  }
}

// The local reference matters on the back key's path, where the caller holds none: removal may
// release the last other reference while this method still runs.
void UIDating::goHome() {
  engine::RefPtr<UIDating> self(this);
  showOrHideAd(true);
  removeFromParentAndCleanup(true);
}

void UIDating::showOrHideAd(bool show) {
  engine::log("CommonUtils::showOrHideAd ");
  engine::log("CommonUtils::showOrHideAd ");
  callHostVoid(kHostShowOrHideAd, {show ? kAdShownCode : kAdHiddenCode});
}

void UIDating::showApp(const std::string& packageId) {
  engine::log("UIDating::showAd :%s", packageId.c_str());
  engine::log("UIDating::showApp android ");
  callHostVoid(kHostShowApp, {packageId});
}

// The shift is added to the current x, so a second call on the same node moves it again. A factor
// of 0.5 follows the screen's centre and 1 its right edge; a width below 960 shifts to the left.
void UIDating::AddNodeX(engine::Node* node, float factor) {
  if (node == nullptr) return;
  const float visibleWidth = engine::Director::instance().getVisibleSize().width;
  node->setPositionX(node->getPositionX() + (visibleWidth - kDesignWidth) * factor);
}

// The resting scale is fixed when the action is built, so a later setScale is overridden by the
// running pulse unless the actions are stopped first.
void UIDating::DoScale(engine::Node* node, float factor) {
  if (node == nullptr) return;
  node->runAction(engine::RepeatForever::create(pulse(node, factor, kPulseSeconds)));
}

void UIDating::DoScaleQuck(engine::Node* node, float factor) {
  if (node == nullptr) return;
  node->runAction(pulse(node, factor, kQuickPulseSeconds));
}

// The static empty string keeps the returned reference valid for a slot out of range; for a real
// slot it points into this hall and lasts no longer than the hall.
const std::string& UIDating::packageIdOf(int slot) const {
  static const std::string none;
  if (slot < 0 || slot >= kHallSlots) return none;
  return packageIds_[mode_][slot];
}

DtModel* UIDating::icon(int slot) const {
  return slot >= 0 && slot < kHallSlots ? icons_[slot] : nullptr;
}
