#include "app/runner/autoplayer.h"

#include "app/runner/headless_game.h"
#include "app/runner/node_query.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/core/answer_probe.h"
#include "game/results/game_over.h"
#include "game/trainings/training_layer.h"

namespace app {

namespace {

// Mixed into the seed, so that the think times do not run in step with the
// right-or-wrong coin.
constexpr std::uint32_t kThinkSeedMix = 0x9e3779b9u;

}  // namespace

Autoplayer::Autoplayer(HeadlessGame& game, std::uint32_t seed)
    : game_(game), generator_(seed), thinkGenerator_(seed ^ kThinkSeedMix) {}

AnswerProbe* Autoplayer::runningTraining() {
  return dynamic_cast<AnswerProbe*>(firstLayer(runningScene()));
}

bool Autoplayer::draw(double probability) {
  // 32 random bits as a fraction in [0, 1).
  const double u = static_cast<double>(generator_()) / 4294967296.0;
  return u < probability;
}

int Autoplayer::drawThinkFrames() {
  constexpr std::uint32_t kChoices = kLongestThinkFrames - kShortestThinkFrames + 1;
  return kShortestThinkFrames + static_cast<int>(thinkGenerator_() % kChoices);
}

bool Autoplayer::doneThinking() const {
  const std::uint64_t now = engine::Director::instance().frameCount();
  // A game booted again counts its frames from 0: the old answer is long past.
  return now < lastAnswerFrame_ ||
         now - lastAnswerFrame_ >= static_cast<std::uint64_t>(thinkFrames_);
}

bool Autoplayer::tapStartButton() {
  // The start button every training shows before its first question.
  engine::Node* start = findTopmostVisible(runningScene(), TrainingLayer::kStartButtonTag);
  if (!start) return false;
  game_.tapAt(worldCentre(start));
  return true;
}

bool Autoplayer::answer(bool right, std::string* error) {
  const int maxFrames = HeadlessGame::framesFor(kAnswerTimeoutSeconds);
  for (int frame = 0;; ++frame) {
    AnswerProbe* training = runningTraining();
    // A scene asked for in this frame (a tap on a training's button) starts
    // with the next one: only then is "no training" final.
    if (!training && frame == 1) {
      if (error) *error = "no training is running";
      return false;
    }
    if (training && training->acceptsAnswer()) {
      game_.tapAt(training->answerPoint(right));
      return true;
    }
    if (frame == maxFrames || game_.hasEnded()) break;
    game_.stepFrame();
  }
  if (error) *error = "the training took no answer within 15 s";
  return false;
}

void Autoplayer::leaveResultPopup() {
  engine::Scene* scene = runningScene();
  if (popup_ && popup_.get() != scene) {
    popup_.reset();
    popupTaps_ = 0;
  }
  // Touches are dropped while the popup fades in.
  if (dynamic_cast<GameOver*>(firstLayer(scene)) == nullptr ||
      engine::Director::instance().isInTransition()) {
    return;
  }
  // A tap that opened a scene leaves the popup on the next frame; one that is
  // still here a frame later led nowhere.
  const int tags[] = {GameOver::kNextButtonTag, GameOver::kBadgeButtonTag};
  if (popupTaps_ >= 2) return;
  engine::Node* button = findTopmostVisible(scene, tags[popupTaps_]);
  popup_ = engine::RefPtr<engine::Scene>(scene);
  ++popupTaps_;
  if (button) game_.tapAt(worldCentre(button));
}

int Autoplayer::autoplay(double probability, double seconds, bool cycle) {
  const int frames = HeadlessGame::framesFor(seconds);
  int answers = 0;
  for (int frame = 0; frame < frames && !game_.hasEnded(); ++frame) {
    if (cycle) leaveResultPopup();
    if (AnswerProbe* training = runningTraining()) {
      if (!training->acceptsAnswer()) {
        tapStartButton();
      } else if (doneThinking()) {
        game_.tapAt(training->answerPoint(draw(probability)));
        ++answers;
        lastAnswerFrame_ = engine::Director::instance().frameCount();
        thinkFrames_ = drawThinkFrames();
      }
    }
    game_.stepFrame();
  }
  popup_.reset();
  popupTaps_ = 0;
  return answers;
}

}  // namespace app
