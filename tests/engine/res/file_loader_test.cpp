/*
 * Checks how the loader turns an asset name into a full path, reads the file and passes the bytes
 * through the read hook. Lookup goes to the asset root first and then to the search paths in the
 * order they were added, while absolute paths bypass both. A failed read yields empty data and a
 * log line, not an exception. The writable path is tested apart from this, at the end.
 */
#include "engine/res/file_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/res/res_test_support.h"

namespace engine {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempDir;

// Works on a loader of its own and not the shared one, so hooks and search paths vanish with the
// fixture and no teardown is needed.
class FileLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loader_.setAssetRoot(assets_.path());
    assets_.write("pics/a.png", "PNGDATA");
    assets_.write("layout/x.json", "{}");
  }

  TempDir assets_;
  FileLoader loader_;
  LogCapture log_;
};

TEST_F(FileLoaderTest, NamesWithAndWithoutAssetsPrefixOpenTheSameAsset) {
  const Data plain = loader_.getData("pics/a.png");
  const Data prefixed = loader_.getData("assets/pics/a.png");
  EXPECT_EQ(plain.view(), "PNGDATA");
  EXPECT_EQ(prefixed.view(), "PNGDATA");
  EXPECT_EQ(loader_.fullPathFor("assets/pics/a.png"), assets_.file("pics/a.png"));
}

TEST_F(FileLoaderTest, AbsolutePathsAreReadFromTheFileSystem) {
  TempDir other;
  const std::string path = other.write("elsewhere.bin", "xyz");
  EXPECT_EQ(loader_.fullPathFor(path), path);
  EXPECT_EQ(loader_.getData(path).view(), "xyz");
}

TEST_F(FileLoaderTest, SearchPathsAreTriedInOrderAfterTheRoot) {
  TempDir first, second;
  first.write("only_in_first.txt", "1");
  second.write("only_in_first.txt", "2");
  second.write("only_in_second.txt", "2");
  // The root has this name too, and its PNGDATA must win over the copy in a search path.
  second.write("pics/a.png", "shadowed");
  loader_.addSearchPath(first.path());
  loader_.addSearchPath(second.path());
  EXPECT_EQ(loader_.getString("only_in_first.txt"), "1");
  EXPECT_EQ(loader_.getString("only_in_second.txt"), "2");
  EXPECT_EQ(loader_.getString("pics/a.png"), "PNGDATA");
  // A name found nowhere still gets a path, the one it would have under the root, so a non-empty
  // result does not prove that the file exists.
  EXPECT_EQ(loader_.fullPathFor("missing.txt"), assets_.file("missing.txt"));
}

TEST_F(FileLoaderTest, TextModeAddsOneUncountedZeroByte) {
  const Data text = loader_.getData("layout/x.json", true);
  ASSERT_EQ(text.size(), 2u);
  // Index 2 lies one past the counted size. The extra zero lets the bytes be read as a C string
  // without changing what size() reports.
  EXPECT_EQ(text.data()[2], 0);
  EXPECT_EQ(loader_.getData("layout/x.json", false).size(), 2u);
}

TEST_F(FileLoaderTest, UnreadableNamesGiveEmptyDataAndOneLogLine) {
  assets_.write("empty.bin", "");
  std::filesystem::create_directories(assets_.file("a_folder"));
  struct Case {
    const char* name;
  } cases[] = {{""}, {"missing.png"}, {"empty.bin"}, {"a_folder"}, {"/no/such/file"}};
  // An empty file and a folder count as failures just like a missing file, so callers cannot tell
  // them apart. The log line repeats the name as it was given, not the resolved path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = log_.lines().size();
    EXPECT_TRUE(loader_.getData(c.name).empty());
    ASSERT_EQ(log_.lines().size(), before + 1);
    EXPECT_EQ(log_.lines().back(), std::string("Get data from file(") + c.name + ") failed!");
  }
}

TEST_F(FileLoaderTest, ReadHookSeesFullPathAndContentWithoutTerminator) {
  std::string seenPath;
  size_t seenSize = 0;
  loader_.setReadHook([&](const std::string& fullPath, std::uint8_t* bytes, size_t size) {
    seenPath = fullPath;
    seenSize = size;
    // The hook may change the bytes in place, and the caller receives the changed ones.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(bytes[i] - 1);
  });
  const Data text = loader_.getData("assets/layout/x.json", true);
  EXPECT_EQ(seenPath, assets_.file("layout/x.json"));
  EXPECT_EQ(seenSize, 2u);
  // "{" is 0x7B and "}" is 0x7D, so lowering each by one gives 0x7A and 0x7C, which are "z" and
  // "|".
  EXPECT_EQ(text.view(), "z|");
  EXPECT_EQ(text.data()[2], 0) << "the terminator is not transformed";
}

TEST_F(FileLoaderTest, ReadHookIsNotCalledWhenNothingWasRead) {
  int calls = 0;
  loader_.setReadHook([&](const std::string&, std::uint8_t*, size_t) { ++calls; });
  loader_.getData("missing.png");
  EXPECT_EQ(calls, 0);
}

TEST_F(FileLoaderTest, FileExistsOnlyForRegularFiles) {
  std::filesystem::create_directories(assets_.file("dir"));
  EXPECT_TRUE(loader_.isFileExist("pics/a.png"));
  EXPECT_TRUE(loader_.isFileExist("assets/pics/a.png"));
  EXPECT_FALSE(loader_.isFileExist("pics/b.png"));
  // A folder exists on disk, but it cannot be read as an asset and so gives false.
  EXPECT_FALSE(loader_.isFileExist("dir"));
  EXPECT_FALSE(loader_.isFileExist(""));
}

TEST_F(FileLoaderTest, WritablePathIsCreatedAndLosesTrailingSlash) {
  TempDir base;
  // None of the three levels exists yet, so setting the path has to create the parents as well.
  loader_.setWritablePath(base.file("deep/er/folder/"));
  EXPECT_EQ(loader_.writablePath(), base.file("deep/er/folder"));
  EXPECT_TRUE(std::filesystem::is_directory(loader_.writablePath()));
}

}  // namespace
}  // namespace engine
