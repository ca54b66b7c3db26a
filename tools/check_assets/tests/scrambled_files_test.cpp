/*
 * Pins down the byte arithmetic and the name test of the scrambled pictures on fixed values.
 */
#include "scrambled_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace check_assets {
namespace {

TEST(Unscramble, SubtractsTheOffsetAndWrapsWithinOneByte) {
  // With offset 91, bytes below it wrap (10 becomes 175), 91 itself becomes 0 and 255 becomes 164.
  std::vector<std::uint8_t> bytes = {0, 10, 91, 200, 255};
  unscramble(bytes, 91);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{165, 175, 0, 109, 164}));
}

TEST(ScrambledName, IsTestedCaseSensitivelyOnTheLastSixCharacters) {
  struct Case {
    const char* name;
    bool scrambled;
  };
  // The dot is part of the ending, so the bare name "qerva" does not count, nor does an ending
  // followed by another.
  constexpr Case kCases[] = {
      {"comm/musicOn.qerva", true},  {"gmore/dt/bg.qvjpg", true},       {"pics/right.png", false},
      {"comm/musicOn.QERVA", false}, {"comm/musicOn.qerva.png", false}, {"qerva", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(isScrambledName(c.name), c.scrambled) << c.name;
}

}  // namespace
}  // namespace check_assets
