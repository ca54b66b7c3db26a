#include "memory_fixture.h"

#include "app/runner/node_query.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/atlas_label.h"
#include "game/core/game_random.h"
#include "game/screens.h"

GameJiyi* MemoryTest::open() {
  engine::RefPtr<engine::Scene> scene = createScreen(trainingScreen(kTrainingNumber));
  if (!scene) return nullptr;
  engine::Director::instance().replaceScene(scene);
  frames(1);
  return memory();
}

ProbedGameJiyi* MemoryTest::openProbed() {
  // Seeded before the layer is created, so that draws made while it is built already follow the
  // seed.
  seedRandomFromWallClock();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<ProbedGameJiyi> layer = engine::createInitialized<ProbedGameJiyi>();
  if (!layer) return nullptr;
  scene->addChild(layer);
  engine::Director::instance().replaceScene(scene);
  frames(1);
  return dynamic_cast<ProbedGameJiyi*>(memory());
}

GameJiyi* MemoryTest::memory() const {
  return dynamic_cast<GameJiyi*>(app::firstLayer(scene()));
}

// A frame is stepped before each check, so even a question that is already open costs one frame. A
// scene without the training counts as not open.
bool MemoryTest::stepUntilOpen(double limit) {
  const double until = now() + limit;
  while (now() < until) {
    frames(1);
    if (memory() != nullptr && !memory()->isAnswerLocked()) return true;
  }
  return false;
}

bool MemoryTest::dealAt(ProbedGameJiyi* training, int rightCount) {
  // Set before initAnswer, which deals by this count.
  training->setRightCount(rightCount);
  training->initAnswer();
  return stepUntilOpen();
}

void MemoryTest::tapChoice(int choice) {
  tapAt(choiceCentre(choice));
}

bool MemoryTest::touchBegins(engine::Vec2 point) {
  engine::Touch touch;
  touch.location = touch.previousLocation = touch.startLocation = point;
  return memory()->onTouchBegan(touch);
}

engine::Vec2 MemoryTest::choiceCentre(int choice) const {
  engine::Node* card = find(GameJiyi::kChoiceTag0 + choice);
  // find passes over hidden cards, so a choice not on view gives a point far off every card and a
  // tap there hits none.
  if (card == nullptr || card->getChildrenCount() == 0) return {-1000, -1000};
  return app::worldCentre(card->getChildren()[0].get());
}

std::set<int> MemoryTest::cageAnimals() const {
  std::set<int> animals;
  for (int i = 0; i < memory()->getCageCount(); ++i) animals.insert(memory()->cageAnimal(i));
  return animals;
}

std::string MemoryTest::scoreText() const {
  auto* label = dynamic_cast<engine::AtlasLabel*>(find(9));
  return label ? label->getString() : "<no score label>";
}

std::string MemoryTest::timeText() const {
  auto* label = dynamic_cast<engine::AtlasLabel*>(find(7));
  return label ? label->getString() : "<no time label>";
}

engine::Vec2 MemoryTest::handPosition() const {
  const std::vector<engine::Node*> hands = findAll(GameJiyi::kHandTag);
  return hands.empty() ? engine::Vec2(-1000, -1000) : hands.front()->getPosition();
}

int MemoryTest::countLoggedPopups() const {
  int count = 0;
  // rfind from position 0 matches only at the start of a line, and each match adds 1.
  for (const auto& line : logLines()) count += line.rfind("GameOver::PopGameOver", 0) == 0;
  return count;
}
