/*
 * Builds the home menu from a layout plus buttons made in code, and turns button tags into screen
 * changes, the exit, the music switch or the profile picker. Setting up the screen still succeeds
 * when the layout does not load. While the picker is open, picker_ is set and onButton hands every
 * tag to onPickerButton instead of its own switch. The picker's name buttons are tied to picked_,
 * the list taken when it opened, by their place in it. Playing another profile opens a new home
 * screen, so this one is not updated in place.
 */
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
#include "game/core/text_button.h"
#include "game/screens.h"

namespace {

constexpr MenuButtonDef kExitButton{HomeLayer::kExitButtonTag, "comm/exit.qerva",
                                    "comm/exit2.qerva", 0.4f, kMenuButtonZ};
// Starts with the music-on picture whatever the setting is; ShowBtnMusic at the end of init brings
// it in line.
constexpr MenuButtonDef kMusicButton{HomeLayer::kMusicButtonTag, GameData::kMusicOnPicture, "",
                                     0.6f, kMenuButtonZ};

// The select button invites a touch: it breathes between these scales.
constexpr float kPulseHighScale = 1.07f;
constexpr float kPulseLowScale = 0.99f;
// One half of the breath, so a full round takes 0.8 seconds.
constexpr float kPulseHalfSeconds = 0.4f;

constexpr engine::Transition kForward{engine::TransitionKind::ProgressHorizontal, 0.8f};

}  // namespace

// A layer that fails to initialize leaves the scene empty; it does not make the result null.
engine::RefPtr<engine::Scene> HomeLayer::scene() {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<HomeLayer> layer = engine::createInitialized<HomeLayer>();
  if (layer) scene->addChild(layer);
  return scene;
}

HomeLayer::~HomeLayer() = default;

// Reads the same definitions that init builds the buttons from, so a changed picture name reaches
// both.
std::vector<std::string> HomeLayer::picturesBesideTheLayout() {
  return {kExitButton.normalPicture, kExitButton.pressedPicture, kMusicButton.normalPicture};
}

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

  // The exit sits in the bottom-left corner and the music button in the top-right one, each held
  // in by the same inset.
  addMenuButton(this, kExitButton, {origin.x + kMenuButtonInset, origin.y + kMenuButtonInset},
                buttonHandler());
  // The music button's height ignores the origin's y (always 0 with the
  // fixed-height policy).
  musicButton_ = addMenuButton(
      this, kMusicButton,
      {origin.x + visible.width - kMenuButtonInset, visible.height - kMenuButtonInset},
      buttonHandler());
  // Needs musicButton_, so it comes after the button is made. It also comes after the music was
  // stopped above, which is why the music it plays begins anew.
  ShowBtnMusic();
  // With one profile the menu stays exactly as it always was.
  if (ProfileBook::shared().hasSeveral()) addProfileBadge(origin);
  return true;
}

// Makes every piece before attaching one: if a piece is missing, the menu simply has no badge and
// profileAnimal_ stays null.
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
  // The anchor is the centre, so half the size is added to the margin: with origin.x 0 and a
  // height of 540 the centre is at (60, 473), which leaves 12 units to the left and top edges.
  badge->setPosition({origin.x + kBadge.width / 2 + 12.0f, top - kBadge.height / 2 - 12.0f});
  badge->setTouchEnabled(true);
  badge->addTouchEventListener(buttonHandler());
  engine::RefPtr<engine::ColorRect> card =
      engine::ColorRect::create(grown_up_style::kBoard, kBadge);
  engine::RefPtr<engine::Sprite> animal = engine::Sprite::create();
  const std::string& name = ProfileBook::shared().current();
  engine::RefPtr<engine::PixelText> label = engine::PixelText::create(
      name.empty() ? "Main" : name, grown_up_style::kBodyText, grown_up_style::kTitle);
  // Three units larger on each side than the card (102 by 116) and moved back by as much, so it
  // shows as a border around it.
  engine::RefPtr<engine::ColorRect> frame = engine::ColorRect::create(
      grown_up_style::kFrame, {kBadge.width + 2 * kFrame, kBadge.height + 2 * kFrame});
  if (!card || !frame || !animal || !label) return;
  frame->setPosition({-kFrame, -kFrame});
  animal->setScale(kAnimalScale);
  animal->setPosition({kBadge.width / 2, kBadge.height / 2 + 10.0f});
  // A long name is made smaller to fit the card.
  const float room = kBadge.width - 8.0f;
  // A label 110 wide in the room of 88 gets scale 0.8 and starts at x 4. A narrower one keeps
  // scale 1 and is centred by the same formula.
  const float width = label->getContentSize().width;
  const float scale = width > room ? room / width : 1.0f;
  label->setScale(scale);
  label->setPosition({(kBadge.width - width * scale) / 2, 8.0f});
  // A bare pointer for later picture changes; the badge holds the sprite once it is added below.
  profileAnimal_ = animal.get();
  badge->addChild(frame);
  badge->addChild(card);
  badge->addChild(animal);
  badge->addChild(label);
  addChild(badge, kMenuButtonZ);
  showProfileAnimal();
}

// Called when the badge is built and again after each change of animal. The picture name comes
// from the kind's first frame: a firstFrame of 12 gives "image12.png".
void HomeLayer::showProfileAnimal() {
  if (profileAnimal_ == nullptr) return;
  const ItemKind& kind = kItemKinds[static_cast<size_t>(ProfileBook::shared().animal())];
  engine::setSpriteFrameByName(*profileAnimal_, "image" + std::to_string(kind.firstFrame) + ".png");
}

// A button that the layout lacks is skipped and the other is still set up. Only the select button
// gets the endless pulse.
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
  // With the picker open, a menu tag such as 249 that still arrives does nothing, as
  // onPickerButton has no case for it.
  if (picker_ != nullptr) {
    onPickerButton(tag);
    return;
  }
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
      showPicker();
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

