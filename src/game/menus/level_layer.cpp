/*
 * Builds the training select screen and maps its button tags to screens. init picks the pulsing
 * tag, wires the layout's buttons and then adds the home and music buttons in code. A layout that
 * does not load costs only the training buttons. Touches end in onButton, which looks up the
 * training by tag, goes home or switches the music.
 */
#include "game/menus/level_layer.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/core/game_random.h"
#include "game/core/menu_button.h"
#include "game/core/menu_music.h"
#include "game/core/sound_manager.h"
#include "game/screens.h"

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
  return sceneWithScreen<LevelLayer>("LevelLayer");
}

LevelLayer::~LevelLayer() = default;

bool LevelLayer::init() {
  if (!engine::Layer::init()) return false;
  SoundManager::sharedSoundManager()->stopAllEffectSound();
  listenForBackKey();
  GameData::showAd(kAdCode);

  const engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();

  const bool loaded = loadLayout();
  // Drawn before the buttons are set up, because setUpTrainingButtons compares each tag with it.
  pulsingTag_ = randomBelow(kTrainingButtonCount);
  // Without its layout the screen still offers the way home and the music.
  if (loaded) setUpTrainingButtons();

  addMenuButton(this, kHomeButton, {origin.x + kMenuButtonInset, visible.height - kMenuButtonInset},
                buttonHandler());
  // Must be stored before ShowBtnMusic, which works on this pointer.
  musicButton_ = addMenuButton(
      this, kMusicButton,
      {origin.x + visible.width - kMenuButtonInset, visible.height - kMenuButtonInset},
      buttonHandler());
  // The music is not stopped here: the home menu's goes on.
  ShowBtnMusic();
  return true;
}

// A missing button is skipped; if it is the drawn one, no button pulses.
void LevelLayer::setUpTrainingButtons() {
  for (int tag = 0; tag < kTrainingButtonCount; ++tag) {
    engine::Widget* button = findButton(tag);
    if (button == nullptr) continue;
    attachButtonHandler(button);
    if (tag == pulsingTag_) GameData::sharedGameData()->DoScale(button, kTrainingPulse);
  }
}

void LevelLayer::onButton(int tag, engine::Node* /*sender*/) {
  engine::log("LevelLayer::menuCloseCallback %i", tag);
  // The range check guards the array index. Tags and trainings differ at the end: tag 4 opens
  // kTrainingAnalysis, as tag 0 does.
  if (tag >= 0 && tag < kTrainingButtonCount) {
    // A training that is not part of the build yet: the table logs and the
    // screen stays.
    openScreen(trainingScreen(kTrainingOfButton[tag]), kForward);
  } else if (tag == kHomeButtonTag) {
    goHome();
  } else if (tag == kMusicButtonTag) {
    toggleMenuMusic(musicButton_);
  }
}

// Shared by the home button and the back key, so both leave with the same page turn.
void LevelLayer::goHome() {
  openScreen(Screen::Home, kBack);
}

void LevelLayer::ShowBtnMusic() {
  showMenuMusic(musicButton_);
}
