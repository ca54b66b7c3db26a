/*
 * Feeds hand-made SDL events to the desktop input and compares the calls that reach the game with
 * an expected list. A point takes two steps on its way: from window units or finger fractions to
 * output pixels, then through the fixture's conversion to design units. Mouse and fingers end up
 * as numbered touches, keys as back key, focus, press or full screen calls. No window or SDL_Init
 * is needed, because the events are plain structs passed straight to the handler.
 */
#include "app/desktop/desktop_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_listener_keyboard.h"

namespace app {
namespace {

// Writes down what reaches the game, one line per call.
class RecordingTarget : public InputTarget {
 public:
  void touchBegan(int id, engine::Vec2 p) override { add("began", id, p); }
  void touchMoved(int id, engine::Vec2 p) override { add("moved", id, p); }
  void touchEnded(int id, engine::Vec2 p) override { add("ended", id, p); }
  void touchCancelled(int id, engine::Vec2 p) override { add("cancelled", id, p); }
  void key(int code, bool pressed) override {
    calls.push_back(std::string(pressed ? "press " : "release ") + std::to_string(code));
  }
  void toggleFullscreen() override { calls.push_back("fullscreen"); }
  void focusKey(engine::FocusKey key) override {
    calls.push_back("focus " + std::to_string(static_cast<int>(key)));
  }
  void focusPress(bool down) override { calls.push_back(down ? "press down" : "press up"); }
  // Recorded with id 0 like the mouse's touch, but under its own word, so a test can tell a move
  // without a button from a drag.
  bool hover(engine::Vec2 p) override {
    add("hover", 0, p);
    return false;
  }

  std::vector<std::string> calls;

 private:
  // The casts cut off fractions, so a difference of less than one design unit can go unseen.
  void add(const char* what, int id, engine::Vec2 p) {
    calls.push_back(std::string(what) + " " + std::to_string(id) + " " +
                    std::to_string(static_cast<int>(p.x)) + "," +
                    std::to_string(static_cast<int>(p.y)));
  }
};

// The event starts out zeroed, so fields not set here hold no leftovers. A which of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A repeat other than 0 marks the further key-down events that come while a key is held.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Output pixels to "design" points: halves them and flips y on a 720 pixel
// high output, like a view showing 540 units on 1080 pixels would scale.
class DesktopInputTest : public ::testing::Test {
 protected:
  // Window and output have the same size here, so mouse points are already pixels. The pixel (100,
  // 700) becomes (100 / 2, (720 - 700) / 2), which is (50, 10).
  DesktopInputTest()
      : input_(target_, [](engine::Vec2 p) { return engine::Vec2(p.x / 2, (720 - p.y) / 2); }) {
    input_.setWindowSize(engine::Size(1280, 720), engine::Size(1280, 720));
  }
  void feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) input_.handle(e);
  }

  // Declared before input_, which is constructed with it: members are built in the order they are
  // declared.
  RecordingTarget target_;
  DesktopInput input_;
};

// The same kind of motion event is a hover while the button is up and a move of touch 0 while it
// is down. (10, 10) comes out as 5,355 and the release at (300, 500) as 150,110.
TEST_F(DesktopInputTest, TheLeftMouseButtonIsTouchZeroInDesignUnits) {
  feed({mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 700), mouseMotion(200, 600),
        mouseButton(SDL_MOUSEBUTTONUP, 300, 500), mouseMotion(10, 10)});
  EXPECT_EQ(target_.calls,
            (std::vector<std::string>{"hover 0 5,355", "began 0 50,10", "moved 0 100,60",
                                      "ended 0 150,110", "hover 0 5,355"}));
  EXPECT_EQ(input_.touchesInProgress(), 0);
}

// The output has twice the window's pixels each way, so the window point (50, 350) is first
// doubled to (100, 700) and then converted to 50,10.
TEST_F(DesktopInputTest, ScalesMousePointsToPixelsOnHighDensityScreens) {
  input_.setWindowSize(engine::Size(640, 360), engine::Size(1280, 720));
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, 50, 350)});
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"began 0 50,10"}));
}

// The last event is a real left button going up with no press before it. It must not end a touch
// that never began.
TEST_F(DesktopInputTest, IgnoresOtherButtonsAndMouseEventsMadeUpFromFingers) {
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseMotion(5, 5, SDL_TOUCH_MOUSEID),
        mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseButton(SDL_MOUSEBUTTONUP, 1, 1)});
  EXPECT_TRUE(target_.calls.empty());
}

// Touch 0 belongs to the mouse, so SDL's finger ids 77 and 91 become 1 and 2 in the order they
// come down. Finger 91 at (0.25, 1.0) is pixel (320, 720), hence 160,0. The last motion of 77
// comes after it was lifted and gives no call.
TEST_F(DesktopInputTest, GivesEachFingerItsOwnTouch) {
  feed({finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 91, 0.25f, 1.0f),
        finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f), finger(SDL_FINGERUP, 91, 0.25f, 1.0f),
        finger(SDL_FINGERUP, 77, 1.0f, 0.0f), finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f)});
  EXPECT_EQ(target_.calls,
            (std::vector<std::string>{"began 1 320,180", "began 2 160,0", "moved 1 480,180",
                                      "ended 2 160,0", "ended 1 640,360"}));
}

