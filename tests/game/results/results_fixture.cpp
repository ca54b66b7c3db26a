/*
 * Brings the result popup or the score report onto the running scene, lets time pass until it is
 * there, and hands back its layer, or null if another kind of layer is running. The remaining
 * helpers set the shared scores and read labels and host calls.
 */
#include "results_fixture.h"

#include "app/runner/node_query.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/atlas_label.h"
#include "game/core/game_data.h"
#include "game/results/game_chengji.h"
#include "game/results/game_over.h"

GameOver* ResultsTest::popUp(int trainingNumber, int score) {
  GameOver::PopGameOver(trainingNumber, score);
  step(1);
  return popup();
}

GameOver* ResultsTest::popup() const {
  return dynamic_cast<GameOver*>(app::firstLayer(scene()));
}

GameChengji* ResultsTest::openReport() {
  engine::RefPtr<engine::Scene> next = GameChengji::scene(0, 0);
  if (!next) return nullptr;
  // The new scene takes over with the next frame, so the report can be looked up only after one
  // has run.
  engine::Director::instance().replaceScene(next);
  frames(1);
  return report();
}

GameChengji* ResultsTest::report() const {
  return dynamic_cast<GameChengji*>(app::firstLayer(scene()));
}

void ResultsTest::setScores(const std::array<int, 4>& scores) {
  GameData::sharedGameData()->bscore = scores;
}

std::vector<int> ResultsTest::adCodes() const {
  std::vector<int> codes;
  for (const auto& args : hostCalls("info")) {
    // Calls without arguments carry no code and are skipped.
    if (args.is_array() && !args.empty()) codes.push_back(args[0]);
  }
  return codes;
}

std::string ResultsTest::textOf(int tag) const {
  auto* label = dynamic_cast<engine::AtlasLabel*>(find(tag));
  return label ? label->getString() : "<no number label with tag " + std::to_string(tag) + ">";
}
