/*
 * Shows the stored score of each training as a stretched bar with a marker and a number, and their
 * sum as the total. init loads the layout, lets findRows collect the widgets, creates the buttons
 * and the animated figure, and ends with bindScore, which writes the scores into the collected
 * widgets. Pointers to widgets that were not found stay null and are skipped, so an incomplete
 * layout still gives a working screen. Leaving goes through BackClicked to the home screen or
 * through the progress button to the progress screen.
 */
#include "game/results/game_chengji.h"

#include <algorithm>
#include <string>

#include "engine/action/animate.h"
#include "engine/base/log.h"
#include "engine/res/animation_cache.h"
#include "engine/res/sprite_from_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/core/game_random.h"
#include "game/core/hold_button.h"
#include "game/core/item_kinds.h"
#include "game/core/menu_button.h"
#include "game/core/sound_manager.h"
#include "game/screens.h"

namespace {

constexpr MenuButtonDef kMusicButton{GameChengji::kMusicButtonTag, GameData::kMusicOnPicture, "",
                                     1.0f, kMenuButtonZ};
constexpr MenuButtonDef kBackButton{GameChengji::kBackButtonTag, "comm/menu_down1.qerva",
                                    "comm/menu_down2.qerva", 0.7f, kMenuButtonZ};
// The report's corner buttons stand further in than the menus'.
constexpr float kButtonInset = 60.0f;
constexpr int kFigureZ = 1;
constexpr engine::Transition kBack{engine::TransitionKind::PageTurnBackward, 0.8f};
constexpr engine::Transition kToProgress{engine::TransitionKind::ProgressHorizontal, 0.8f};

}  // namespace

// A score of 0 gives 1, the bar's natural height, and a score of 50 within the cap gives 50 / 100
// * 7 + 1 = 4.5. Negative scores count as 0, so the result does not fall below 1 and bindScore can
// divide by it.
float GameChengji::stretchFor(int score) {
  const float shown = std::clamp(static_cast<float>(score), 0.0f, kScoreCap);
  return shown / 100.0f * 7.0f + 1.0f;
}

// Returns null when the layer cannot be built, so the caller has to check the result.
engine::RefPtr<engine::Scene> GameChengji::scene(int /*unused1*/, int /*unused2*/) {
  seedRandomFromWallClock();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<GameChengji> layer = engine::createInitialized<GameChengji>();
  if (!layer) {
    engine::log("GameChengji could not be built");
    return nullptr;
  }
  scene->addChild(layer);
  return scene;
}

GameChengji::~GameChengji() = default;

bool GameChengji::init() {
  if (!engine::Layer::init()) return false;
  GameData::showAd(kAdCodeOnEntry);
  listenForBackKey();

  const engine::Director& director = engine::Director::instance();
  // Must be set before the buttons are created, as their positions are computed from it.
  visibleSize_ = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();

  const bool loaded = loadLayout();
  if (loaded) findRows();
  // The old music has to stop before createButtons, which starts the report's own; in the opposite
  // order the report would be silent.
  SoundManager::sharedSoundManager()->stopBackgroundMusic();
  // Without its layout the report still plays its music and leads back.
  createButtons(origin);
  createProgressButton(origin);
  if (loaded) placeFigure();
  bindScore();
  return true;
}

// Each row is a chain: the row node holds the bar, the bar the marker, the marker the label, with
// the same tag at each step. A missing link leaves itself and those after it null, while the links
// before it stay usable.
void GameChengji::findRows() {
  totalLabel_ = findWidgetAs<engine::AtlasLabel>(kTotalLabelTag);
  for (int i = 0; i < kTrainingCount; ++i) {
    Row& row = rows_[static_cast<size_t>(i)];
    engine::Node* rowNode = findWidget(kFirstRowTag + i);
    row.bar = rowNode ? rowNode->getChildByTag(kRowChainTag) : nullptr;
    row.marker = row.bar ? row.bar->getChildByTag(kRowChainTag) : nullptr;
    row.label = row.marker
                    ? dynamic_cast<engine::AtlasLabel*>(row.marker->getChildByTag(kRowChainTag))
                    : nullptr;
    if (row.label == nullptr)
      engine::log("%s: row %i lacks its bar, marker or label", kLayoutFile, kFirstRowTag + i);
  }
}

