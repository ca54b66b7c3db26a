// One question of the analysis training, as plain data: which scales show,
// what lies on each side, which side is heavier, whether a side carries a
// second item, and which choice shows the heaviest kind. Building it makes
// every random draw the question needs, in the order the rules give them, so
// the same seed always gives the same question; showing it draws nothing.
#pragma once

#include <array>

class FenxiQuestion {
 public:
  static constexpr int kScaleCount = 3;
  static constexpr int kSideCount = 2;
  static constexpr int kMaxChoices = 3;
  static constexpr int kMaxUsedKinds = 3;
  static constexpr int kNoKind = -1;
  /// Right answers per level.
  static constexpr int kRightPerLevel = 5;
  /// Up to this right count every kind is an animal.
  static constexpr int kAnimalsOnlyUpTo = 2;
  /// Beam rotation in degrees, clockwise; negative lowers side 0.
  static constexpr float kTiltDegrees = 15.0f;
  /// How far a second item stands beside the first, in the beam's units.
  static constexpr float kSecondItemOffset = 30.0f;

  using Sides = std::array<int, kSideCount>;

  struct Scale {
    bool shown = false;
    Sides sides{kNoKind, kNoKind};
    int heavierSide = 0;
    /// Both sides carry a second item, which adds the same weight to each.
    bool doubled = false;
    /// The random animal drawn for every scale; the second item from level 3.
    int extraKind = 0;
    /// The second item of each side, kNoKind when the scale is not doubled.
    Sides secondKinds{kNoKind, kNoKind};
    /// The second item's x offset from its home, per side.
    std::array<float, kSideCount> secondOffsets{0.0f, 0.0f};

    float beamRotation() const { return heavierSide == 0 ? -kTiltDegrees : kTiltDegrees; }
  };

  /// A new question for `rightCount` (0 or more). Replaces the previous one.
  void build(int rightCount);

  /// A kind not used yet in this question, from the heaviest kind's family.
  /// Draws once; the caller appends the kind to the used kinds.
  int getRandItem();
  /// Scale 0 or 1: the heaviest kind against a new kind.
  void initCage(int scale);
  /// Scale 2: the lighter kind of scale 1 (two times in three) or the
  /// heaviest kind against a new kind.
  void initCageII(int scale);
  /// The draws of showing a scale: its doubling, its extra kind, the side
  /// of each second item.
  void bindCage(int scale, const Sides& sides);

  /// True once build() has run.
  bool isBuilt() const { return built_; }
  int level() const { return level_; }
  int kindPool() const { return kindPool_; }
  int heaviestKind() const { return heaviestKind_; }
  int answerIndex() const { return answerIndex_; }
  int choiceCount() const { return choiceCount_; }
  int usedCount() const { return usedCount_; }
  const std::array<int, kMaxUsedKinds>& usedKinds() const { return usedKinds_; }
  /// The kind shown by each choice; kNoKind beyond the choice count.
  const std::array<int, kMaxChoices>& choices() const { return choices_; }
  const Scale& scale(int s) const { return scales_[s]; }

  static bool isAnimal(int kind) { return kind >= 0 && kind < kAnimalFamilySize; }

 private:
  static constexpr int kAnimalFamilySize = 10;
  static constexpr int kPictureFamilyFirst = 10;
  static constexpr int kPictureFamilySize = 5;
  /// From this level on a scale may be doubled by a draw.
  static constexpr int kFreeDoublingAbove = 1;
  /// From this level on the second item is the extra animal.
  static constexpr int kExtraAnimalAbove = 2;

  bool isUsed(int kind) const;
  void appendUsed(int kind);
  void fillChoices();

  bool built_ = false;
  int level_ = 0;
  int kindPool_ = kAnimalFamilySize;
  int heaviestKind_ = 0;
  int answerIndex_ = 0;
  int choiceCount_ = 2;
  int usedCount_ = 0;
  std::array<int, kMaxUsedKinds> usedKinds_{kNoKind, kNoKind, kNoKind};
  std::array<int, kMaxChoices> choices_{kNoKind, kNoKind, kNoKind};
  std::array<Scale, kScaleCount> scales_{};
};
