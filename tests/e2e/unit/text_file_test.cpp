/*
 * Tests reading a whole file into a string under a size limit, with a folder that is made before a
 * test and removed after it. One test reads a file of exactly the allowed size, and a table lists
 * inputs that must be refused with a reason.
 */
#include "app/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time in separate folders.
    dir_ = fs::temp_directory_path() / ("tindrovel-text-file-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(TextFileTest, ReadsAFileUpToItsLimitWithEveryByte) {
  // The first 13 bytes include a NUL, and the padding brings the size to exactly kMiB, which is
  // still allowed.
  const std::string bytes = std::string("wait 1\n\0tap 2", 13) + std::string(kMiB - 13, 'x');
  std::string text;
  std::string problem;
  ASSERT_TRUE(readTextFile(write("exact", bytes), kMiB, &text, &problem)) << problem;
  EXPECT_EQ(text, bytes);
}

struct RefusedFile {
  const char* name;
  const char* path;  // "" : the test's folder; "big": a file one byte over the limit
  const char* problem;
};

class RefusedTextFile : public TextFileTest, public testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedTextFile, SaysWhy) {
  // The parameters are built before the fixture has its folder, so two of them are markers that
  // become real paths here.
  std::string path = GetParam().path;
  if (path.empty()) path = dir_.string();
  if (path == "big") path = write("big", std::string(kMiB + 1, 'x'));
  std::string text = "untouched";
  std::string problem;
  EXPECT_FALSE(readTextFile(path, kMiB, &text, &problem));
  EXPECT_EQ(problem, GetParam().problem);
  // On failure the caller's string must keep its old content.
  EXPECT_EQ(text, "untouched");
}

// The device /dev/zero has no end, so reading has to stop once the limit is passed.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTextFile,
    testing::Values(RefusedFile{"folder", "", "is a folder"},
                    RefusedFile{"missing", "/nonexistent/tindrovel.scenario",
                                "cannot be read (No such file or directory)"},
                    RefusedFile{"endless_device", "/dev/zero", "is larger than 1 MiB"},
                    RefusedFile{"over_the_limit", "big", "is larger than 1 MiB"}),
    [](const testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
