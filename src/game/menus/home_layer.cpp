#include "game/menus/home_layer.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget_finder.h"
#include "game/core/game_data.h"
#include "game/core/key_release.h"
#include "game/core/sound_manager.h"
#include "game/menus/level_layer.h"
#include "game/menus/menu_button.h"
#include "game/menus/menu_music.h"
#include "game/promotion/ui_dt_btn.h"
#include "game/promotion/ui_privcy.h"
#include "game/results/game_chengji.h"

namespace {

constexpr MenuButtonDef kExitButton{HomeLayer::kExitButtonTag, "comm/exit.qerva",
                                    "comm/exit2.qerva", 0.4f, kMenuButtonZ};
constexpr MenuButtonDef kMusicButton{HomeLayer::kMusicButtonTag, GameData::kMusicOnPicture, "",
                                     0.6f, kMenuButtonZ};

// The select button invites a touch: it breathes between these scales.
constexpr float kPulseHighScale = 1.07f;
constexpr float kPulseLowScale = 0.99f;
constexpr float kPulseHalfSeconds = 0.4f;

constexpr int kPrivacyNotice = 1;
constexpr engine::Transition kForward{engine::TransitionKind::ProgressHorizontal, 0.8f};

}  // namespace

engine::RefPtr<engine::Scene> HomeLayer::scene() {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<HomeLayer> layer = engine::createInitialized<HomeLayer>();
  if (layer) scene->addChild(layer);
  UIDtBtn::PopDating(scene.get());
  UIPrivcy::PopPriv(scene.get(), kPrivacyNotice);
  return scene;
}

HomeLayer::~HomeLayer() = default;

bool HomeLayer::init() {
  if (!engine::Layer::init()) return false;
  SoundManager::sharedSoundManager()->stopAllEffectSound();
  listenForKeyRelease(this, [this](int keyCode) { onKeyReleased(keyCode); });

  const engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();

  engine::RefPtr<engine::Widget> root = engine::LayoutLoader::load(kLayoutFile);
  if (root) {
    addChild(root, 0);
    GameData::sharedGameData()->AddNodeX(root.get(), 0.5f);
  }
  // Each visit starts the menu music from the beginning.
  SoundManager::sharedSoundManager()->stopBackgroundMusic();
  // Without its layout the menu still offers the exit and the music switch.
  if (root) setUpLayoutButtons(root.get());

  addMenuButton(this, kExitButton, {origin.x + kMenuButtonInset, origin.y + kMenuButtonInset},
                menuHandler());
  // The music button's height ignores the origin's y (always 0 with the
  // fixed-height policy).
  musicButton_ = addMenuButton(
      this, kMusicButton,
      {origin.x + visible.width - kMenuButtonInset, visible.height - kMenuButtonInset},
      menuHandler());
  ShowBtnMusic();
  return true;
}

void HomeLayer::setUpLayoutButtons(engine::Widget* root) {
  for (int tag : {kSelectButtonTag, kScoreButtonTag}) {
    auto* button = dynamic_cast<engine::Widget*>(engine::findByTag(root, tag));
    if (button == nullptr) {
      engine::log("%s has no button with tag %i", kLayoutFile, tag);
      continue;
    }
    button->addTouchEventListener(menuHandler());
    if (tag == kSelectButtonTag) {
      button->runAction(engine::RepeatForever::create(
          engine::Sequence::create({engine::ScaleTo::create(kPulseHalfSeconds, kPulseHighScale),
                                    engine::ScaleTo::create(kPulseHalfSeconds, kPulseLowScale)})));
    }
  }
}

engine::Widget::TouchHandler HomeLayer::menuHandler() {
  // Every button is this layer's child, so the layer outlives each call.
  return
      [this](engine::Ref* sender, engine::TouchEventType type) { menuCloseCallback(sender, type); };
}

void HomeLayer::menuCloseCallback(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (node == nullptr) return;
  engine::log("HomeLayer::menuCloseCallback %i", node->getTag());
  switch (node->getTag()) {
    case kSelectButtonTag:
      openTrainingSelect();
      break;
    case kScoreButtonTag:
      openScoreReport();
      break;
    case kExitButtonTag:
      goHome();
      break;
    case kMusicButtonTag:
      toggleMenuMusic(musicButton_);
      break;
    default:
      break;
  }
}

void HomeLayer::openTrainingSelect() {
  engine::RefPtr<engine::Scene> next = LevelLayer::scene();
  if (!next) return;
  engine::Director::instance().replaceScene(next, kForward);
}

void HomeLayer::openScoreReport() {
  engine::RefPtr<engine::Scene> next = GameChengji::scene(0, 0);
  if (!next) return;
  engine::Director::instance().replaceScene(next, kForward);
}

void HomeLayer::onKeyReleased(int keyCode) {
  if (keyCode == engine::kKeyBack) goHome();
}

void HomeLayer::goHome() {
  GameData::ExitGame();
}

void HomeLayer::ShowBtnMusic() {
  showMenuMusic(musicButton_);
}
