// What the menu tests share: the game booted on its home menu, with short
// readings of the trace (audio calls, store writes, scene changes, host
// calls) and the way to the training select screen.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game_harness.h"

class LevelLayer;

/// Where a button that a menu makes in code stands, and how it looks.
struct CodeMadeButton {
  int tag;
  engine::Vec2 position;
  float scale;
  const char* picture;
};

class MenuTest : public GameHarness {
 protected:
  /// Each audio call as "op" or "op path" ("playMusic snd/bg.mp3").
  std::vector<std::string> audioCalls() const;
  /// Every value written under `key`, in order, as the trace shows it.
  std::vector<nlohmann::json> storeWrites(const std::string& key) const;
  /// The "scene" events so far.
  std::vector<nlohmann::json> sceneChanges() const { return traceOf("scene"); }
  /// The arguments of every call of the host method `name` that was found.
  std::vector<nlohmann::json> hostCalls(const std::string& name) const;
  /// Whether the host method `name` was looked up and not found.
  bool hostMissed(const std::string& name) const;

  /// The picture that the topmost visible node with `tag` shows.
  std::string pictureOf(int tag) const;
  /// The class names of the actions running on the topmost node with `tag`.
  std::vector<std::string> actionsOf(int tag) const;

  /// A touch that begins on the node with `tag` and is released far from it.
  bool slideOff(int tag);

  /// Checks that each button stands where it should, at its scale, with its
  /// picture, at z-order 110 on the screen's layer.
  void expectCodeMadeButtons(std::initializer_list<CodeMadeButton> buttons) const;

  /// Taps the select button and waits for the transition to end; the new
  /// screen, or null when it did not come.
  LevelLayer* openTrainingSelect();
  /// The running screen as a training select screen, or null.
  LevelLayer* trainingSelect() const;

  /// Switches the music off with the home menu's button and starts the app
  /// again, as a player who left it off would. The trace then holds only
  /// what the new start did.
  void restartWithMusicOff();
};

/// Screen sizes in pixels, the visible width they give, how far a layout
/// drawn 960 wide moves to stand centred, and where the music button stands.
struct ScreenCase {
  const char* name;
  int width;
  int height;
  float visibleWidth;
  float layoutShift;
  float musicButtonX;
};

inline constexpr ScreenCase kScreenCases[] = {
    {"SixteenByNine", 1920, 1080, 960, 0, 920},
    {"FourByThree", 1024, 768, 720, -120, 680},
    {"EighteenByNine", 2160, 1080, 1080, 60, 1040},
};

/// A menu test on each screen of kScreenCases.
class MenuOnScreenTest : public MenuTest, public testing::WithParamInterface<ScreenCase> {
 protected:
  void configure(app::BootOptions& options) override {
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
  }
};

std::string screenCaseName(const testing::TestParamInfo<ScreenCase>& info);

/// "Tag249" for a case that is a button's tag.
std::string tagCaseName(const testing::TestParamInfo<int>& info);
