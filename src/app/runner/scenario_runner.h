// Carries out a parsed scenario against a started HeadlessGame.
#pragma once

#include <string>
#include <vector>

#include "app/runner/autoplayer.h"
#include "app/runner/scenario.h"

namespace app {

class HeadlessGame;

class ScenarioRunner {
 public:
  enum class Outcome {
    Finished,     // every command ran
    Quit,         // a `quit` command
    EngineEnded,  // the game ended the engine; later commands did not run
    Failed,       // a command could not be carried out (see error())
  };

  /// `game` is not owned and must outlive the runner. Screenshots are taken
  /// at `screenWidth` x `screenHeight` pixels.
  ScenarioRunner(HeadlessGame& game, int screenWidth, int screenHeight);

  Outcome run(const std::vector<Command>& commands);
  /// Runs one command; false (with error() set) when it failed.
  bool execute(const Command& command);

  /// "scenario line N: <problem>" after a failure.
  const std::string& error() const { return error_; }

 private:
  bool fail(const Command& command, const std::string& problem);
  /// The centre of the command's node; false (with the error set) when there
  /// is no such node or it has no point to touch.
  bool tagPoint(const Command& command, engine::Vec2* point);
  bool tapTag(const Command& command);
  bool pressTag(const Command& command);
  bool screenshot(const Command& command);

  HeadlessGame& game_;
  Autoplayer autoplayer_;
  int screenWidth_;
  int screenHeight_;
  std::string error_;
};

}  // namespace app
