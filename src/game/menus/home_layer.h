// The home menu: the first scene, and where every way back to the start
// ends. It leads to the training select screen and the score report, hands
// the exit request to the host, switches the music and plays the menu music.
//
// The home screen's scene also carries the more-games button and the
// privacy overlay, which the screen table adds on top of this layer.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/core/layout_screen.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

class HomeLayer : public LayoutScreen {
 public:
  static constexpr const char* kLayoutFile = "qorbul/xl_sy.json";
  /// The pictures the menu's code shows beside its layout's (the exit and
  /// music buttons as a first boot has them), for decoding them ahead.
  static std::vector<std::string> picturesBesideTheLayout();
  /// Layout buttons.
  static constexpr int kSelectButtonTag = 249;
  static constexpr int kScoreButtonTag = 250;
  /// Buttons made in code.
  static constexpr int kExitButtonTag = 103;
  static constexpr int kMusicButtonTag = 102;
  /// The current child's animal, only when the data folder has more than
  /// one profile; a tap opens the picker, where a child picks their own
  /// profile or the next animal for it.
  static constexpr int kProfileBadgeTag = 106;
  static constexpr int kPickerTag = 107;
  static constexpr int kNextAnimalTag = 108;
  static constexpr int kClosePickerTag = 109;
  /// The picker's profiles: kFirstPickTag + their place in the list.
  static constexpr int kFirstPickTag = 500;
  static constexpr int kPickedProfiles = 6;

  /// A new scene holding this layer alone (the screen table adds the
  /// overlays). Never null; the caller owns it.
  static engine::RefPtr<engine::Scene> scene();

  HomeLayer() : LayoutScreen(kLayoutFile) {}
  ~HomeLayer() override;

  const char* typeName() const override { return "HomeLayer"; }
  bool init() override;

  /// The one touch handler of the four buttons; acts on touch-ended only.
  void menuCloseCallback(engine::Ref* sender, engine::TouchEventType type) {
    handleTouch(sender, type);
  }
  /// The exit: hands the request to the host, or ends the engine without one.
  void goHome();
  /// Shows the music switch on the music button; plays the menu music when on.
  void ShowBtnMusic();

 protected:
  void onButton(int tag, engine::Node* sender) override;
  void onBackKey() override { goHome(); }

 private:
  void setUpLayoutButtons();
  void addProfileBadge(engine::Vec2 origin);
  void showProfileAnimal();
  void showPicker();
  void closePicker();
  void onPickerButton(int tag);

  /// Owned by this layer as a child; null only if it could not be made.
  engine::Button* musicButton_ = nullptr;
  /// The badge's animal; a child of the badge. Null with one profile.
  engine::Sprite* profileAnimal_ = nullptr;
  /// The picker while it shows (a child of this layer), else null.
  engine::Node* picker_ = nullptr;
  std::vector<std::string> picked_;
};
