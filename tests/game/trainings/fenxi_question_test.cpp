// The analysis training's questions as plain data: the invariants every
// question keeps at every level, the doubling by level, and the order of the
// random draws.
#include "game/trainings/fenxi_question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <set>
#include <vector>

namespace {

using Sides = FenxiQuestion::Sides;

std::vector<int> shownScales(const FenxiQuestion& q) {
  std::vector<int> shown;
  for (int s = 0; s < FenxiQuestion::kScaleCount; ++s) {
    if (q.scale(s).shown) shown.push_back(s);
  }
  return shown;
}

int lighterKind(const FenxiQuestion::Scale& scale) {
  return scale.sides[1 - scale.heavierSide];
}

int heavierKind(const FenxiQuestion::Scale& scale) {
  return scale.sides[scale.heavierSide];
}

/// Every invariant a question keeps, whatever the seed; fails the test at
/// the first one broken.
void checkQuestion(const FenxiQuestion& q, int rightCount) {
  // Five right answers make a level: a count of 7 is level 1, with scales 1 and 2 and three
  // choices, while 0 to 4 show scale 0 alone and two choices. The pool grows apart from the level,
  // from 10 to 15 kinds at a count of 3.
  const int level = rightCount / 5;
  ASSERT_TRUE(q.isBuilt());
  ASSERT_EQ(q.level(), level);
  ASSERT_EQ(q.kindPool(), rightCount <= 2 ? 10 : 15);
  ASSERT_EQ(shownScales(q), level == 0 ? std::vector<int>{0} : (std::vector<int>{1, 2}));
  ASSERT_EQ(q.choiceCount(), level == 0 ? 2 : 3);
  ASSERT_EQ(q.usedCount(), q.choiceCount());

  // The used kinds: the heaviest first, all different, all of its family.
  const int heaviest = q.heaviestKind();
  ASSERT_GE(heaviest, 0);
  ASSERT_LT(heaviest, q.kindPool());
  ASSERT_EQ(q.usedKinds()[0], heaviest);
  const std::set<int> used(q.usedKinds().begin(), q.usedKinds().begin() + q.usedCount());
  ASSERT_EQ(used.size(), static_cast<size_t>(q.usedCount())) << "kinds repeat";
  for (int kind : used) {
    ASSERT_GE(kind, 0);
    ASSERT_LT(kind, 15);
    ASSERT_EQ(FenxiQuestion::isAnimal(kind), FenxiQuestion::isAnimal(heaviest)) << kind;
  }

  // The choices: each used kind once, the heaviest at the answer index.
  ASSERT_GE(q.answerIndex(), 0);
  ASSERT_LT(q.answerIndex(), q.choiceCount());
  ASSERT_EQ(q.choices()[static_cast<size_t>(q.answerIndex())], heaviest);
  const std::set<int> chosen(q.choices().begin(), q.choices().begin() + q.choiceCount());
  ASSERT_EQ(chosen, used);
  for (int c = q.choiceCount(); c < FenxiQuestion::kMaxChoices; ++c) {
    ASSERT_EQ(q.choices()[c], FenxiQuestion::kNoKind);
  }

  // The scales: the heaviest only ever on the lowered side, every other
  // shown kind lighter somewhere, so the chain has one answer.
  std::set<int> onScales;
  std::set<int> lighter;
  for (int s : shownScales(q)) {
    const FenxiQuestion::Scale& scale = q.scale(s);
    ASSERT_NE(scale.sides[0], scale.sides[1]);
    ASSERT_NE(lighterKind(scale), heaviest) << "scale " << s;
    ASSERT_EQ(scale.beamRotation(), scale.heavierSide == 0 ? -15.0f : 15.0f);
    onScales.insert(scale.sides.begin(), scale.sides.end());
    lighter.insert(lighterKind(scale));
    ASSERT_GE(scale.extraKind, 0);
    ASSERT_LT(scale.extraKind, 10);
    for (int k = 0; k < 2; ++k) {
      const int second = scale.secondKinds[k];
      const float offset = scale.secondOffsets[k];
      if (!scale.doubled) {
        ASSERT_EQ(second, FenxiQuestion::kNoKind);
        continue;
      }
      // Up to level 2 a side repeats its own kind; from level 3, a count of 15, both sides carry
      // the extra kind.
      ASSERT_EQ(second, level > 2 ? scale.extraKind : scale.sides[k]);
      ASSERT_TRUE(offset == 30.0f || offset == -30.0f) << offset;
    }
    if (level > 2 && scale.doubled) {
      ASSERT_EQ(scale.secondKinds[0], scale.secondKinds[1]) << "the same animal on both sides";
    }
  }
  ASSERT_EQ(onScales, used) << "the choices are exactly the kinds on the scales";
  std::set<int> notLighter;
  // Used kinds minus the lighter ones: with 4 over 7 on one scale and 7 over 2 on the other, {2,
  // 4, 7} minus {2, 7} leaves {4}.
  std::set_difference(used.begin(), used.end(), lighter.begin(), lighter.end(),
                      std::inserter(notLighter, notLighter.end()));
  ASSERT_EQ(notLighter, std::set<int>{heaviest});
  if (level >= 1) {
    ASSERT_EQ(heavierKind(q.scale(1)), heaviest);
    ASSERT_TRUE(q.scale(1).doubled || q.scale(2).doubled) << "one scale is always doubled";
  }
  if (level == 1) {
    ASSERT_FALSE(q.scale(1).doubled);
    ASSERT_TRUE(q.scale(2).doubled);
  }
}

TEST(FenxiQuestionProperty, EveryQuestionAtEveryLevelKeepsItsInvariants) {
  for (long seed = 1; seed <= 400; ++seed) {
    srand48(seed);
    FenxiQuestion q;
    for (int right = 0; right <= 24; ++right) {
      q.build(right);
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", right count " << right);
      checkQuestion(q, right);
      // A failed ASSERT leaves only checkQuestion(), so the loop has to ask for the failure itself
      // to stop at the first broken question.
      if (HasFatalFailure()) return;
    }
  }
}

