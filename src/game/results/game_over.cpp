#include "game/results/game_over.h"

#include <string>

#include "engine/base/log.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget_finder.h"
#include "game/core/game_data.h"
#include "game/core/key_release.h"
#include "game/core/sound_manager.h"
#include "game/menus/menu_button.h"
#include "game/menus/menu_music.h"
#include "game/promotion/ui_dt_btn.h"
#include "game/results/game_chengji.h"
#include "game/trainings/training_scenes.h"
#include "game/trainings/training_select.h"

namespace {

constexpr MenuButtonDef kBackButton{GameOver::kBackButtonTag, "comm/menu_down1.qerva",
                                    "comm/menu_down2.qerva", 0.7f, kMenuButtonZ};
constexpr MenuButtonDef kMusicButton{GameOver::kMusicButtonTag, GameData::kMusicOnPicture, "", 0.6f,
                                     kMenuButtonZ};

constexpr engine::Transition kArrival{engine::TransitionKind::FadeTilesTopRight, 0.8f};
constexpr engine::Transition kForward{engine::TransitionKind::ProgressHorizontal, 0.8f};
constexpr engine::Transition kBack{engine::TransitionKind::PageTurnBackward, 0.8f};

bool isTrainingNumber(int number) {
  return number >= 0 && number < kTrainingCount;
}

}  // namespace

void GameOver::PopGameOver(int trainingNumber, int score) {
  engine::log("GameOver::PopGameOver %i %i", trainingNumber, score);
  engine::RefPtr<engine::Scene> next = scene(trainingNumber, score);
  if (!next) return;
  engine::Director::instance().replaceScene(next, kArrival);
}

engine::RefPtr<engine::Scene> GameOver::scene(int trainingNumber, int score) {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<GameOver> layer = engine::createInitialized<GameOver>(trainingNumber, score);
  if (!layer) {
    engine::log("GameOver could not be built");
    return nullptr;
  }
  scene->addChild(layer);
  UIDtBtn::PopDating(scene.get());
  return scene;
}

GameOver::~GameOver() = default;

bool GameOver::init() {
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
  // Stored before anything can be pressed, layout or not: whichever way the
  // player leaves, and even if the app is killed now, the score is kept.
  storeScore();
  SoundManager::sharedSoundManager()->stopBackgroundMusic();
  if (root) setUpLayoutWidgets(root.get());

  // Both heights ignore the origin's y, and the back button's x its x, as
  // the trainings place theirs.
  addMenuButton(this, kBackButton, {kMenuButtonInset, visible.height - kMenuButtonInset},
                menuHandler());
  musicButton_ = addMenuButton(
      this, kMusicButton,
      {origin.x + visible.width - kMenuButtonInset, visible.height - kMenuButtonInset},
      menuHandler());
  ShowBtnMusic();
  SoundManager::sharedSoundManager()->playEffectSound(kWinEffect);
  return true;
}

void GameOver::storeScore() {
  // A number outside the score list has no entry to take the score; writing
  // past the list would corrupt the state.
  if (!isTrainingNumber(trainingNumber_)) {
    engine::log("GameOver: training %i has no score entry", trainingNumber_);
    return;
  }
  GameData* data = GameData::sharedGameData();
  data->bscore[static_cast<size_t>(trainingNumber_)] = score_;
  data->Doflush();
}

void GameOver::setUpLayoutWidgets(engine::Widget* root) {
  for (int tag : {kNextButtonTag, kReportButtonTag, kBadgeButtonTag}) {
    auto* button = dynamic_cast<engine::Widget*>(engine::findByTag(root, tag));
    if (button == nullptr) {
      engine::log("%s has no button with tag %i", kLayoutFile, tag);
      continue;
    }
    button->addTouchEventListener(menuHandler());
  }
  if (auto* label = dynamic_cast<engine::AtlasLabel*>(engine::findByTag(root, kScoreLabelTag))) {
    label->setString(std::to_string(score_));
  } else {
    engine::log("%s has no number label with tag %i", kLayoutFile, kScoreLabelTag);
  }
  // Any other number keeps the layout's picture.
  if (!isTrainingNumber(trainingNumber_)) return;
  if (auto* badge = dynamic_cast<engine::Button*>(engine::findByTag(root, kBadgeButtonTag))) {
    badge->loadTextureNormal(kBadgePictures[static_cast<size_t>(trainingNumber_)],
                             engine::TextureResType::Local);
  }
}

engine::Widget::TouchHandler GameOver::menuHandler() {
  // Every button is this layer's child, so the layer outlives each call.
  return
      [this](engine::Ref* sender, engine::TouchEventType type) { menuCloseCallback(sender, type); };
}

void GameOver::menuCloseCallback(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (node == nullptr) return;
  switch (node->getTag()) {
    case kNextButtonTag:
      openTraining(nextTrainingNumber());
      break;
    case kBadgeButtonTag:
      openTraining(trainingNumber_);
      break;
    case kReportButtonTag:
      openScoreReport();
      break;
    case kBackButtonTag:
      goHome();
      break;
    case kMusicButtonTag:
      toggleMenuMusic(musicButton_);
      break;
    default:
      break;
  }
}

void GameOver::openTraining(int trainingNumber) {
  engine::RefPtr<engine::Scene> next = createTrainingScene(trainingNumber);
  // A training that is not part of the build yet: the popup stays.
  if (!next) return;
  engine::Director::instance().replaceScene(next, kForward);
}

void GameOver::openScoreReport() {
  engine::RefPtr<engine::Scene> next = GameChengji::scene(0, 0);
  if (!next) return;
  engine::Director::instance().replaceScene(next, kForward);
}

void GameOver::onKeyReleased(int keyCode) {
  if (keyCode == engine::kKeyBack) goHome();
}

void GameOver::goHome() {
  engine::RefPtr<engine::Scene> select = createTrainingSelectScene();
  if (!select) return;
  engine::Director::instance().replaceScene(select, kBack);
}

void GameOver::ShowBtnMusic() {
  showMenuMusic(musicButton_);
}
