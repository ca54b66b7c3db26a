/*
 * Tests assets that are stored with each byte raised by kScrambleOffset. The ScrambledNameTest
 * cases call the helpers directly: which paths count, undoing the shift, and the image format a
 * path asks for. The fixture installs the loading hook on the shared file loader, writes files as
 * assets and reads them back, so path lookup, unscrambling and decoding are tested together.
 */
#include "game/core/scrambled_assets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/res/file_loader.h"
#include "engine/res/image.h"
#include "game/core/core_test_env.h"
#include "game/core/tiny_png.h"

namespace {

// The stored form of a plain file, as the asset packer writes it.
std::string scrambled(const std::string& plain) {
  std::string out = plain;
  // The sum is cut back to one byte, so it wraps modulo 256 and subtracting the same offset
  // restores each value.
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) + kScrambleOffset);
  return out;
}

// Holds each byte value once, zero included, so a comparison has to cover all 256 bytes and not
// stop at a zero as C string functions do.
std::string allBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

class ScrambledAssetsTest : public CoreTestEnv {
 protected:
  void SetUp() override {
    CoreTestEnv::SetUp();
    installScrambledAssetLoading();
  }
  void TearDown() override {
    // The loader is shared by the whole process; a hook left in place would change what later
    // tests read.
    engine::FileLoader::shared().setReadHook(nullptr);
    CoreTestEnv::TearDown();
  }
  engine::FileLoader& loader() { return engine::FileLoader::shared(); }
};

TEST(ScrambledNameTest, OnlyTheExactLowercaseSuffixesCount) {
  struct Case {
    const char* path;
    bool scrambled;
  };
  // Only the end of the path decides: ".qerva" counts with nothing before the dot, "qerva" lacks
  // the dot, and a further ending such as ".png" cancels the match.
  const Case cases[] = {
      {"/a/comm/musicOn.qerva", true},
      {"/a/gmore/dt/bg.qvjpg", true},
      {"/a/pics/plist/trainlist.png", false},
      {"/a/qorbul/xl_sy.json", false},
      {"/a/comm/musicOn.QERVA", false},
      {"/a/comm/musicOn.qerva.png", false},
      {".qerva", true},
      {"qerva", false},
      {"", false},
      {"/a/b.qvjpgx", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isScrambledPath(c.path), c.scrambled) << c.path;
}

TEST(ScrambledNameTest, UnscramblingWrapsWithinOneByte) {
  std::string bytes = scrambled(allBytes());
  unscrambleBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  EXPECT_EQ(bytes, allBytes());
  // A stored byte below the offset comes back as byte - K + 256.
  std::uint8_t low = 0;
  unscrambleBytes(&low, 1);
  EXPECT_EQ(low, static_cast<std::uint8_t>(256 - kScrambleOffset));
}

// The word-at-a-time loop against the plain one, for every length that
// reaches each of its parts (rounds of 128 bytes, 32-byte blocks, the byte
// tail) at every start offset within a block; the bytes around the range
// stay untouched.
TEST(ScrambledNameTest, UnscramblingMatchesTheByteLoopForEveryLengthAndOffset) {
  // Spare bytes after the range, which show a block written past its end; the bytes before the
  // start offset do the same for the front.
  constexpr size_t kGuard = 8;
  for (size_t offset = 0; offset <= 33; ++offset) {
    // 300 is two rounds of 128, one block of 32 and a tail of 12, so the longest lengths pass
    // through each part of the loop.
    for (size_t length = 0; length <= 300; ++length) {
      std::vector<std::uint8_t> buffer(offset + length + kGuard);
      // 37 is odd, so the pattern takes 256 different values before it repeats, and a byte put in
      // the wrong place nearby shows up.
      for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i * 37 + 11);
      std::vector<std::uint8_t> expected = buffer;
      for (size_t i = offset; i < offset + length; ++i)
        expected[i] = static_cast<std::uint8_t>(expected[i] - kScrambleOffset);
      unscrambleBytes(buffer.data() + offset, length);
      ASSERT_EQ(buffer, expected) << "offset " << offset << ", length " << length;
    }
  }
}

