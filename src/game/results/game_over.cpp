#include "game/results/game_over.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/store/settings_store.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/core/menu_button.h"
#include "game/core/menu_music.h"
#include "game/core/round_history.h"
#include "game/core/sound_manager.h"
#include "game/screens.h"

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
  openScreen(Screen::ResultPopup, kArrival, {trainingNumber, score});
}

engine::RefPtr<engine::Scene> GameOver::scene(int trainingNumber, int score, RoundFacts facts) {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<GameOver> layer =
      engine::createInitialized<GameOver>(trainingNumber, score, facts);
  if (!layer) {
    engine::log("GameOver could not be built");
    return nullptr;
  }
  scene->addChild(layer);
  return scene;
}

GameOver::~GameOver() = default;

bool GameOver::init() {
  if (!engine::Layer::init()) return false;
  SoundManager::sharedSoundManager()->stopAllEffectSound();
  listenForBackKey();

  const engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();

  const bool loaded = loadLayout();
  // Stored before anything can be pressed, layout or not: whichever way the
  // player leaves, and even if the app is killed now, the score is kept.
  storeScore();
  SoundManager::sharedSoundManager()->stopBackgroundMusic();
  if (loaded) setUpLayoutWidgets();

  // Both heights ignore the origin's y, and the back button's x its x, as
  // the trainings place theirs.
  addMenuButton(this, kBackButton, {kMenuButtonInset, visible.height - kMenuButtonInset},
                buttonHandler());
  musicButton_ = addMenuButton(
      this, kMusicButton,
      {origin.x + visible.width - kMenuButtonInset, visible.height - kMenuButtonInset},
      buttonHandler());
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
  // The score and the round's record are one transaction: a kill never
  // keeps one without the other.
  engine::SettingsStore& store = engine::SettingsStore::shared();
  engine::SettingsStore::Batch batch(store);
  appendRoundRecord(store, trainingNumber_, facts_.rightCount, score_, facts_.seconds);
  data->Doflush();
}

void GameOver::setUpLayoutWidgets() {
  for (int tag : {kNextButtonTag, kReportButtonTag, kBadgeButtonTag}) {
    attachButtonHandler(findButton(tag));
  }
  if (auto* label = findWidgetAs<engine::AtlasLabel>(kScoreLabelTag)) {
    label->setString(std::to_string(score_));
  }
  // Any other number keeps the layout's picture.
  if (!isTrainingNumber(trainingNumber_)) return;
  if (auto* badge = findWidgetAs<engine::Button>(kBadgeButtonTag)) {
    badge->loadTextureNormal(kBadgePictures[static_cast<size_t>(trainingNumber_)],
                             engine::TextureResType::Local);
  }
}

void GameOver::onButton(int tag, engine::Node* /*sender*/) {
  // A training that is not part of the build yet: the table logs and the
  // popup stays.
  switch (tag) {
    case kNextButtonTag:
      openScreen(trainingScreen(nextTrainingNumber()), kForward);
      break;
    case kBadgeButtonTag:
      openScreen(trainingScreen(trainingNumber_), kForward);
      break;
    case kReportButtonTag:
      openScreen(Screen::ScoreReport, kForward);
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

void GameOver::goHome() {
  openScreen(Screen::Select, kBack);
}

void GameOver::ShowBtnMusic() {
  showMenuMusic(musicButton_);
}
