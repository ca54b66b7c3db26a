// What the popup and report tests share: the game booted on its home menu,
// the menu tests' readings of the trace, and short ways onto both screens.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "menu_fixture.h"

class GameChengji;
class GameOver;

class ResultsTest : public MenuTest {
 protected:
  /// The more-games button shares tag 104 with the popup's back button and
  /// would stand above it; these tests look at the popup's own buttons, so
  /// the host names a first day that never comes.
  void configure(app::BootOptions& options) override {
    MenuTest::configure(options);
    options.host.setAnswer("getOpenday", 99991231);
  }

  /// Asks for the popup as a training whose time is up does, and lets its
  /// transition end. The running popup, or null.
  GameOver* popUp(int trainingNumber, int score);
  /// The running screen as a popup, or null.
  GameOver* popup() const;
  /// Opens a report over the running scene (no transition); or null.
  GameChengji* openReport();
  /// The running screen as a report, or null.
  GameChengji* report() const;

  /// Puts the four scores into the game state, as a round of each would.
  static void setScores(const std::array<int, 4>& scores);
  /// The advertising codes passed to the host so far.
  std::vector<int> adCodes() const;
  /// The text of the topmost visible number label with `tag`.
  std::string textOf(int tag) const;
};
