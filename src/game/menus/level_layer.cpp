#include "game/menus/level_layer.h"

#include "engine/base/log.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget_finder.h"
#include "game/core/game_data.h"
#include "game/core/game_random.h"
#include "game/core/key_release.h"
#include "game/core/sound_manager.h"
#include "game/menus/home_layer.h"
#include "game/menus/menu_button.h"
#include "game/menus/menu_music.h"
#include "game/trainings/training_scenes.h"

namespace {

constexpr MenuButtonDef kHomeButton{LevelLayer::kHomeButtonTag, "comm/menu_down1.qerva",
                                     "comm/menu_down2.qerva", 0.7f, kMenuButtonZ};
constexpr MenuButtonDef kMusicButton{LevelLayer::kMusicButtonTag, GameData::kMusicOnPicture, "",
                                      0.6f, kMenuButtonZ};

constexpr float kTrainingPulse = 1.1f;
constexpr engine::Transition kForward{engine::TransitionKind::ProgressHorizontal, 0.8f};
constexpr engine::Transition kBack{engine::TransitionKind::PageTurnBackward, 0.8f};

}  // namespace

engine::RefPtr<engine::Scene> LevelLayer::scene() {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<LevelLayer> layer = engine::createInitialized<LevelLayer>();
  if (!layer) {
    engine::log("LevelLayer could not be built");
    return nullptr;
  }
  scene->addChild(layer);
  return scene;
}

LevelLayer::~LevelLayer() = default;

bool LevelLayer::init() {
  if (!engine::Layer::init()) return false;
  SoundManager::sharedSoundManager()->stopAllEffectSound();
  listenForKeyRelease(this, [this](int keyCode) { onKeyReleased(keyCode); });
  GameData::showAd(kAdCode);

  const engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();

  engine::RefPtr<engine::Widget> root = engine::LayoutLoader::load(kLayoutFile);
  if (root) {
    addChild(root, 0);
    GameData::sharedGameData()->AddNodeX(root.get(), 0.5f);
  }
  pulsingTag_ = randomBelow(kTrainingButtonCount);
  // Without its layout the screen still offers the way home and the music.
  if (root) setUpTrainingButtons(root.get());

  addMenuButton(this, kHomeButton, {origin.x + kMenuButtonInset, visible.height - kMenuButtonInset},
                menuHandler());
  musicButton_ = addMenuButton(
      this, kMusicButton,
      {origin.x + visible.width - kMenuButtonInset, visible.height - kMenuButtonInset},
      menuHandler());
  // The music is not stopped here: the home menu's goes on.
  ShowBtnMusic();
  return true;
}

void LevelLayer::setUpTrainingButtons(engine::Widget* root) {
  for (int tag = 0; tag < kTrainingButtonCount; ++tag) {
    auto* button = dynamic_cast<engine::Widget*>(engine::findByTag(root, tag));
    if (button == nullptr) {
      engine::log("%s has no button with tag %i", kLayoutFile, tag);
      continue;
    }
    button->addTouchEventListener(menuHandler());
    if (tag == pulsingTag_) GameData::sharedGameData()->DoScale(button, kTrainingPulse);
  }
}

engine::Widget::TouchHandler LevelLayer::menuHandler() {
  // Every button is this layer's child, so the layer outlives each call.
  return
      [this](engine::Ref* sender, engine::TouchEventType type) { menuCloseCallback(sender, type); };
}

void LevelLayer::menuCloseCallback(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (node == nullptr) return;
  const int tag = node->getTag();
  engine::log("LevelLayer::menuCloseCallback %i", tag);
  if (tag >= 0 && tag < kTrainingButtonCount) {
    openTraining(kTrainingOfButton[tag]);
  } else if (tag == kHomeButtonTag) {
    goHome();
  } else if (tag == kMusicButtonTag) {
    toggleMenuMusic(musicButton_);
  }
}

void LevelLayer::openTraining(int trainingNumber) {
  engine::RefPtr<engine::Scene> next = createTrainingScene(trainingNumber);
  // A training that is not part of the build yet: the screen stays.
  if (!next) return;
  engine::Director::instance().replaceScene(next, kForward);
}

void LevelLayer::onKeyReleased(int keyCode) {
  if (keyCode == engine::kKeyBack) goHome();
}

void LevelLayer::goHome() {
  engine::Director::instance().replaceScene(HomeLayer::scene(), kBack);
}

void LevelLayer::ShowBtnMusic() {
  showMenuMusic(musicButton_);
}
