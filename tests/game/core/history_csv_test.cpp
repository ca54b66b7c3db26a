// The exported history: RFC 4180 quoting, a file compared byte for byte with
// a reference, the empty history, and files that cannot be written.
#include "game/core/history_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/res/res_test_support.h"

namespace {

// Binary mode keeps the bytes as stored, so the "\r\n" line ends are compared too. A file that
// cannot be opened reads as empty text.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FieldCase {
  const char* name;
  std::string field;
  std::string written;
};

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// the struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) {
  *out << c.name;
}

class CsvField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, IsQuotedOnlyWhenItMustBe) {
  EXPECT_EQ(csvField(GetParam().field), GetParam().written);
}

// A comma, a quote, a line feed or a carriage return forces quoting; blanks alone do not. Inside,
// each quote is doubled before the whole is wrapped, so the two quotes around hi become four and
// the field gains six characters with the outer pair.
INSTANTIATE_TEST_SUITE_P(Rfc4180, CsvField,
                         ::testing::Values(FieldCase{"Plain", "counting", "counting"},
                                           FieldCase{"Empty", "", ""},
                                           FieldCase{"Comma", "a,b", "\"a,b\""},
                                           FieldCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
                                           FieldCase{"LineFeed", "a\nb", "\"a\nb\""},
                                           FieldCase{"CarriageReturn", "a\rb", "\"a\rb\""},
                                           FieldCase{"SpacesKept", " a ", " a "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryCsv, MatchesTheReferenceFile) {
  // The values stand in the order of the header line: time, training, right answers, score,
  // seconds.
  const std::vector<RoundRecord> records = {
      {"2026-11-24T08:05:00+01:00", 0, 4, 12, 60},
      {"2026-11-24T08:07:10+01:00", 1, 0, 0, 60},
      {"2026-12-23T20:37:33-05:00", 2, 9, 27, 60},
      {"2026-12-23T20:40:01+05:30", 3, 12, 36, 120},
      // A training this build does not know keeps its number.
      {"2026-12-23T21:00:00+00:00", 7, 1, 3, 60},
  };
  engine::testing::TempDir dir;
  std::string error;
  ASSERT_TRUE(writeHistoryCsv(records, dir.file("history.csv"), &error)) << error;
  EXPECT_EQ(readFile(dir.file("history.csv")),
            readFile(std::string(TINDROVEL_TEST_SOURCE_DIR) +
                     "/tests/game/core/data/history_reference.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("history.csv.part")));
}

TEST(HistoryCsv, AnEmptyHistoryIsTheHeaderLineAlone) {
  EXPECT_EQ(historyCsv({}), "time,training,right_answers,score,seconds\r\n");
}

TEST(HistoryCsv, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  engine::testing::TempDir dir;
  std::string error;
  EXPECT_FALSE(writeHistoryCsv({}, dir.file("no/such/folder/history.csv"), &error));
  EXPECT_EQ(error, "cannot write " + dir.file("no/such/folder/history.csv") +
                       ": No such file or directory");
  // Here the folder exists but a directory already holds the target name. The failure must leave
  // that directory in place and no .part file beside it.
  std::filesystem::create_directories(dir.file("taken"));
  EXPECT_FALSE(writeHistoryCsv({}, dir.file("taken"), &error));
  EXPECT_NE(error.find("cannot write " + dir.file("taken")), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("taken.part")));
}

TEST(HistoryCsv, ReplacesAnOlderExportWhole) {
  engine::testing::TempDir dir;
  // The old file is much longer than the header line, so any x left behind would show that it was
  // overwritten without being cut. The null error pointer is allowed here, where the write
  // succeeds.
  dir.write("history.csv", std::string(10000, 'x'));
  ASSERT_TRUE(writeHistoryCsv({}, dir.file("history.csv"), nullptr));
  EXPECT_EQ(readFile(dir.file("history.csv")), historyCsv({}));
}

}  // namespace
