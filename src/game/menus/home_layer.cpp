#include "game/menus/home_layer.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/core/menu_button.h"
#include "game/core/menu_music.h"
#include "game/core/sound_manager.h"
#include "game/screens.h"

namespace {

constexpr MenuButtonDef kExitButton{HomeLayer::kExitButtonTag, "comm/exit.qerva",
                                    "comm/exit2.qerva", 0.4f, kMenuButtonZ};
constexpr MenuButtonDef kMusicButton{HomeLayer::kMusicButtonTag, GameData::kMusicOnPicture, "",
                                     0.6f, kMenuButtonZ};

// The select button invites a touch: it breathes between these scales.
constexpr float kPulseHighScale = 1.07f;
constexpr float kPulseLowScale = 0.99f;
constexpr float kPulseHalfSeconds = 0.4f;

constexpr engine::Transition kForward{engine::TransitionKind::ProgressHorizontal, 0.8f};

}  // namespace

engine::RefPtr<engine::Scene> HomeLayer::scene() {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<HomeLayer> layer = engine::createInitialized<HomeLayer>();
  if (layer) scene->addChild(layer);
  return scene;
}

HomeLayer::~HomeLayer() = default;

bool HomeLayer::init() {
  if (!engine::Layer::init()) return false;
  SoundManager::sharedSoundManager()->stopAllEffectSound();
  listenForBackKey();

  const engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();

  const bool loaded = loadLayout();
  // Each visit starts the menu music from the beginning.
  SoundManager::sharedSoundManager()->stopBackgroundMusic();
  // Without its layout the menu still offers the exit and the music switch.
  if (loaded) setUpLayoutButtons();

  addMenuButton(this, kExitButton, {origin.x + kMenuButtonInset, origin.y + kMenuButtonInset},
                buttonHandler());
  // The music button's height ignores the origin's y (always 0 with the
  // fixed-height policy).
  musicButton_ = addMenuButton(
      this, kMusicButton,
      {origin.x + visible.width - kMenuButtonInset, visible.height - kMenuButtonInset},
      buttonHandler());
  ShowBtnMusic();
  return true;
}

void HomeLayer::setUpLayoutButtons() {
  for (int tag : {kSelectButtonTag, kScoreButtonTag}) {
    engine::Widget* button = findButton(tag);
    if (button == nullptr) continue;
    attachButtonHandler(button);
    if (tag == kSelectButtonTag) {
      button->runAction(engine::RepeatForever::create(
          engine::Sequence::create({engine::ScaleTo::create(kPulseHalfSeconds, kPulseHighScale),
                                    engine::ScaleTo::create(kPulseHalfSeconds, kPulseLowScale)})));
    }
  }
}

void HomeLayer::onButton(int tag, engine::Node* /*sender*/) {
  engine::log("HomeLayer::menuCloseCallback %i", tag);
  switch (tag) {
    case kSelectButtonTag:
      openScreen(Screen::Select, kForward);
      break;
    case kScoreButtonTag:
      openScreen(Screen::ScoreReport, kForward);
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

void HomeLayer::goHome() {
  GameData::ExitGame();
}

void HomeLayer::ShowBtnMusic() {
  showMenuMusic(musicButton_);
}
