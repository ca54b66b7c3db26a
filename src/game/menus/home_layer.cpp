#include "game/menus/home_layer.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/res/sprite_from_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/pixel_text.h"
#include "game/core/game_data.h"
#include "game/core/grown_up_style.h"
#include "game/core/item_kinds.h"
#include "game/core/menu_button.h"
#include "game/core/menu_music.h"
#include "game/core/profile_book.h"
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
  // With one profile the menu stays exactly as it always was.
  if (ProfileBook::shared().hasSeveral()) addProfileBadge(origin);
  return true;
}

void HomeLayer::addProfileBadge(engine::Vec2 origin) {
  constexpr engine::Size kBadge{96.0f, 110.0f};
  constexpr float kAnimalScale = 0.7f;
  constexpr float kFrame = 3.0f;
  engine::RefPtr<engine::Widget> badge = engine::Widget::create();
  if (!badge) return;
  badge->setTag(kProfileBadgeTag);
  badge->setContentSize(kBadge);
  badge->setAnchorPoint({0.5f, 0.5f});
  // The top-left corner: the menu's other corners hold its buttons.
  const float top = engine::Director::instance().getVisibleSize().height;
  badge->setPosition({origin.x + kBadge.width / 2 + 12.0f, top - kBadge.height / 2 - 12.0f});
  badge->setTouchEnabled(true);
  badge->addTouchEventListener(buttonHandler());
  engine::RefPtr<engine::ColorRect> card =
      engine::ColorRect::create(grown_up_style::kBoard, kBadge);
  engine::RefPtr<engine::Sprite> animal = engine::Sprite::create();
  const std::string& name = ProfileBook::shared().current();
  engine::RefPtr<engine::PixelText> label = engine::PixelText::create(
      name.empty() ? "Main" : name, grown_up_style::kBodyText, grown_up_style::kTitle);
  engine::RefPtr<engine::ColorRect> frame = engine::ColorRect::create(
      grown_up_style::kFrame, {kBadge.width + 2 * kFrame, kBadge.height + 2 * kFrame});
  if (!card || !frame || !animal || !label) return;
  frame->setPosition({-kFrame, -kFrame});
  animal->setScale(kAnimalScale);
  animal->setPosition({kBadge.width / 2, kBadge.height / 2 + 10.0f});
  // A long name is made smaller to fit the card.
  const float room = kBadge.width - 8.0f;
  const float width = label->getContentSize().width;
  const float scale = width > room ? room / width : 1.0f;
  label->setScale(scale);
  label->setPosition({(kBadge.width - width * scale) / 2, 8.0f});
  profileAnimal_ = animal.get();
  badge->addChild(frame);
  badge->addChild(card);
  badge->addChild(animal);
  badge->addChild(label);
  addChild(badge, kMenuButtonZ);
  showProfileAnimal();
}

void HomeLayer::showProfileAnimal() {
  if (profileAnimal_ == nullptr) return;
  const ItemKind& kind = kItemKinds[static_cast<size_t>(ProfileBook::shared().animal())];
  engine::setSpriteFrameByName(*profileAnimal_, "image" + std::to_string(kind.firstFrame) + ".png");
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
    case kProfileBadgeTag:
      // The child picks their own animal by tapping through them.
      ProfileBook::shared().setAnimal((ProfileBook::shared().animal() + 1) % kAnimalKindCount);
      showProfileAnimal();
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
