// Profile names and folders: only names that are safe as one folder name
// pass, and each profile's folder is its own.
#include "app/profile_folder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NameCase {
  const char* label;
  std::string name;
  // Empty when the name is accepted.
  std::string problem;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failed case, not
// the raw bytes of a name that may hold a NUL.
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.label;
}

class ProfileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProfileName, FollowsTheRules) {
  EXPECT_EQ(app::profileNameProblem(GetParam().name), GetParam().problem);
}

const std::string kCharacters = "a profile name holds only letters, digits, '-' and '_'";

// 32 characters pass and 33 do not. "." and ".." need no rule of their own, since a dot is not an
// allowed character. The NUL case gives its length, 3; without it the string would end at "a" and
// be accepted.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileName,
    ::testing::Values(
        NameCase{"Letters", "Anna", ""}, NameCase{"DigitsDashUnderscore", "ben_2-b", ""},
        NameCase{"ThirtyTwo", std::string(32, 'z'), ""},
        NameCase{"ThirtyThree", std::string(33, 'z'), "a profile name has at most 32 characters"},
        NameCase{"Empty", "", "a profile name cannot be empty"}, NameCase{"Dot", ".", kCharacters},
        NameCase{"DotDot", "..", kCharacters}, NameCase{"Slash", "a/b", kCharacters},
        NameCase{"Space", "anna b", kCharacters}, NameCase{"NotAscii", "Zo\xc3\xab", kCharacters},
        NameCase{"Nul", std::string("a\0b", 3), kCharacters}),
    [](const auto& info) { return std::string(info.param.label); });

// An empty profile stands for the data folder itself, although profileNameProblem refuses it as a
// name. Case is kept, so "anna" and "Anna" get different paths.
TEST(ProfileFolder, EachProfileHasItsOwnFolderAndNoneIsTheDataFolder) {
  EXPECT_EQ(app::profileFolder("/data", ""), "/data");
  EXPECT_EQ(app::profileFolder("/data", "anna"), "/data/profiles/anna");
  EXPECT_NE(app::profileFolder("/data", "anna"), app::profileFolder("/data", "Anna"));
}

}  // namespace
