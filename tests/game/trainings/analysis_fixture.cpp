/*
 * Puts an analysis training on the running scene and reads it back from there. One path builds it
 * through createScreen, the other builds a probed layer by hand after seeding the generator; both
 * replace the scene and step one frame before looking the layer up. The tap and label helpers then
 * act on the scene running at the time of the call, finding nodes by tag.
 */
#include "analysis_fixture.h"

#include <cstdlib>
#include <memory>

#include "app/runner/node_query.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/widget_finder.h"
#include "game/screens.h"

GameFenxi* AnalysisTest::open() {
  engine::RefPtr<engine::Scene> scene = createScreen(trainingScreen(kTrainingNumber));
  if (!scene) return nullptr;
  engine::Director::instance().replaceScene(scene);
  frames(1);
  return analysis();
}

ProbedGameFenxi* AnalysisTest::openProbed(long seed) {
  srand48(seed);
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<ProbedGameFenxi> layer = engine::createInitialized<ProbedGameFenxi>();
  if (!layer) return nullptr;
  scene->addChild(layer);
  engine::Director::instance().replaceScene(scene);
  frames(1);
  return dynamic_cast<ProbedGameFenxi*>(analysis());
}

GameFenxi* AnalysisTest::analysis() const {
  return dynamic_cast<GameFenxi*>(app::firstLayer(scene()));
}

void AnalysisTest::tapChoice(int c) {
  // Choice tags run upward from kChoiceTag0, so choice 2 is found at kChoiceTag0 + 2.
  tapAt(app::worldCentre(engine::findByTag(analysis(), GameFenxi::kChoiceTag0 + c)));
}

void AnalysisTest::listenUnderTheLayer() {
  engine::RefPtr<engine::Node> under = engine::Node::create();
  // The order of -1 puts the node behind the training layer, and scene graph priority lets that
  // place decide when its listener is asked.
  scene()->addChild(under, -1);
  engine::RefPtr<engine::EventListenerTouchOneByOne> listener =
      engine::EventListenerTouchOneByOne::create();
  // The counter is shared, so the listener may outlive the test's fixture.
  std::shared_ptr<int> touches = underTouches_;
  listener->onTouchBegan = [touches](const engine::Touch&) {
    ++*touches;
    return true;
  };
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
      listener, under.get());
}

std::string AnalysisTest::scoreText() const {
  auto* label = dynamic_cast<engine::AtlasLabel*>(find(9));
  return label ? label->getString() : "<no score label>";
}

std::string AnalysisTest::timeText() const {
  auto* label = dynamic_cast<engine::AtlasLabel*>(find(7));
  return label ? label->getString() : "<no time label>";
}

int AnalysisTest::countLoggedPopups() const {
  int count = 0;
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test that adds 1 or 0.
  for (const auto& line : logLines()) count += line.rfind("GameOver::PopGameOver", 0) == 0;
  return count;
}