void GameChengji::createButtons(engine::Vec2 origin) {
  // The music button is never shown, so nobody can press it; it only carries
  // the music state, and its refresh starts the report's music.
  musicButton_ = addMenuButton(
      this, kMusicButton, {visibleSize_.width - kButtonInset, visibleSize_.height - kButtonInset},
      buttonHandler());
  if (musicButton_ != nullptr) musicButton_->setVisible(false);
  GameData::refreshMusicSts(false, musicButton_, kMusic);
  addMenuButton(this, kBackButton, {origin.x + kButtonInset, visibleSize_.height - kButtonInset},
                buttonHandler());
}

void GameChengji::createProgressButton(engine::Vec2 origin) {
  constexpr engine::Size kSize{150.0f, 34.0f};
  engine::RefPtr<HoldButton> button = HoldButton::create(
      kProgressButtonTag, "Grown-ups", kSize, [] { openScreen(Screen::Progress, kToProgress); });
  if (!button) return;
  // Half the button's width plus a margin of 16 places its right edge 16 units inside the screen:
  // with origin 0 and width 960 the centre is at 960 - 75 - 16 = 869.
  button->setPosition({origin.x + visibleSize_.width - kSize.width / 2 - 16.0f, 28.0f});
  addChild(button, kMenuButtonZ);
}

// The layout's placeholder only marks the place: the sprite takes over its scale and position and
// joins the same parent, so the coordinates mean the same. The placeholder is hidden first and
// stays hidden even if the sprite cannot be made. Without the animation the figure stands still.
void GameChengji::placeFigure() {
  engine::Node* placeholder = findWidget(kFigureTag);
  if (placeholder == nullptr || placeholder->getParent() == nullptr) return;
  placeholder->setVisible(false);
  engine::RefPtr<engine::Sprite> figure = engine::createSpriteWithFrameName(kFigureFrame);
  if (!figure) return;
  figure->setScale(placeholder->getScaleX());
  figure->setPosition(placeholder->getPosition());
  placeholder->getParent()->addChild(figure, kFigureZ);
  if (engine::RefPtr<engine::Animation> animation =
          engine::AnimationCache::shared().getAnimation(kHappyAnimationName)) {
    figure->runAction(engine::Animate::create(animation));
  }
}

void GameChengji::bindScore() {
  const GameData* data = GameData::sharedGameData();
  // Wider than a score: four stored values near the limit must not overflow.
  std::int64_t total = 0;
  for (int i = 0; i < kTrainingCount; ++i) {
    const int score = data->bscore[static_cast<size_t>(i)];
    total += score;
    const Row& row = rows_[static_cast<size_t>(i)];
    // Only the bar's height is capped; the label and the total use the score as stored.
    const float stretch = stretchFor(score);
    if (row.bar != nullptr) row.bar->setScaleY(stretch);
    if (row.marker != nullptr && row.bar != nullptr) {
      // Inside the stretched bar: 1 / stretch keeps the marker's own shape,
      // and 20 / stretch is 20 units on screen.
      row.marker->setScaleY(1.0f / stretch);
      // The marker is a child of the bar, so its position is multiplied by the bar's scale. At a
      // stretch of 4.5 a drop of 20 / 4.5, about 4.44, in the bar's own units appears as 20 below
      // its top.
      row.marker->setPositionY(row.bar->getContentSize().height - kMarkerDrop / stretch);
    }
    if (row.label != nullptr) row.label->setString(std::to_string(score));
  }
  if (totalLabel_ != nullptr) totalLabel_->setString(std::to_string(total));
}

void GameChengji::onButton(int tag, engine::Node* /*sender*/) {
  if (tag == kMusicButtonTag) GameData::refreshMusicSts(true, musicButton_, kMusic);
  if (tag == kBackButtonTag) BackClicked();
}

void GameChengji::BackClicked() {
  GameData::showAd(kAdCodeOnLeaving);
  openScreen(Screen::Home, kBack);
}
