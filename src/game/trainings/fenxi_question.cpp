#include "game/trainings/fenxi_question.h"

#include <algorithm>

#include "game/core/game_random.h"

namespace {

constexpr int kKindCount = 15;
constexpr int kLightOfScale1Chances = 3;  // m below 3: 1 and 2 pick scale 1's lighter kind

}  // namespace

void FenxiQuestion::build(int rightCount) {
  built_ = true;
  usedCount_ = 0;
  usedKinds_.fill(kNoKind);
  choiceCount_ = 2;
  for (Scale& s : scales_) {
    s.shown = false;
    s.doubled = false;
  }
  level_ = rightCount / kRightPerLevel;
  kindPool_ = rightCount <= kAnimalsOnlyUpTo ? kAnimalFamilySize : kKindCount;
  if (level_ >= 1) choiceCount_ = 3;

  heaviestKind_ = randomBelow(kindPool_);
  appendUsed(heaviestKind_);
  if (level_ == 0) {
    initCage(0);
  } else {
    initCage(1);
    initCageII(2);
  }
  // The rules draw once more here and use nothing of it; the draw stays so
  // that every later draw lands where it always has.
  randomBelow(usedCount_);
  fillChoices();
}

void FenxiQuestion::fillChoices() {
  choices_.fill(kNoKind);
  answerIndex_ = randomBelow(choiceCount_);
  choices_[answerIndex_] = heaviestKind_;
  const auto shown = choices_.begin();
  for (int c = 0; c < choiceCount_; ++c) {
    if (choices_[c] != kNoKind) continue;
    int u = randomBelow(usedCount_);
    // One used kind is always still free, since there are as many used kinds
    // as choices, so this ends.
    while (std::find(shown, shown + choiceCount_, usedKinds_[u]) != shown + choiceCount_) {
      u = (u + 1) % usedCount_;
    }
    choices_[c] = usedKinds_[u];
  }
}

int FenxiQuestion::getRandItem() {
  const bool animal = isAnimal(heaviestKind_);
  int k = animal ? randomBelow(kAnimalFamilySize)
                 : kPictureFamilyFirst + randomBelow(kPictureFamilySize);
  // At most three kinds are used and each family has five or more, so a free
  // one is always found.
  while (isUsed(k)) {
    ++k;
    if (animal) {
      k %= kAnimalFamilySize;
    } else if (k >= kPictureFamilyFirst + kPictureFamilySize) {
      k -= kPictureFamilySize;
    }
  }
  return k;
}

void FenxiQuestion::initCage(int scale) {
  scales_[scale].shown = true;
  const int heavier = randomBelow(kSideCount);
  Sides sides{kNoKind, kNoKind};
  sides[heavier] = heaviestKind_;
  const int rival = getRandItem();
  appendUsed(rival);
  sides[1 - heavier] = rival;
  scales_[scale].heavierSide = heavier;
  bindCage(scale, sides);
}

void FenxiQuestion::initCageII(int scale) {
  scales_[scale].shown = true;
  const int m = randomBelow(kLightOfScale1Chances);
  const int heavier = randomBelow(kSideCount);
  Sides sides{kNoKind, kNoKind};
  sides[heavier] = m == 0 ? heaviestKind_ : usedKinds_[1];
  const int rival = getRandItem();
  appendUsed(rival);
  sides[1 - heavier] = rival;
  scales_[scale].heavierSide = heavier;
  bindCage(scale, sides);
}

void FenxiQuestion::bindCage(int scale, const Sides& sides) {
  Scale& s = scales_[scale];
  s.sides = sides;
  bool doubled = false;
  if (level_ > kFreeDoublingAbove) doubled = randomBelow(2) == 1;
  // Scale 2 is doubled whenever scale 1 is not, so a question past level 0
  // always has a doubled scale.
  if (scale == 2 && !scales_[1].doubled) doubled = true;
  s.doubled = doubled;
  s.extraKind = randomBelow(kAnimalFamilySize);
  for (int k = 0; k < kSideCount; ++k) {
    const auto side = k;
    s.secondKinds[side] = kNoKind;
    s.secondOffsets[side] = 0.0f;
    if (!doubled) continue;
    s.secondKinds[side] = level_ > kExtraAnimalAbove ? s.extraKind : sides[side];
    s.secondOffsets[side] = randomBelow(2) == 1 ? -kSecondItemOffset : kSecondItemOffset;
  }
}

bool FenxiQuestion::isUsed(int kind) const {
  const auto end = usedKinds_.begin() + usedCount_;
  return std::find(usedKinds_.begin(), end, kind) != end;
}

void FenxiQuestion::appendUsed(int kind) {
  if (usedCount_ < kMaxUsedKinds) usedKinds_[usedCount_++] = kind;
}
