// Plays the running training through its AnswerProbe: waits until it takes
// an answer, then taps a right or a wrong choice through the real input
// path, as a player would. Its coin for right-or-wrong and its think time
// between answers come from seeded generators of its own, so the game's
// random draws (lrand48) are left alone and a run with the same seed is the
// same run.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

class AnswerProbe;

namespace app {

class HeadlessGame;

class Autoplayer {
 public:
  static constexpr std::uint32_t kDefaultSeed = 20261224;
  /// How long `answer` waits for the training to take an answer.
  static constexpr double kAnswerTimeoutSeconds = 15.0;
  /// After each of its answers autoplay thinks this many frames, drawn
  /// evenly from the range, before it answers again: never more than one
  /// answer every 0.5 s, however fast a training takes them.
  static constexpr int kShortestThinkFrames = 30;
  static constexpr int kLongestThinkFrames = 60;

  /// `game` is not owned and must outlive the autoplayer.
  explicit Autoplayer(HeadlessGame& game, std::uint32_t seed = kDefaultSeed);

  /// Steps frames (up to kAnswerTimeoutSeconds) until the training accepts
  /// an answer, then taps a right or a wrong one. False with `error` set when
  /// no training runs or none accepted in time.
  bool answer(bool right, std::string* error);

  /// For `seconds` of virtual time: starts the training when its start button
  /// shows and answers every question, right with `probability`, each no
  /// sooner than its think time after the one before (also across calls).
  /// Returns the number of answers given. Time passes as usual without a
  /// training. With `cycle` it also goes on from every result popup that
  /// shows: it taps the next-training button, and when that leaves the popup
  /// where it is (the next training is not built), the badge, which replays
  /// the training.
  int autoplay(double probability, double seconds, bool cycle = false);

  /// The training of the running scene (its first layer), or nullptr.
  static AnswerProbe* runningTraining();

 private:
  /// True with `probability`, from the autoplayer's own generator (the same
  /// on every standard library, unlike std::bernoulli_distribution).
  bool draw(double probability);
  /// Taps the start button when the running training shows it.
  bool tapStartButton();
  /// Frames to wait after an answer, from the think generator.
  int drawThinkFrames();
  /// Whether the think time since autoplay's last answer has passed.
  bool doneThinking() const;
  /// One frame's step of the cycle: moves on from the result popup when it
  /// is running and takes touches.
  void leaveResultPopup();

  HeadlessGame& game_;
  std::mt19937 generator_;
  std::mt19937 thinkGenerator_;
  /// The director's frame of autoplay's last answer and the think time
  /// after it; every frame counts, in autoplay or not.
  std::uint64_t lastAnswerFrame_ = 0;
  int thinkFrames_ = 0;
  /// The result popup last tapped, held only while it runs, and how many of
  /// its ways on were tried (0 none, 1 next training, 2 the badge as well).
  engine::RefPtr<engine::Scene> popup_;
  int popupTaps_ = 0;
};

}  // namespace app