TEST(ScrambledNameTest, ScrambledKindsForceTheirDecoder) {
  struct Case {
    const char* path;
    engine::ImageFormat format;
  };
  // The suffix alone picks the decoder. An uppercase suffix gives Auto, in line with
  // isScrambledPath, which does not count it either.
  const Case cases[] = {
      {"/a/comm/musicOn.qerva", engine::ImageFormat::Png},
      {"/a/gmore/dt/bg.qvjpg", engine::ImageFormat::Jpeg},
      {"/a/pics/plist/trainlist.png", engine::ImageFormat::Auto},
      {"/a/comm/musicOn.QVJPG", engine::ImageFormat::Auto},
  };
  for (const Case& c : cases) EXPECT_EQ(scrambledImageFormat(c.path), c.format) << c.path;
}

TEST_F(ScrambledAssetsTest, ScrambledPictureDecodesAsAPng) {
  writeAsset("comm/musicOn.qerva", scrambled(kTinyPng));
  engine::Image image;
  ASSERT_TRUE(image.initWithImageFile("comm/musicOn.qerva"));
  EXPECT_EQ(image.width(), 1);
  // One pixel of four bytes. The check must stop the test here, because the lines below index into
  // the pixels.
  ASSERT_EQ(image.pixels().size(), 4u);
  EXPECT_EQ(image.pixels()[0], 255);
  EXPECT_EQ(image.pixels()[3], 255);
}

TEST_F(ScrambledAssetsTest, ScrambledFilesReadAsTheirPlainBytes) {
  for (const char* name : {"comm/musicOn.qerva", "gmore/dt/bg.qvjpg"}) {
    writeAsset(name, scrambled(allBytes()));
    EXPECT_EQ(std::string(loader().getData(name).view()), allBytes()) << name;
  }
}

TEST_F(ScrambledAssetsTest, OtherFilesReadExactlyAsStored) {
  for (const char* name :
       {"pics/plist/trainlist.png", "qorbul/xl_sy.json", "comm/x.QERVA", "comm/x.qerva.png"}) {
    // Stored without the shift. If the hook touched these files, each byte would come back
    // changed.
    writeAsset(name, allBytes());
    EXPECT_EQ(std::string(loader().getData(name).view()), allBytes()) << name;
  }
}

TEST_F(ScrambledAssetsTest, TextModeReadEndsWithAZeroThatIsNotUnscrambled) {
  writeAsset("comm/t.qerva", scrambled("hello"));
  const engine::Data data = loader().getData("comm/t.qerva", true);
  // The size leaves out the added zero, which sits just after the text at index 5. Unscrambled
  // along with the text, it would read 256 - kScrambleOffset.
  ASSERT_EQ(data.size(), 5u);
  EXPECT_EQ(std::string(data.view()), "hello");
  EXPECT_EQ(data.data()[5], 0);
}

TEST_F(ScrambledAssetsTest, EmptyScrambledFileGivesEmptyDataAndTheFailureLine) {
  writeAsset("comm/empty.qerva", "");
  // A file without content is reported like a failed read, with the name as the caller gave it.
  EXPECT_TRUE(loader().getData("comm/empty.qerva").empty());
  EXPECT_TRUE(logged("Get data from file(comm/empty.qerva) failed!"));
}

TEST_F(ScrambledAssetsTest, AssetsPrefixOpensTheSameScrambledAsset) {
  writeAsset("comm/exit.qerva", scrambled("plain"));
  // With or without the "assets/" prefix the name leads to the same file, and its suffix still
  // gets it unscrambled.
  EXPECT_EQ(std::string(loader().getData("assets/comm/exit.qerva").view()), "plain");
  EXPECT_EQ(std::string(loader().getData("comm/exit.qerva").view()), "plain");
}

TEST_F(ScrambledAssetsTest, AbsolutePathsAreUnscrambledToo) {
  writeAsset("abs/a.qvjpg", scrambled("jpeg bytes"));
  // Uses the full path under the test's asset folder, so unscrambling must not depend on the name
  // being relative.
  EXPECT_EQ(std::string(loader().getData((assets_ / "abs/a.qvjpg").string()).view()), "jpeg bytes");
}

}  // namespace
