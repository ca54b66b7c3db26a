#include "game/results/game_over.h"

#include "engine/base/log.h"

void GameOver::PopGameOver(int trainingNumber, int score) {
  engine::log("GameOver::PopGameOver %i %i", trainingNumber, score);
}
