#include "app/runner/scenario_runner.h"

#include "app/runner/headless_game.h"
#include "app/runner/node_dump.h"
#include "app/runner/node_query.h"
#include "app/runner/screenshot_file.h"
#include "app/runner/store_dump.h"
#include "engine/scene/scene.h"

namespace app {

ScenarioRunner::ScenarioRunner(HeadlessGame& game, int screenWidth, int screenHeight)
    : game_(game), autoplayer_(game), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

ScenarioRunner::Outcome ScenarioRunner::run(const std::vector<Command>& commands) {
  for (const Command& command : commands) {
    if (game_.hasEnded()) return Outcome::EngineEnded;
    if (command.kind == CommandKind::Quit) return Outcome::Quit;
    if (!execute(command)) return Outcome::Failed;
  }
  return game_.hasEnded() ? Outcome::EngineEnded : Outcome::Finished;
}

bool ScenarioRunner::fail(const Command& command, const std::string& problem) {
  error_ = "scenario line " + std::to_string(command.line) + ": " + problem;
  return false;
}

bool ScenarioRunner::tapTag(const Command& command) {
  engine::Node* node = findTopmostVisible(game_.scene(), *command.tag);
  if (!node) return fail(command, "no visible node with tag " + std::to_string(*command.tag));
  game_.tapAt(worldCentre(node));
  return true;
}

bool ScenarioRunner::pressTag(const Command& command) {
  engine::Node* node = findTopmostVisible(game_.scene(), *command.tag);
  if (!node) return fail(command, "no visible node with tag " + std::to_string(*command.tag));
  if (!game_.pressAt(worldCentre(node))) return fail(command, "a touch is already down");
  return true;
}

bool ScenarioRunner::screenshot(const Command& command) {
  std::string problem;
  if (!saveScreenshotFile(command.file, screenWidth_, screenHeight_, &problem)) {
    return fail(command, problem);
  }
  return true;
}

bool ScenarioRunner::execute(const Command& command) {
  switch (command.kind) {
    case CommandKind::Wait:
      game_.stepSeconds(command.seconds);
      return true;
    case CommandKind::Frames:
      game_.stepFrames(command.count);
      return true;
    case CommandKind::Tap:
      return tapTag(command);
    case CommandKind::TapAt:
      game_.tapAt(command.point);
      return true;
    case CommandKind::Press:
      return pressTag(command);
    case CommandKind::PressAt:
      return game_.pressAt(command.point) || fail(command, "a touch is already down");
    case CommandKind::MoveTo:
      return game_.moveTo(command.point) || fail(command, "no touch is down");
    case CommandKind::Release:
      return game_.release() || fail(command, "no touch is down");
    case CommandKind::KeyBack:
      game_.keyBack();
      return true;
    case CommandKind::Background:
      game_.enterBackground();
      return true;
    case CommandKind::Foreground:
      game_.enterForeground();
      return true;
    case CommandKind::ControlSound:
      game_.controlSound(command.count);
      return true;
    case CommandKind::Answer: {
      std::string problem;
      return autoplayer_.answer(command.right, &problem) || fail(command, problem);
    }
    case CommandKind::Autoplay:
      autoplayer_.autoplay(command.probability, command.seconds, command.cycle);
      return true;
    case CommandKind::Dump:
      if (!game_.scene()) return fail(command, "no scene is running");
      if (command.tag) {
        dumpTag(game_.scene(), *command.tag);
      } else {
        dumpTree(game_.scene());
      }
      return true;
    case CommandKind::Store:
      traceStoreDump();
      return true;
    case CommandKind::Screenshot:
      return screenshot(command);
    case CommandKind::Quit:
      game_.end();
      return true;
  }
  return fail(command, "unknown command");
}

}  // namespace app
