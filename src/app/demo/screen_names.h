// What a person calls each screen of the game, for the demo's summary and
// its screenshot files: "the training select screen", not "LevelLayer".
// A screen the table does not know yet is named by its class.
#pragma once

#include <string>

namespace app {

struct ScreenName {
  /// "the training select screen"
  std::string seen;
  /// "training-select": part of a file name
  std::string file;
};

/// The name of the screen whose first layer has `typeName`.
ScreenName screenName(const std::string& typeName);

/// "counting training" for a training number; "training N" when unknown.
std::string trainingName(int trainingNumber);

}  // namespace app