TEST(FenxiQuestionProperty, ANewQuestionForgetsThePreviousOne) {
  srand48(5);
  FenxiQuestion q;
  // The counts jump down as well as up: going from 17 to 0 leaves a third choice and two scales
  // that must be cleared again.
  for (int right : {17, 0, 12, 3, 6, 1, 20, 4}) {
    q.build(right);
    SCOPED_TRACE(testing::Message() << "right count " << right);
    checkQuestion(q, right);
    if (HasFatalFailure()) return;
  }
}

struct FamilyCase {
  int rightCount;
  bool picturesSeen;
};

// Kinds 10 to 14 are the pictures, 5 of the 15 in the larger pool, hence a share of 1/3. At counts
// 0 and 2 the pool ends at 9, so none may come; the fixed seed makes the counted share repeat.
TEST(FenxiQuestionFamilies, AnimalsOnlyUpToTwoThenAboutOneQuestionInThreeOfPictures) {
  for (const FamilyCase& c : {FamilyCase{0, false}, FamilyCase{2, false}, FamilyCase{3, true},
                              FamilyCase{7, true}, FamilyCase{16, true}}) {
    SCOPED_TRACE(testing::Message() << "right count " << c.rightCount);
    srand48(11);
    FenxiQuestion q;
    constexpr int kDraws = 3000;
    int pictures = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
      q.build(c.rightCount);
      if (FenxiQuestion::isAnimal(q.heaviestKind())) continue;
      ++pictures;
      for (int kind : q.choices()) {
        if (kind != FenxiQuestion::kNoKind) {
          ASSERT_GE(kind, 10) << "a picture's rival is a picture";
        }
      }
    }
    if (c.picturesSeen) {
      EXPECT_NEAR(static_cast<double>(pictures) / kDraws, 1.0 / 3, 0.03);
    } else {
      EXPECT_EQ(pictures, 0);
    }
  }
}

struct DoublingCase {
  int rightCount;
  double scale1Doubled;  // share of questions
  double scale2Doubled;
};

