// Gamepads, plugged in and out while the game runs, through SDL's virtual
// game controller: what reaches the game for each button and stick move.
#include "app/desktop/desktop_gamepads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/event_listener_keyboard.h"

namespace app {
namespace {

// Keeps the calls in one flat list, so a test checks their order as well as their content. The
// four touch calls share the entry "touch": the tests here expect none, so a single one makes the
// comparison fail. hover and toggleFullscreen leave no entry, so a call to either would go
// unnoticed.
class PadRecorder : public InputTarget {
 public:
  void touchBegan(int, engine::Vec2) override { calls.push_back("touch"); }
  void touchMoved(int, engine::Vec2) override { calls.push_back("touch"); }
  void touchEnded(int, engine::Vec2) override { calls.push_back("touch"); }
  void touchCancelled(int, engine::Vec2) override { calls.push_back("touch"); }
  void key(int code, bool pressed) override {
    calls.push_back(std::string(pressed ? "press " : "release ") + std::to_string(code));
  }
  void focusKey(engine::FocusKey key) override {
    calls.push_back("focus " + std::to_string(static_cast<int>(key)));
  }
  void focusPress(bool down) override { calls.push_back(down ? "press down" : "press up"); }
  bool hover(engine::Vec2) override { return false; }
  void toggleFullscreen() override {}

  std::vector<std::string> calls;
};

// Must build the same text as PadRecorder::focusKey, since the tests compare the two as strings.
std::string focus(engine::FocusKey key) {
  return "focus " + std::to_string(static_cast<int>(key));
}

class DesktopGamepadsTest : public ::testing::Test {
 protected:
  // SDL has to be running before the pads object is made. A failed ASSERT here leaves pads_ null,
  // which the reset in TearDown tolerates.
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    pads_ = std::make_unique<DesktopGamepads>(target_);
  }
  // The pads object goes before SDL_Quit, so that whatever it does to its controllers happens
  // while SDL still runs.
  void TearDown() override {
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    pads_.reset();
    SDL_Quit();
  }

  // Plugs in a virtual pad and hands the game its added event.
  void plugIn() {
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(pads_->padCount(), 1);
    // SDL finds a joystick by instance id only once it has been opened, so a non-null result also
    // shows that handling the added event opened the pad. The pointer is borrowed: the fixture
    // doesn't close it.
    joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    ASSERT_NE(joystick_, nullptr);
  }
  // The setters for virtual pads only store a state. The update turns it into events, which the
  // loop then hands over until the queue is empty.
  void pump() {
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads_->handle(event);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    pump();
  }
  // Each half pumps on its own. Without an update in between, the press would be overwritten by
  // the release and no event would come of it.
  void tap(SDL_GameControllerButton b) {
    button(b, true);
    button(b, false);
  }
  void stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    pump();
  }

  PadRecorder target_;
  std::unique_ptr<DesktopGamepads> pads_;
  // A device index, or -1 while nothing is plugged in, which tells TearDown that there is nothing
  // to detach.
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(DesktopGamepadsTest, ButtonsMoveAndUseTheRingAndBIsTheBackKey) {
  plugIn();
  tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  tap(SDL_CONTROLLER_BUTTON_A);
  tap(SDL_CONTROLLER_BUTTON_START);
  tap(SDL_CONTROLLER_BUTTON_B);
  tap(SDL_CONTROLLER_BUTTON_X);  // nothing of ours
  using engine::FocusKey;
  const std::string back = std::to_string(engine::kKeyBack);
  EXPECT_EQ(target_.calls, (std::vector<std::string>{
                               focus(FocusKey::Left), focus(FocusKey::Right), focus(FocusKey::Up),
                               focus(FocusKey::Down), "press down", "press up",
                               focus(FocusKey::Start), "press " + back, "release " + back}));
}

// Eleven stick positions give four moves. The first 20000 reports Right, and 32767, 12000 and
// 20000 add nothing because the stick has not been back to rest. After the 0, the -20000 counts as
// a new push and reports Left.
TEST_F(DesktopGamepadsTest, TheStickMovesTheRingOncePerPushPastTheMiddle) {
  plugIn();
  stick(SDL_CONTROLLER_AXIS_LEFTX, 20000);
  stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);  // still pushed
  stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // between rest and push: still pushed
  stick(SDL_CONTROLLER_AXIS_LEFTX, 20000);
  stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  stick(SDL_CONTROLLER_AXIS_LEFTX, -20000);
  stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  stick(SDL_CONTROLLER_AXIS_LEFTY, 20000);  // SDL's y grows downwards
  stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  stick(SDL_CONTROLLER_AXIS_LEFTY, -20000);
  stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000);  // the right stick is not ours
  using engine::FocusKey;
  EXPECT_EQ(target_.calls, (std::vector<std::string>{focus(FocusKey::Right), focus(FocusKey::Left),
                                                     focus(FocusKey::Down), focus(FocusKey::Up)}));
}

TEST_F(DesktopGamepadsTest, APadUnpluggedIsClosedAndOnePluggedInAgainWorks) {
  plugIn();
  SDL_JoystickDetachVirtual(device_);
  // Forgets the index at once, so TearDown doesn't detach it a second time if plugging in again
  // fails.
  device_ = -1;
  pump();
  EXPECT_EQ(pads_->padCount(), 0);
  plugIn();
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"press down", "press up"}));
}

}  // namespace
}  // namespace app
