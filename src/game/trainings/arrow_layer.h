// The arithmetic race (number 2, 60 s): after a picture countdown each task
// shows a sum, difference, product, quotient or sum of square roots with
// three candidate results, and the next task follows at once after every
// answer. Tasks are made in arrow_task.h; this layer shows them.
//
// Its round departs from the frame's: the timer starts when the picture
// countdown ends, the tip plays once as an effect, answers take no lock and
// no pause and sound otherwise, the time-out clears the started flag, and
// back tells the host nothing. No answer is judged during the countdown, when
// no task (or one built by an early start press) stands on the board yet.
#pragma once

#include <array>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "game/trainings/arrow_task.h"
#include "game/trainings/training_layer.h"

namespace engine {
class AtlasLabel;
class Button;
class ImageView;
class Node;
}  // namespace engine

class ArrowLayer : public TrainingLayer {
 public:
  static constexpr int kTrainingNumber = kTrainingArithmetic;
  static constexpr int kCountdownPictureTag = 551;
  static constexpr int kSlidingPictureTag = 752;
  static constexpr int kOperatorSignTag = 759;
  static constexpr std::array<int, 2> kOperandLabelTags{760, 762};
  static constexpr std::array<int, 2> kRootSignTags{761, 763};
  static constexpr std::array<int, kArrowAnswerCount> kAnswerButtonTags{753, 755, 757};
  static constexpr std::array<int, kArrowAnswerCount> kAnswerLabelTags{754, 756, 758};
  /// The countdown shows the pictures of 3, 2, 1 and 0, one a second.
  static constexpr int kFirstCountdownNumber = 3;
  static constexpr float kCountdownStepSeconds = 1.0f;
  static constexpr float kSlideSeconds = 0.4f;
  /// Where the sliding picture comes to rest.
  static constexpr float kSlideRestX = 530.0f;

  static constexpr TrainingFlow kFlow{.pauseAfterAnswer = false,
                                      .rightSound = "raw/sound 3.mp3",
                                      .wrongSound = "raw/sound 4.mp3",
                                      .clearStartedAtTimeOut = true};

  /// The scene entry: a new scene with a new race, its countdown started.
  /// Null when the layer cannot be built.
  static engine::RefPtr<engine::Scene> scene();

  /// Use scene(); public only so that the engine's factory can build it.
  ArrowLayer() : TrainingLayer(kTrainings[kTrainingArithmetic], kFlow) {}

  bool init() override;
  const char* typeName() const override { return "ArrowLayer"; }

  /// Right count 0, countdown number 3, the score shown, the countdown on.
  void LoadGame();
  /// The next countdown picture flies in, or the countdown ends: the timer
  /// starts and the first task shows.
  void DaoJiShi();
  void DaoJiShiBack(engine::Node* node);
  /// Makes the next task and puts it on the board.
  void changeQuestion();
  /// To the training select screen, without a word to the host.
  void goHome();

  /// Started, not over and past the countdown.
  bool acceptsAnswer() const override;
  /// The centre of the right answer's button, or of the one after it.
  engine::Vec2 answerPoint(bool right) const override;
  /// The three answer buttons.
  std::vector<engine::Node*> focusChoices() const override;

  // What the board holds, for tests and the autoplayer.
  const ArrowTask& task() const { return task_; }
  /// Whether any task has been made yet.
  bool hasTask() const { return hasTask_; }
  int getCountdownNumber() const { return countdownNumber_; }
  bool isCountingDown() const { return !countdownOver_; }

 protected:
  int rightChoice() const override { return task_.rightPosition; }
  void buildQuestion() override { changeQuestion(); }
  void onButton(int tag, engine::Node* sender) override;
  void onBackKey() override { goHome(); }

 private:
  bool setUpBoard();
  void showTask();
  void slidePicture();
  /// The answer position of an answer button's tag, or -1.
  static int answerPositionOf(int tag);

  // Non-owning: all of them belong to the layout tree, a child of this layer.
  engine::ImageView* countdownPicture_ = nullptr;
  engine::ImageView* slidingPicture_ = nullptr;
  engine::ImageView* operatorSign_ = nullptr;
  std::array<engine::AtlasLabel*, 2> operandLabels_{};
  std::array<engine::Node*, 2> rootSigns_{};
  std::array<engine::Button*, kArrowAnswerCount> answerButtons_{};
  std::array<engine::AtlasLabel*, kArrowAnswerCount> answerLabels_{};

  int countdownNumber_ = kFirstCountdownNumber;
  bool countdownOver_ = false;
  bool hasTask_ = false;
  /// Before the first task the right position is 0; no answer is judged then.
  ArrowTask task_;
};
