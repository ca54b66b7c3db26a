/*
 * Opens a counting training in the harness, steps it to a wanted moment and reads back what it
 * shows and reports. Both ways of opening replace the running scene and step one frame before the
 * layer is looked up. Waiting is done by stepping frames against the harness clock or the wall
 * clock, and the layer is looked up anew on each pass, so a change of scene in between is noticed.
 */
#include "counting_fixture.h"

#include <cmath>

#include "app/runner/node_query.h"
#include "engine/base/clock.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "game/core/game_random.h"
#include "game/screens.h"

GameCount* CountingTest::open() {
  engine::RefPtr<engine::Scene> scene = createScreen(trainingScreen(kTrainingNumber));
  if (!scene) return nullptr;
  engine::Director::instance().replaceScene(scene);
  frames(1);
  return counting();
}

ProbedGameCount* CountingTest::openProbed() {
  // Seeding has to come before the layer is created, or draws made while it initialises would miss
  // the seed.
  seedRandomFromWallClock();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<ProbedGameCount> layer = engine::createInitialized<ProbedGameCount>();
  if (!layer) return nullptr;
  scene->addChild(layer);
  engine::Director::instance().replaceScene(scene);
  frames(1);
  return dynamic_cast<ProbedGameCount*>(counting());
}

GameCount* CountingTest::counting() const {
  return dynamic_cast<GameCount*>(app::firstLayer(scene()));
}

bool CountingTest::stepUntilAnswerable(double limit) {
  const double until = now() + limit;
  while (now() < until) {
    // Asked before a frame is stepped, so no time passes when an answer is already possible; a
    // missing layer counts as not ready.
    if (counting() != nullptr && counting()->acceptsAnswer()) return true;
    frames(1);
  }
  return false;
}

void CountingTest::stepToNextWholeSecond() {
  const std::int64_t second = engine::wallClockSeconds();
  while (engine::wallClockSeconds() == second) frames(1);
}

bool CountingTest::tapAnswer(int number) {
  return tap(GameCount::kAnswerButtonTag0 + number);
}

std::string CountingTest::scoreText() const {
  auto* label = dynamic_cast<engine::AtlasLabel*>(find(9));
  return label ? label->getString() : "<no score label>";
}

std::string CountingTest::timeText() const {
  auto* label = dynamic_cast<engine::AtlasLabel*>(find(7));
  return label ? label->getString() : "<no time label>";
}

std::vector<int> CountingTest::adCodes() const {
  std::vector<int> codes;
  for (const auto& event : traceOf("host")) {
    if (event.value("method", "") != "info") continue;
    const auto args = event.find("args");
    // Calls without a filled argument list are left out, since there is no first argument to read.
    if (args != event.end() && args->is_array() && !args->empty()) codes.push_back((*args)[0]);
  }
  return codes;
}

int CountingTest::countLoggedPopups() const {
  int count = 0;
  for (const auto& line : logLines()) count += line.rfind("GameOver::PopGameOver", 0) == 0;
  return count;
}
