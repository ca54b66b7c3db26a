/*
 * Checks the description of the game's host: which of its methods are missing and which integers
 * the others answer. The description comes from JSON text through parse(), from a file through
 * load(), or from noHost(), and isMissing() and answer() read it back. Names, signatures and
 * default answers come from the kHostMethods table, which is itself compared with the game's own
 * method constants. Bad input must yield no HostFile and a message that says what is wrong.
 */
#include "app/host_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/core/host_calls.h"
#include "support/case_name.h"

namespace app {
namespace {

// The default answers are not all 0: IsShowCommAgent answers 1, so a blanket zero for unset
// answers would fail here.
TEST(HostFile, WithoutAFileHasEveryMethodAndTheDefaultAnswers) {
  const HostFile file;
  for (const auto& method : kHostMethods) EXPECT_FALSE(file.isMissing(method.name)) << method.name;
  EXPECT_EQ(file.answer("getOpenday"), 0);
  EXPECT_EQ(file.answer("getPkgType"), 0);
  EXPECT_EQ(file.answer("IsShowCommAgent"), 1);
}

// The fakes are registered from this table, so it must name each method as
// the game looks it up; a drift would leave the game finding nothing.
TEST(HostFile, KnowsEveryMethodTheGameLooksUpAsTheGameLooksItUp) {
  // This list is kept by hand: a method added to the game must be added here as well as to
  // kHostMethods, or the comparison does not cover it.
  const ::HostMethod* const gameMethods[] = {
      &kHostInfo,         &kHostBackButtonClicked, &kHostShowOrHideAd,
      &kHostShowApp,      &kHostDisableExitDialog, &kHostGetOpenday,
      &kHostGetPkgType,   &kHostIsShowCommAgent,   &kHostShowPrivcyDlg,
      &kHostShowCommAgent};
  // The loop below only looks from the game's side to the table; the equal sizes catch an entry
  // that the table has and this list lacks.
  ASSERT_EQ(std::size(gameMethods), kHostMethods.size());
  for (const ::HostMethod* game : gameMethods) {
    const HostMethodInfo* known = findHostMethod(game->name);
    ASSERT_NE(known, nullptr) << game->name;
    EXPECT_STREQ(known->classPath, game->classPath) << game->name;
    EXPECT_STREQ(known->signature, game->signature) << game->name;
    // In a JNI signature the return type follows the closing parenthesis, so ")I" marks a method
    // that returns an int and ")V" one that returns nothing.
    const bool returnsInt = std::string_view(game->signature).ends_with(")I");
    EXPECT_EQ(known->returnsInt, returnsInt) << game->name;
    // The default is compared only where there is an int to return; for the other methods it has
    // no meaning.
    if (returnsInt) {
      EXPECT_EQ(known->defaultAnswer, game->fallback) << game->name;
    }
  }
}

TEST(HostFile, NoHostHasEveryMethodMissing) {
  const HostFile file = HostFile::noHost();
  for (const auto& method : kHostMethods) EXPECT_TRUE(file.isMissing(method.name)) << method.name;
}

TEST(HostFile, ReadsMissingMethodsAndAnswers) {
  std::string error;
  const auto file = HostFile::parse(
      R"({"missing": ["info", "showApp"],
          "answers": {"getOpenday": 20261224, "getPkgType": 1, "IsShowCommAgent": 0}})",
      &error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(file->isMissing("info"));
  EXPECT_TRUE(file->isMissing("showApp"));
  EXPECT_FALSE(file->isMissing("backButtonClicked"));
  EXPECT_EQ(file->answer("getOpenday"), 20261224);
  EXPECT_EQ(file->answer("getPkgType"), 1);
  EXPECT_EQ(file->answer("IsShowCommAgent"), 0);
}

// Each answer falls back by itself: setting getPkgType to 2 leaves IsShowCommAgent at its default
// of 1.
TEST(HostFile, WithOnlyAnswersKeepsEveryMethodPresent) {
  std::string error;
  const auto file = HostFile::parse(R"({"answers": {"getPkgType": 2}})", &error);
  ASSERT_TRUE(file) << error;
  EXPECT_FALSE(file->isMissing("getPkgType"));
  EXPECT_EQ(file->answer("getPkgType"), 2);
  EXPECT_EQ(file->answer("IsShowCommAgent"), 1);
}

// The problem is a fragment to be found in the message, not the whole message, so the wording
// around it may change.
struct BadHostFile {
  const char* text;
  const char* problem;
};

class HostFileMistake : public testing::TestWithParam<BadHostFile> {};

TEST_P(HostFileMistake, IsRefusedWithAMessage) {
  std::string error;
  EXPECT_FALSE(HostFile::parse(GetParam().text, &error));
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// Names are matched by case: "getOpenDay" is unknown although "getOpenday" exists. "info" is a
// known method but returns no int, so it cannot be given an answer. 1.5 and "1" are refused, not
// converted, and a misspelt member such as "missed" is an error, so that it cannot be overlooked.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, HostFileMistake,
    testing::Values(BadHostFile{"{", "not valid JSON"}, BadHostFile{"[]", "one JSON object"},
                    BadHostFile{R"({"missing": "info"})", "array"},
                    BadHostFile{R"({"missing": [3]})", "not a name"},
                    BadHostFile{R"({"missing": ["infos"]})", "unknown host method \"infos\""},
                    BadHostFile{R"({"answers": []})", "object"},
                    BadHostFile{R"({"answers": {"getOpenDay": 1}})", "unknown host method"},
                    BadHostFile{R"({"answers": {"info": 1}})", "returns nothing"},
                    BadHostFile{R"({"answers": {"getPkgType": "1"}})", "integer"},
                    BadHostFile{R"({"answers": {"getPkgType": 1.5}})", "integer"},
                    BadHostFile{R"({"answers": {"getOpenday": 99999999999}})", "32 bits"},
                    BadHostFile{R"({"missed": []})", "unknown member"}),
    tindrovel_testing::NameFrom<&BadHostFile::text>{});

TEST(HostFile, LoadNamesTheFileInItsErrors) {
  const auto path = std::filesystem::temp_directory_path() / "tindrovel-host-file-test.json";
  {
    // The inner block closes the stream, which flushes the text to disk before load() reads it.
    std::ofstream out(path);
    out << R"({"missing": ["nope"]})";
  }
  std::string error;
  EXPECT_FALSE(HostFile::load(path.string(), &error));
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  std::filesystem::remove(path);

  // The same path, now removed, must fail for a different reason: reading, not parsing.
  EXPECT_FALSE(HostFile::load(path.string(), &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// Answers are 32-bit ints on the host's side; one that does not fit must
// not wrap round (18446744073709551615 once read as -1).
struct AnswerCase {
  // The number is kept as text so that a row can hold values no 32-bit or 64-bit signed type could
  // carry into the JSON.
  const char* name;
  const char* number;
  bool fits;
};

class HostAnswerRange : public testing::TestWithParam<AnswerCase> {};

TEST_P(HostAnswerRange, TakesOnly32BitIntegers) {
  std::string error;
  const auto file = HostFile::parse(
      std::string(R"({"answers": {"getOpenday": )") + GetParam().number + "}}", &error);
  ASSERT_EQ(file.has_value(), GetParam().fits) << error;
  if (file) {
    // Comparing the answer as text with the number as written shows that it came through without
    // wrapping or losing digits.
    EXPECT_EQ(std::to_string(file->answer("getOpenday")), GetParam().number);
  } else {
    EXPECT_NE(error.find("does not fit in 32 bits"), std::string::npos) << error;
  }
}

// The first four rows stand on both sides of each 32-bit limit. The others would look harmless if
// merely cut to 32 bits: the low half of -9223372036854775808 is all zeros and would read as 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, HostAnswerRange,
    testing::Values(AnswerCase{"int_max", "2147483647", true},
                    AnswerCase{"int_min", "-2147483648", true},
                    AnswerCase{"above_int_max", "2147483648", false},
                    AnswerCase{"below_int_min", "-2147483649", false},
                    AnswerCase{"above_int64_max", "9223372036854775808", false},
                    AnswerCase{"uint64_max", "18446744073709551615", false},
                    AnswerCase{"int64_min", "-9223372036854775808", false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

struct UnreadableHostFile {
  const char* name;
  std::string path;
  const char* problem;
};

class HostFileUnreadable : public testing::TestWithParam<UnreadableHostFile> {};

// The whole message is compared here, so the prefix, the path and the reason are all fixed.
TEST_P(HostFileUnreadable, IsRefusedNamingTheFileAndWhy) {
  std::string error;
  EXPECT_FALSE(HostFile::load(GetParam().path, &error));
  EXPECT_EQ(error, "host file " + GetParam().path + ": " + GetParam().problem);
}

// /dev/zero never reaches an end of file, so load() has to stop at its size limit while reading;
// waiting for the end would hang the test.
INSTANTIATE_TEST_SUITE_P(
    Files, HostFileUnreadable,
    testing::Values(UnreadableHostFile{"folder", std::filesystem::temp_directory_path().string(),
                                       "is a folder"},
                    UnreadableHostFile{"endless_device", "/dev/zero", "is larger than 1 MiB"}),
    [](const testing::TestParamInfo<UnreadableHostFile>& info) {
      return std::string(info.param.name);
    });

TEST(HostFile, EchoesAnUnknownNameReadably) {
  std::string error;
  // The JSON escape \u0000 is a NUL in the name.
  const std::string name = std::string(R"(a\u0000b)") + std::string(200, 'c');
  EXPECT_FALSE(HostFile::parse(R"({"missing": [")" + name + R"("]})", &error));
  // The cut counts the name's own bytes, before escaping: "a", the NUL and "b" are 3, and 77 of
  // the 200 "c" make 80. The NUL then takes four characters in the message.
  EXPECT_EQ(error, "unknown host method \"a\\x00b" + std::string(77, 'c') + "...\"");
}

// The class path has slashes, as JNI's class lookup expects, and an unknown name gives null, so
// callers must check before using the result.
TEST(HostMethods, AreFoundByNameWithTheirClassAndSignature) {
  const HostMethodInfo* info = findHostMethod("showApp");
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info->classPath, "com/pp/sdk/WindPPUtil");
  EXPECT_STREQ(info->signature, "(Ljava/lang/String;)V");
  info = findHostMethod("backButtonClicked");
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info->classPath, "com/plendorix/tindrovel/TindroActivity");
  EXPECT_EQ(findHostMethod("nothing"), nullptr);
}

}  // namespace
}  // namespace app
