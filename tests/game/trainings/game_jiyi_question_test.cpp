// The memory training's questions: how large they are at each level, and the
// rules every question keeps whatever the draws (one property over many seeds).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "engine/ui/image_view.h"
#include "game/core/item_kinds.h"
#include "memory_fixture.h"

namespace {

// One row of expected sizes for a right count. distinctAnimals counts the different animals in the
// cages and may be below cages, as at level 1 with 3 cages and 2 animals.
struct SizeCase {
  const char* name;
  int rightCount;
  int level;
  int cages;
  int choices;
  int distinctAnimals;
};

// GoogleTest finds this overload through the namespace of SizeCase, so a failing case prints its
// name instead of its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.name;
}

// Levels 0 to 2 are pinned at their first and last right count, such as 5 and 9. From level 3 on
// the sizes stay the same, which 15 and 40 check.
const SizeCase kSizeCases[] = {
    {"RightCount0", 0, 0, 2, 3, 2},   {"RightCount4", 4, 0, 2, 3, 2},
    {"RightCount5", 5, 1, 3, 3, 2},   {"RightCount9", 9, 1, 3, 3, 2},
    {"RightCount10", 10, 2, 3, 4, 3}, {"RightCount14", 14, 2, 3, 4, 3},
    {"RightCount15", 15, 3, 4, 5, 4}, {"RightCount40", 40, 8, 4, 5, 4},
};

/// The size row of a right count, as the table above gives it.
const SizeCase& sizeAt(int rightCount) {
  // The last row not above rightCount wins, so the rows must stay in ascending order: 13 passes
  // the row of 10, fails at 14 and gets the sizes of 10.
  const SizeCase* row = &kSizeCases[0];
  for (const SizeCase& c : kSizeCases) {
    if (c.rightCount <= rightCount) row = &c;
  }
  return *row;
}

/// Level 1 holds one animal in two of its three cages: x x y, x y x or x y y.
bool isTwinPattern(int a, int b, int c) {
  // If a and b differ, c must repeat one of them; if they match, c must differ. So 4 4 4 and 1 2 3
  // both fail.
  return a != b ? (c == a || c == b) : c != a;
}

class MemoryQuestions : public MemoryTest {
 protected:
  /// Everything a dealt question must hold, checked on what the layer shows.
  testing::AssertionResult questionHolds(const GameJiyi& t, int rightCount) const;
};

// Returns at the first broken rule, with the values that broke it. The cover must already be on:
// while the animals are still on view no cage is covered, and the check fails.
testing::AssertionResult MemoryQuestions::questionHolds(const GameJiyi& t, int rightCount) const {
  const SizeCase& size = sizeAt(rightCount);
  // The level comes from the count and not from the row, because the last rows serve several
  // levels: 27 is level 5 but takes its sizes from the row of 15.
  if (t.getLevel() != rightCount / 5)
    return testing::AssertionFailure() << "level " << t.getLevel();
  if (t.getCageCount() != size.cages || t.getChoiceCount() != size.choices) {
    return testing::AssertionFailure()
           << t.getCageCount() << " cages, " << t.getChoiceCount() << " choices";
  }
  const int covered = t.getCoveredCage();
  if (covered < 0 || covered >= size.cages)
    return testing::AssertionFailure() << "covered " << covered;

  std::set<int> inCages;
  // Runs over the unused cages too, so that an animal or a visible cage left from a larger
  // question is caught when a smaller one follows.
  for (int i = 0; i < GameJiyi::kCageCount; ++i) {
    const int animal = t.cageAnimal(i);
    const bool used = i < size.cages;
    const bool shown = findAll(GameJiyi::kCageTag0 + i).front()->isVisible();
    if (shown != used) return testing::AssertionFailure() << "cage " << i << " shown " << shown;
    if (!used) {
      if (animal != GameJiyi::kNoAnimal) return testing::AssertionFailure() << "unused cage " << i;
      continue;
    }
    if (animal < 0 || animal >= kAnimalKindCount) {
      return testing::AssertionFailure() << "cage " << i << " holds " << animal;
    }
    // The covered cage must have its cover on and its sprite hidden, and the other used cages the
    // reverse; a cage with only one of the two right fails.
    if (t.isCageCovered(i) != (i == covered) || t.cageSprite(i)->isVisible() == (i == covered)) {
      return testing::AssertionFailure() << "cage " << i << " covered wrongly";
    }
    inCages.insert(animal);
  }
  // The set merges twins, so cages holding 5 5 7 count as 2 animals.
  if (static_cast<int>(inCages.size()) != size.distinctAnimals) {
    return testing::AssertionFailure() << inCages.size() << " distinct animals";
  }
  if (t.getLevel() == 1 && !isTwinPattern(t.cageAnimal(0), t.cageAnimal(1), t.cageAnimal(2))) {
    return testing::AssertionFailure()
           << "level 1 cages " << t.cageAnimal(0) << t.cageAnimal(1) << t.cageAnimal(2);
  }

  std::set<int> offered;
  std::vector<int> right;
  for (int j = 0; j < GameJiyi::kChoiceCount; ++j) {
    const int animal = t.choiceAnimal(j);
    engine::Node* card = findAll(GameJiyi::kChoiceTag0 + j).front();
    const bool used = j < size.choices;
    if (card->isVisible() != used) return testing::AssertionFailure() << "choice " << j << " shown";
    if (!used) {
      if (animal != GameJiyi::kNoAnimal)
        return testing::AssertionFailure() << "unused choice " << j;
      continue;
    }
    if (animal < 0 || animal >= kAnimalKindCount) {
      return testing::AssertionFailure() << "choice " << j << " holds " << animal;
    }
    // The picture is expected as the card's first child. Comparing its name ties what the player
    // sees to the animal the layer reports.
    const auto* picture = dynamic_cast<const engine::ImageView*>(card->getChildren()[0].get());
    if (picture->pictureName() != itemKindPictureName(animal)) {
      return testing::AssertionFailure() << "choice " << j << " shows " << picture->pictureName();
    }
    if (!offered.insert(animal).second)
      return testing::AssertionFailure() << "choice twice " << animal;
    if (animal == t.cageAnimal(covered)) right.push_back(j);
  }
  // Every animal of the cages, plus exactly one that is in none of them.
  std::vector<int> extra;
  // set_difference needs sorted ranges, which std::set gives. Cages {2, 5} and choices {2, 5, 8}
  // leave {8}.
  std::set_difference(offered.begin(), offered.end(), inCages.begin(), inCages.end(),
                      std::back_inserter(extra));
  // One extra animal is not enough on its own: choices {2, 8} for cages {2, 5} also leave only
  // {8}, but their size of 2 instead of 3 shows that 5 is missing.
  if (extra.size() != 1 || offered.size() != inCages.size() + 1) {
    return testing::AssertionFailure() << extra.size() << " animals offered that no cage holds";
  }
  // The size is tested first, so right[0] is read only when it exists.
  if (right.size() != 1 || right[0] != t.getRightChoice()) {
    return testing::AssertionFailure()
           << right.size() << " right choices, the layer says " << t.getRightChoice();
  }
  return testing::AssertionSuccess();
}