// Closes an open picker first, so there is at most one. The panel is put together off screen and
// joins the layer only in the last step.
void HomeLayer::showPicker() {
  closePicker();
  const engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();
  constexpr engine::Size kCard{520.0f, 360.0f};
  // Centres the card: in a visible area of 960 by 540 with origin.x 0 its lower-left corner is at
  // (220, 90).
  const engine::Vec2 corner{origin.x + (visible.width - kCard.width) / 2,
                            (visible.height - kCard.height) / 2};
  // Takes every touch its buttons do not, so the menu under it stays still.
  engine::RefPtr<engine::Widget> panel = engine::Widget::create();
  engine::RefPtr<engine::ColorRect> dim =
      engine::ColorRect::create({40, 30, 80, 110}, {origin.x + visible.width, visible.height});
  engine::RefPtr<engine::ColorRect> frame =
      engine::ColorRect::create(grown_up_style::kFrame, {kCard.width + 8.0f, kCard.height + 8.0f});
  engine::RefPtr<engine::ColorRect> card = engine::ColorRect::create(grown_up_style::kBoard, kCard);
  engine::RefPtr<engine::PixelText> title =
      engine::PixelText::create("Who is playing?", 3.0f, grown_up_style::kTitle);
  // Nothing is attached yet, so giving up here leaves picker_ null and the menu working as before.
  if (!panel || !dim || !frame || !card || !title) return;
  panel->setTag(kPickerTag);
  panel->setAnchorPoint({0.0f, 0.0f});
  panel->setContentSize({origin.x + visible.width, visible.height});
  panel->setTouchEnabled(true);
  panel->setSwallowTouches(true);
  frame->setPosition({corner.x - 4.0f, corner.y - 4.0f});
  card->setPosition(corner);
  title->setPosition({corner.x + (kCard.width - title->getContentSize().width) / 2,
                      corner.y + kCard.height - 40.0f});
  panel->addChild(dim);
  panel->addChild(frame);
  panel->addChild(card);
  panel->addChild(title);

  const ProfileBook& book = ProfileBook::shared();
  // A copy that outlives this call: onPickerButton looks up the tapped name in it, so the order
  // must stay the same while the picker shows.
  picked_ = book.names();
  const engine::Widget::TouchHandler handler = buttonHandler();
  // A button that cannot be made is left out without stopping the others. Order 1 puts the buttons
  // above the card.
  auto addButton = [&](int tag, const std::string& text, engine::Vec2 at, engine::Size size) {
    if (engine::RefPtr<TextButton> button = TextButton::create(tag, text, size)) {
      button->setPosition(at);
      button->addTouchEventListener(handler);
      panel->addChild(button, 1);
    }
  };
  // Names past the sixth get no button. The tags must stay below kFirstPickTag + kPickedProfiles,
  // the range that onPickerButton accepts.
  for (size_t i = 0; i < picked_.size() && i < static_cast<size_t>(kPickedProfiles); ++i) {
    std::string text = picked_[i].empty() ? "Main" : picked_[i];
    if (picked_[i] == book.current()) text += " (playing)";
    // Two columns, filled row by row: index 3 is in column 1 and row 1, so it lies at corner.x +
    // 390 and corner.y + 220.
    addButton(kFirstPickTag + static_cast<int>(i), text,
              {corner.x + kCard.width / 4 + static_cast<float>(i % 2) * kCard.width / 2,
               corner.y + kCard.height - 90.0f - static_cast<float>(i / 2) * 50.0f},
              {230.0f, 40.0f});
  }
  addButton(kNextAnimalTag, "Next animal", {corner.x + kCard.width / 4, corner.y + 40.0f},
            {230.0f, 40.0f});
  addButton(kClosePickerTag, "Close", {corner.x + kCard.width * 3 / 4, corner.y + 40.0f},
            {230.0f, 40.0f});
  // From here on onButton sends its tags to the picker. The layer owns the panel through addChild,
  // and closePicker must clear this pointer when the panel goes.
  picker_ = panel.get();
  addChild(panel, kMenuButtonZ + 10);
}

// Does nothing when no picker shows, so showPicker can call it without a check.
void HomeLayer::closePicker() {
  if (picker_ == nullptr) return;
  // Closed from one of its own buttons: the widget keeps itself alive
  // through its touch.
  picker_->removeFromParent();
  // Gives the tags back to the menu's own switch in onButton.
  picker_ = nullptr;
}

void HomeLayer::onPickerButton(int tag) {
  ProfileBook& book = ProfileBook::shared();
  // The remainder wraps the last animal round to number 0. The picker stays open, so the child can
  // go on tapping.
  if (tag == kNextAnimalTag) {
    // The child picks their own animal by tapping through them.
    book.setAnimal((book.animal() + 1) % kAnimalKindCount);
    showProfileAnimal();
  } else if (tag == kClosePickerTag) {
    closePicker();
  } else if (tag >= kFirstPickTag && tag < kFirstPickTag + kPickedProfiles) {
    // Turns the tag back into a place in the list: 502 is index 2.
    const auto index = static_cast<size_t>(tag - kFirstPickTag);
    if (index >= picked_.size()) return;
    std::string error;
    // The profile already playing needs no switch and no new menu.
    if (picked_[index] == book.current()) {
      closePicker();
    } else if (book.switchTo(picked_[index], &error)) {
      // A new menu, built from the new child's own state.
      openScreen(Screen::Home, {});
    } else {
      // The picker stays open after a failed switch, so another name can be tapped.
      engine::log("HomeLayer: cannot play profile %s: %s", picked_[index].c_str(), error.c_str());
    }
  }
}