// At level 1 only scale 2 is doubled. From level 2 a coin decides for scale 1, a share of 0.5;
// scale 2 is doubled by its own coin or whenever scale 1 is not, which gives 0.5 + 0.5 * 0.5 =
// 0.75.
TEST(FenxiQuestionDoubling, DoublingFollowsTheLevel) {
  const DoublingCase cases[] = {
      {0, 0.0, 0.0},   {5, 0.0, 1.0},   {9, 0.0, 1.0},
      {10, 0.5, 0.75}, {14, 0.5, 0.75}, {15, 0.5, 0.75},
  };
  for (const DoublingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "right count " << c.rightCount);
    srand48(23);
    FenxiQuestion q;
    constexpr int kDraws = 4000;
    int first = 0;
    int second = 0;
    std::set<float> offsets;
    for (int draw = 0; draw < kDraws; ++draw) {
      q.build(c.rightCount);
      first += q.scale(1).doubled ? 1 : 0;
      second += q.scale(2).doubled ? 1 : 0;
      for (int s = 0; s < 3; ++s) {
        if (q.scale(s).doubled)
          offsets.insert(q.scale(s).secondOffsets.begin(), q.scale(s).secondOffsets.end());
      }
      if (c.rightCount == 0) {
        ASSERT_FALSE(q.scale(0).doubled);
      }
    }
    EXPECT_NEAR(static_cast<double>(first) / kDraws, c.scale1Doubled, 0.03);
    EXPECT_NEAR(static_cast<double>(second) / kDraws, c.scale2Doubled, 0.03);
    if (c.rightCount > 0) {
      EXPECT_EQ(offsets, (std::set<float>{-30.0f, 30.0f})) << "second items stand on either side";
    }
  }
}

TEST(FenxiQuestionDoubling, FromLevelThreeTheSecondItemIsTheRandomAnimalOnBothSides) {
  srand48(31);
  FenxiQuestion q;
  int pictureSidesWithAnimals = 0;
  for (int draw = 0; draw < 500; ++draw) {
    q.build(15 + draw % 10);
    for (int s : {1, 2}) {
      const FenxiQuestion::Scale& scale = q.scale(s);
      if (!scale.doubled) continue;
      EXPECT_EQ(scale.secondKinds, (Sides{scale.extraKind, scale.extraKind}));
      if (!FenxiQuestion::isAnimal(scale.sides[0])) ++pictureSidesWithAnimals;
    }
  }
  EXPECT_GT(pictureSidesWithAnimals, 0) << "pictures carry an animal as their second item";
}

TEST(FenxiQuestionKinds, ANewKindSkipsUsedKindsWithinItsFamily) {
  // Many questions with the same heaviest kind reach every rival of its
  // family and never one of the other family.
  for (int heaviest : {0, 9, 10, 14}) {
    std::set<int> rivals;
    // The search stops once the whole family has been met, 9 other animals or 4 other pictures,
    // and gives up after 2000 seeds.
    for (long seed = 1; seed <= 2000 && rivals.size() < (heaviest < 10 ? 9u : 4u); ++seed) {
      srand48(seed);
      FenxiQuestion q;
      // A count of 3 is the lowest that draws from all 15 kinds, and at level 0 the second used
      // kind is the one rival.
      q.build(3);
      if (q.heaviestKind() != heaviest) continue;
      rivals.insert(q.usedKinds()[1]);
    }
    std::set<int> expected;
    for (int k = heaviest < 10 ? 0 : 10; k < (heaviest < 10 ? 10 : 15); ++k) {
      if (k != heaviest) expected.insert(k);
    }
    EXPECT_EQ(rivals, expected) << "heaviest " << heaviest;
  }
}

// The question again, drawn here step by step in the order of the rules from
// the same seed: a draw taken in another order, or one left out (the
// discarded draw, the extra kind of a scale that is not doubled), shows.
int below(int n) {
  // Takes one draw and brings it into 0 to n - 1. The generator moves on by one whatever n is, so
  // leaving out a call shifts all that follow.
  return static_cast<int>(std::labs(lrand48()) % n);
}

// Holds what a question should contain, in the shape the test compares. In choices, -1 marks a
// place not filled yet, and at level 0 the third stays so.
struct Reference {
  int heaviest = 0;
  int answerIndex = 0;
  std::vector<int> used;
  std::array<int, 3> choices{-1, -1, -1};
  std::array<Sides, 3> sides{};
  std::array<int, 3> heavier{};
  std::array<bool, 3> doubled{};
  std::array<int, 3> extra{};
  std::array<std::array<float, 2>, 3> offsets{};
};