class QuestionSize : public MemoryQuestions, public testing::WithParamInterface<SizeCase> {};

TEST_P(QuestionSize, FollowsTheLevelOfTheRightCount) {
  const SizeCase& c = GetParam();
  ProbedGameJiyi* training = openProbed();
  ASSERT_NE(training, nullptr);
  // dealAt steps real frames through the memorise phase, so this test also covers the timed path
  // that the many-seed test below skips.
  ASSERT_TRUE(dealAt(training, c.rightCount));
  EXPECT_EQ(training->getLevel(), c.level);
  EXPECT_EQ(training->getCageCount(), c.cages);
  EXPECT_EQ(training->getChoiceCount(), c.choices);
  EXPECT_EQ(static_cast<int>(cageAnimals().size()), c.distinctAnimals);
  EXPECT_TRUE(questionHolds(*training, c.rightCount));
  if (c.level == 1) {
    EXPECT_TRUE(
        isTwinPattern(training->cageAnimal(0), training->cageAnimal(1), training->cageAnimal(2)));
  }
}

INSTANTIATE_TEST_SUITE_P(ByRightCount, QuestionSize, testing::ValuesIn(kSizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold only letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(MemoryQuestions, EveryQuestionOfEverySeedAndLevelKeepsTheRules) {
  ProbedGameJiyi* training = openProbed();
  ASSERT_NE(training, nullptr);
  // The question is dealt and its memorise phase ended by hand, without
  // stepping time, so that many seeds take no time at all.
  constexpr int kRightCounts[] = {0, 3, 5, 8, 10, 13, 15, 27};
  std::map<std::string, int> twinPatterns;
  std::array<int, GameJiyi::kCageCount> coveredAtTopLevel{};
  for (long seed = 1; seed <= 400; ++seed) {
    // Seeded once for all eight right counts, which draw on one after another. To replay a
    // failure, deal the earlier counts of that seed first.
    srand48(seed);
    for (int rightCount : kRightCounts) {
      // The count must be set before initAnswer, which sizes the question by it, and showUI must
      // follow, since questionHolds expects a covered cage.
      training->setRightCount(rightCount);
      training->initAnswer();
      training->showUI(0);
      ASSERT_TRUE(questionHolds(*training, rightCount))
          << "seed " << seed << ", right count " << rightCount;
      if (training->getLevel() == 1) {
        const int a = training->cageAnimal(0);
        const int b = training->cageAnimal(1);
        const int c = training->cageAnimal(2);
        // questionHolds has already ruled out other patterns, so when a differs from both b and c,
        // b and c are the twins.
        ++twinPatterns[a == b ? "xxy" : (c == a ? "xyx" : "xyy")];
      }
      // Right counts 15 and 27 land here, at levels 3 and 5.
      if (training->getLevel() >= 3) ++coveredAtTopLevel[training->getCoveredCage()];
    }
  }
  // The draws reach every shape: each twin pattern and each covered cage.
  EXPECT_EQ(twinPatterns.size(), 3u);
  for (int covered : coveredAtTopLevel) EXPECT_GT(covered, 0);
}

}  // namespace
