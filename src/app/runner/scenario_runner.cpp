/*
 * Plays a parsed scenario on the game, command by command, until one fails, a quit is met or the
 * game has ended. run() walks the list and hands each command to execute(), which switches on its
 * kind and passes the work to the game or to a helper. Commands that name a tag go through
 * tagPoint(), which turns the tag into a point, so that they touch the game as the commands with
 * coordinates do. Failures meet in fail(), which keeps the message for error().
 */
#include "app/runner/scenario_runner.h"

#include <cmath>

#include "app/runner/headless_game.h"
#include "app/runner/node_dump.h"
#include "app/runner/node_query.h"
#include "app/runner/screenshot_file.h"
#include "app/runner/store_dump.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace app {

ScenarioRunner::ScenarioRunner(HeadlessGame& game, int screenWidth, int screenHeight)
    : game_(game), autoplayer_(game), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

// The end of the game is tested before each command and again after the last, because a command
// may bring it about: if the last one does, the result is EngineEnded, not Finished. That test
// precedes the one for quit, so a quit after such an end also gives EngineEnded.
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

// The command must carry a tag, since the optional is read unchecked.
bool ScenarioRunner::tagPoint(const Command& command, engine::Vec2* point) {
  const std::string tag = std::to_string(*command.tag);
  engine::Node* node = findTopmostVisible(game_.scene(), *command.tag);
  if (!node) return fail(command, "no visible node with tag " + tag);
  // A touch there would reach whatever lies under the node, or nothing:
  // a silent miss that the scenario would take for a tap on the node.
  const engine::Size size = node->getContentSize();
  // A negated `> 0` test also refuses a NaN width or height, which `width <= 0` would let through.
  if (!(size.width > 0 && size.height > 0)) {
    return fail(command, "the node with tag " + tag + " has no size, so no point to touch");
  }
  *point = worldCentre(node);
  if (!std::isfinite(point->x) || !std::isfinite(point->y)) {
    return fail(command, "the node with tag " + tag + " is at a point that is not finite");
  }
  return true;
}

bool ScenarioRunner::tapTag(const Command& command) {
  engine::Vec2 point;
  if (!tagPoint(command, &point)) return false;
  game_.tapAt(point);
  return true;
}

bool ScenarioRunner::pressTag(const Command& command) {
  engine::Vec2 point;
  if (!tagPoint(command, &point)) return false;
  if (!game_.pressAt(point)) return fail(command, "a touch is already down");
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
    case CommandKind::Key:
    case CommandKind::Pad:
      if (command.focusKey) {
        game_.focusKey(*command.focusKey);
      } else {
        game_.keyBack();
      }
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
      // `||` runs answer() first, so the problem is filled in by the time fail() reads it.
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
      // run() returns on a quit before it gets here, so this case serves direct callers of
      // execute().
      game_.end();
      return true;
  }
  // Reached only by a kind outside the enum. With no default label, compilers can warn when a new
  // kind lacks its case.
  return fail(command, "unknown command");
}

}  // namespace app