// Draws the heaviest kind, then the scales and last the choices. Every below() call here stands
// for one draw of the question, so the order of the statements is itself what is being tested and
// must not be rearranged.
Reference reference(int right) {
  Reference r;
  const int level = right / 5;
  const int choiceCount = level >= 1 ? 3 : 2;
  // One draw, then a walk to the next free kind without further draws, wrapping within the family:
  // 9 goes on to 0, and 14 to 10. With 3 and 4 used, a draw of 3 gives 5. At most two kinds are
  // used by then, so a free one is found.
  auto randItem = [&] {
    int k = r.heaviest <= 9 ? below(10) : 10 + below(5);
    while (std::find(r.used.begin(), r.used.end(), k) != r.used.end()) {
      ++k;
      if (r.heaviest <= 9) {
        k %= 10;
      } else if (k > 14) {
        k -= 5;
      }
    }
    return k;
  };
  auto bind = [&](int s) {
    // The && skips the coin up to level 1, so no draw is taken there. The extra kind is drawn even
    // when the scale is not doubled, but the two side offsets only when it is.
    bool doubled = level > 1 && below(2) % 2 == 1;
    // Scale 1 must be bound before scale 2, since a scale 1 without second items forces them here.
    if (s == 2 && !r.doubled[1]) doubled = true;
    r.doubled[s] = doubled;
    r.extra[s] = below(10);
    for (int k = 0; k < 2; ++k) r.offsets[s][k] = doubled ? (below(2) == 1 ? -30.0f : 30.0f) : 0.0f;
  };
  auto cage = [&](int s, int heavy) {
    r.heavier[s] = below(2);
    r.sides[s][r.heavier[s]] = heavy;
    r.sides[s][1 - r.heavier[s]] = randItem();
    r.used.push_back(r.sides[s][1 - r.heavier[s]]);
    bind(s);
  };
  r.heaviest = below(right <= 2 ? 10 : 15);
  r.used.push_back(r.heaviest);
  if (level == 0) {
    cage(0, r.heaviest);
  } else {
    cage(1, r.heaviest);
    // One time in three the heaviest also presses scale 2 down; otherwise scale 1's rival does,
    // and the answer follows from a chain: 4 over 7, then 7 over 2.
    const int m = below(3);
    // initCageII draws m before its heavier side.
    r.heavier[2] = below(2);
    r.sides[2][r.heavier[2]] = m == 0 ? r.heaviest : r.used[1];
    r.sides[2][1 - r.heavier[2]] = randItem();
    r.used.push_back(r.sides[2][1 - r.heavier[2]]);
    bind(2);
  }
  // The result is thrown away, but the draw has to be taken for the later ones to match.
  below(static_cast<int>(r.used.size()));
  r.answerIndex = below(choiceCount);
  r.choices[r.answerIndex] = r.heaviest;
  for (int c = 0; c < choiceCount; ++c) {
    if (r.choices[c] != -1) continue;
    // The heaviest already has its place, so the walk passes over it. With used kinds 4, 7, 2 and
    // the answer at 1, a draw of 0 lands on 4, moves on and puts 7 at place 0. There are as many
    // used kinds as choices, so the walk ends.
    int u = below(static_cast<int>(r.used.size()));
    while (std::find(r.choices.begin(), r.choices.begin() + choiceCount, r.used[u]) !=
           r.choices.begin() + choiceCount) {
      u = (u + 1) % static_cast<int>(r.used.size());
    }
    r.choices[c] = r.used[u];
  }
  return r;
}

TEST(FenxiQuestionDraws, EveryDrawComesInTheOrderOfTheRules) {
  for (long seed : {1L, 42L, 1798070400L, 977L}) {
    for (int right : {0, 2, 3, 4, 5, 9, 10, 14, 15, 22}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", right count " << right);
      srand48(seed);
      const Reference expected = reference(right);
      // One more draw after each run: the two should agree only if the generator stands at the
      // same point, so a surplus or missing draw shows even when the question looks the same.
      const long nextExpected = lrand48();
      srand48(seed);
      FenxiQuestion q;
      q.build(right);
      EXPECT_EQ(lrand48(), nextExpected) << "as many draws as the rules make";
      EXPECT_EQ(q.heaviestKind(), expected.heaviest);
      EXPECT_EQ(q.answerIndex(), expected.answerIndex);
      EXPECT_EQ(q.choices(), expected.choices);
      EXPECT_EQ(std::vector<int>(q.usedKinds().begin(), q.usedKinds().begin() + q.usedCount()),
                expected.used);
      for (int s : shownScales(q)) {
        SCOPED_TRACE(testing::Message() << "scale " << s);
        EXPECT_EQ(q.scale(s).sides, expected.sides[s]);
        EXPECT_EQ(q.scale(s).heavierSide, expected.heavier[s]);
        EXPECT_EQ(q.scale(s).doubled, expected.doubled[s]);
        EXPECT_EQ(q.scale(s).extraKind, expected.extra[s]);
        EXPECT_EQ(q.scale(s).secondOffsets, expected.offsets[s]);
      }
    }
  }
}

}  // namespace