// Six events give four calls: the repeated Escape adds no second press, and Q means nothing to the
// game.
TEST_F(DesktopInputTest, EscapeAndThePlatformBackButtonAreTheBackKey) {
  feed({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
        keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1),
        keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK),
        keyEvent(SDL_KEYUP, SDL_SCANCODE_AC_BACK), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q)});
  const std::string press = "press " + std::to_string(engine::kKeyBack);
  const std::string release = "release " + std::to_string(engine::kKeyBack);
  EXPECT_EQ(target_.calls, (std::vector<std::string>{press, release, press, release}));
}

TEST_F(DesktopInputTest, TheFocusKeysMoveAndUseTheRingOncePerPress) {
  using engine::FocusKey;
  // One row for each key: its scancode, the modifier held and the focus key expected. Tab appears
  // twice because Shift turns Next into Previous.
  const struct {
    SDL_Scancode code;
    Uint16 mod;
    FocusKey key;
  } cases[] = {
      {SDL_SCANCODE_LEFT, KMOD_NONE, FocusKey::Left},
      {SDL_SCANCODE_RIGHT, KMOD_NONE, FocusKey::Right},
      {SDL_SCANCODE_UP, KMOD_NONE, FocusKey::Up},
      {SDL_SCANCODE_DOWN, KMOD_NONE, FocusKey::Down},
      {SDL_SCANCODE_TAB, KMOD_NONE, FocusKey::Next},
      {SDL_SCANCODE_TAB, KMOD_LSHIFT, FocusKey::Previous},
      {SDL_SCANCODE_1, KMOD_NONE, FocusKey::Choice1},
      {SDL_SCANCODE_5, KMOD_NONE, FocusKey::Choice5},
      {SDL_SCANCODE_KP_3, KMOD_NONE, FocusKey::Choice3},
      {SDL_SCANCODE_M, KMOD_NONE, FocusKey::Music},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.code));
    // Each row sends a key-down, a repeat and a key-up but expects one entry, so the list must
    // start empty for every row.
    target_.calls.clear();
    feed({keyEvent(SDL_KEYDOWN, c.code, c.mod), keyEvent(SDL_KEYDOWN, c.code, c.mod, 1),
          keyEvent(SDL_KEYUP, c.code, c.mod)});
    EXPECT_EQ(target_.calls,
              std::vector<std::string>{"focus " + std::to_string(static_cast<int>(c.key))});
  }
  // Enter, Space and the keypad's Enter hold the press for as long as they
  // are down.
  for (const SDL_Scancode code : {SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE, SDL_SCANCODE_KP_ENTER}) {
    target_.calls.clear();
    // Unlike the keys above, these report the key-up as well. The repeat in between must not start
    // a second press.
    feed({keyEvent(SDL_KEYDOWN, code), keyEvent(SDL_KEYDOWN, code, KMOD_NONE, 1),
          keyEvent(SDL_KEYUP, code)});
    EXPECT_EQ(target_.calls, (std::vector<std::string>{"press down", "press up"}));
  }
  // Ctrl+M and the keys past 5 are nothing of the ring's.
  target_.calls.clear();
  // M without Ctrl is the Music key in the table, so this shows that the modifier is looked at and
  // not just the scancode.
  feed({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_M, KMOD_LCTRL), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_6)});
  EXPECT_TRUE(target_.calls.empty());
}

// Three of the six events count: the first F11 press and F with the left or the right Ctrl. The
// repeat, the release and F alone add nothing.
TEST_F(DesktopInputTest, F11AndCtrlFToggleFullScreenOncePerPress) {
  feed({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, 0, 1),
        keyEvent(SDL_KEYUP, SDL_SCANCODE_F11), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F),
        keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F, KMOD_LCTRL),
        keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F, KMOD_RCTRL)});
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"fullscreen", "fullscreen", "fullscreen"}));
}

// Each cancel carries its touch's last known point, here where it began. The releases fed
// afterwards find no touch in progress, so the game doesn't get an ended for a touch it was told
// is cancelled.
TEST_F(DesktopInputTest, CancelsEveryTouchInProgress) {
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 700), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
  EXPECT_EQ(input_.touchesInProgress(), 2);
  input_.cancelAll();
  feed({mouseButton(SDL_MOUSEBUTTONUP, 100, 700), finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"began 0 50,10", "began 1 320,180",
                                                     "cancelled 0 50,10", "cancelled 1 320,180"}));
  EXPECT_EQ(input_.touchesInProgress(), 0);
}

// The return value tells the caller whether the event was used. Quitting is left for someone else
// to handle.
TEST_F(DesktopInputTest, LeavesOtherEventsAlone) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(input_.handle(quit));
}

}  // namespace
}  // namespace app
