/*
 * Runs the texture, sprite frame and animation caches against real files in a temporary folder.
 * Names go through the shared file loader, whose read hook records each path read, so a test can
 * tell a cache hit from a fresh read by counting. Frames hold the textures they are cut from,
 * animations hold frames, and the sprite helpers at the end draw on both the texture and the frame
 * cache. The caches and the loader are process-wide, so each test has to start with them empty and
 * leave them that way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "engine/res/animation_cache.h"
#include "engine/res/file_loader.h"
#include "engine/res/image.h"
#include "engine/res/sheet_fixture.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/sprite_from_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

using engine::testing::jpegBytes;
using engine::testing::LogCapture;
using engine::testing::pngBytes;
using engine::testing::TempDir;
using engine::testing::writeSheet;

// Gives each test an empty asset folder, a captured log and a record of file reads. The record
// holds full paths, as the hook receives them after the loader has resolved a name.
class CacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileLoader::shared().setAssetRoot(assets_.path());
    // Preloading reads on several threads at once.
    FileLoader::shared().setReadHook([this](const std::string& path, std::uint8_t*, size_t) {
      std::lock_guard lock(readsMutex_);
      reads_.push_back(path);
    });
  }
  // The hook captures `this`, so it must be taken out before the fixture is destroyed. Emptying
  // the caches keeps a texture of one test from answering a lookup in the next, where the same
  // names such as pics/a.png return with other contents.
  void TearDown() override {
    FileLoader::shared().setReadHook(nullptr);
    FileLoader::shared().setAssetRoot("");
    TextureCache::shared().removeAll();
    SpriteFrameCache::shared().removeAll();
    AnimationCache::shared().removeAll();
  }

  TempDir assets_;
  LogCapture log_;
  std::mutex readsMutex_;
  std::vector<std::string> reads_;
};

TEST_F(CacheTest, ATextureIsDecodedOncePerFile) {
  assets_.write("pics/a.png", pngBytes(6, 4));
  RefPtr<Texture> first = TextureCache::shared().addImage("pics/a.png");
  // Both spellings resolve to one full path, so the second call finds the first texture and reads
  // nothing.
  RefPtr<Texture> second = TextureCache::shared().addImage("assets/pics/a.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(reads_.size(), 1u);
  EXPECT_EQ(first->pixelsWide(), 6);
  EXPECT_EQ(first->pixelsHigh(), 4);
  EXPECT_EQ(first->path(), assets_.file("pics/a.png"));
  EXPECT_EQ(TextureCache::shared().getTextureForKey("pics/a.png"), first);
  EXPECT_EQ(TextureCache::shared().getTextureForKey(assets_.file("pics/a.png")), first);
}

TEST_F(CacheTest, UnusedTexturesGoAndAreDecodedAgainWhenAskedFor) {
  assets_.write("pics/kept.png", pngBytes(3, 3));
  assets_.write("pics/gone.png", pngBytes(5, 2));
  assets_.write("pics/sheet.png", pngBytes(8, 8));
  RefPtr<Texture> kept = TextureCache::shared().addImage("pics/kept.png");
  RefPtr<Texture> sheet = TextureCache::shared().addImageDeferred("pics/sheet.png");
  ASSERT_TRUE(kept && sheet);
  SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create("f", sheet, Rect(0, 0, 4, 4)), "f");
  // With this local reference still in place, the sheet would survive for that reason alone and
  // the test would not show that a frame counts as a user.
  sheet.reset();  // held by its frame now
  // The returned reference is dropped at the end of the statement, which leaves gone.png with no
  // holder outside the cache.
  ASSERT_TRUE(TextureCache::shared().addImage("pics/gone.png"));

  // Of three cached textures, kept.png is held by a local and sheet.png by its frame, so just
  // gone.png is removed. The second call further down finds nothing more to remove.
  EXPECT_EQ(TextureCache::shared().removeUnusedTextures(), 1u);
  EXPECT_EQ(TextureCache::shared().getTextureForKey("pics/gone.png"), nullptr);
  EXPECT_EQ(TextureCache::shared().getTextureForKey("pics/kept.png"), kept);
  EXPECT_NE(TextureCache::shared().getTextureForKey("pics/sheet.png"), nullptr);
  EXPECT_EQ(TextureCache::shared().removeUnusedTextures(), 0u);

  RefPtr<Texture> again = TextureCache::shared().addImage("pics/gone.png");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixelsWide(), 5);
  // Counts the reads of this one file, since the other two pictures add their own. One read is
  // from before the removal and one from after it.
  EXPECT_EQ(std::count_if(
                reads_.begin(), reads_.end(),
                [](const std::string& read) { return read.find("gone.png") != std::string::npos; }),
            2);
}

TEST_F(CacheTest, AFailedTextureIsNotRememberedAndIsTriedAgain) {
  EXPECT_EQ(TextureCache::shared().addImage("pics/late.png"), nullptr);
  EXPECT_EQ(log_.countContaining("pics/late.png"), 1u);
  // Remembering the failure would make the retry below return null although the file exists by
  // then.
  EXPECT_EQ(TextureCache::shared().size(), 0u);
  assets_.write("pics/late.png", pngBytes(2, 2));
  EXPECT_NE(TextureCache::shared().addImage("pics/late.png"), nullptr);
}

TEST_F(CacheTest, PreloadedPicturesAreReadOnceAndDecodedAsAddImageWould) {
  const int sides[] = {3, 40, 7, 120, 1};
  std::vector<std::string> names;
  for (int side : sides) {
    names.push_back("pics/p" + std::to_string(side) + ".png");
    // Adding 1 to the PNG height keeps side 1 from giving a height of 0: 1 / 2 + 1 = 1. Side 40
    // becomes a 40 x 20 JPEG, so both formats pass through the preload.
    assets_.write(names.back(),
                  side == 40 ? jpegBytes(side, side / 2) : pngBytes(side, side / 2 + 1));
  }
  std::vector<std::string> asked = names;
  asked.push_back("assets/" + names[1]);  // the same file again
  // Six names go in for five files. The repeated one has to be recognised by its full path before
  // reading, or the list of reads would hold it twice.
  TextureCache::shared().preloadImages(asked);
  // Copied now because the plain decodes below add to reads_. Both lists are sorted because
  // threads may finish in a different order on each run.
  std::vector<std::string> read = reads_;
  std::vector<std::string> expected;
  for (const std::string& name : names) expected.push_back(assets_.file(name));
  std::sort(read.begin(), read.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(read, expected) << "each file once, in any order";
  EXPECT_EQ(TextureCache::shared().size(), names.size());
  for (const std::string& name : names) {
    // Image reads through the loader but not through the texture cache, so it gives an independent
    // result to compare with and costs one read per name: 5 from the preload plus 5 here make 10.
    Image plain;
    ASSERT_TRUE(plain.initWithImageFile(name)) << name;
    RefPtr<Texture> texture = TextureCache::shared().addImage(name);
    ASSERT_TRUE(texture) << name;
    EXPECT_EQ(texture->pixelsWide(), plain.width()) << name;
    EXPECT_EQ(texture->pixelsHigh(), plain.height()) << name;
    EXPECT_EQ(texture->pixels(), plain.pixels()) << name;
    EXPECT_EQ(texture->path(), assets_.file(name));
  }
  // Each addImage found its texture: only the plain decodes above read again.
  EXPECT_EQ(reads_.size(), 2 * names.size());
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(CacheTest, PreloadLeavesFailuresToAddImageAndItsLogLine) {
  assets_.write("pics/good.png", pngBytes(4, 4));
  assets_.write("pics/damaged.png", std::string_view("not a picture at all"));
  assets_.write("pics/empty.png", std::string_view(""));
  // One name has no file, one has bytes that are no picture and one is empty. None of them may
  // stop good.png from being cached, whatever its place in the list.
  TextureCache::shared().preloadImages(
      {"pics/missing.png", "pics/damaged.png", "pics/good.png", "pics/empty.png"});
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_EQ(TextureCache::shared().size(), 1u);
  EXPECT_TRUE(TextureCache::shared().getTextureForKey("pics/good.png"));
  // The preload kept no trace of the failure, so addImage tries the file itself and writes the
  // single line that the caller gets to see.
  EXPECT_EQ(TextureCache::shared().addImage("pics/damaged.png"), nullptr);
  EXPECT_EQ(log_.countContaining("pics/damaged.png"), 1u);
  EXPECT_EQ(TextureCache::shared().addImage("pics/missing.png"), nullptr);
  EXPECT_EQ(log_.countContaining("pics/missing.png"), 1u);
}

TEST_F(CacheTest, PreloadReadsNothingThatIsCachedAlready) {
  assets_.write("pics/a.png", pngBytes(2, 2));
  RefPtr<Texture> first = TextureCache::shared().addImage("pics/a.png");
  TextureCache::shared().preloadImages({"pics/a.png", "assets/pics/a.png"});
  // The one read is from addImage. Both names in the preload list lead to the cached texture.
  EXPECT_EQ(reads_.size(), 1u);
  EXPECT_EQ(TextureCache::shared().addImage("pics/a.png"), first);
}

TEST_F(CacheTest, RemoveAllForgetsTexturesButHoldersKeepThem) {
  assets_.write("pics/a.png", pngBytes(3, 3));
  RefPtr<Texture> held = TextureCache::shared().addImage("pics/a.png");
  TextureCache::shared().removeAll();
  EXPECT_EQ(TextureCache::shared().getTextureForKey("pics/a.png"), nullptr);
  EXPECT_EQ(held->pixelsWide(), 3);
  // `held` keeps the old texture alive, so the new one cannot have the same address and comparing
  // the pointers is a sound check.
  EXPECT_NE(TextureCache::shared().addImage("pics/a.png"), held) << "decoded anew";
}

TEST_F(CacheTest, ADeferredTextureKnowsItsSizeAtOnceAndDecodesOnFirstUse) {
  assets_.write("pics/big.png", pngBytes(8, 5));
  RefPtr<Texture> texture = TextureCache::shared().addImageDeferred("pics/big.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->pixelsWide(), 8);
  EXPECT_EQ(texture->pixelsHigh(), 5);
  EXPECT_FALSE(texture->hasPixelsReady());
  EXPECT_EQ(TextureCache::shared().addImageDeferred("pics/big.png"), texture);
  // A plain addImage for a file that was first asked for as deferred returns the same texture and
  // does not force the decode, so the read count stays at 1.
  EXPECT_EQ(TextureCache::shared().addImage("pics/big.png"), texture) << "one texture per file";
  EXPECT_EQ(reads_.size(), 1u) << "only the header was needed so far";
  // This call triggers the decode: 8 x 5 pixels at four bytes each give 160 bytes, and the file is
  // read a second time for them.
  EXPECT_EQ(texture->pixels().size(), 8u * 5u * 4u);
  EXPECT_TRUE(texture->hasPixelsReady());
  EXPECT_EQ(reads_.size(), 2u);
  (void)texture->pixels();
  EXPECT_EQ(reads_.size(), 2u) << "decoded once";
}

TEST_F(CacheTest, ADeferredTextureWhoseBodyIsDamagedDrawsAsNothing) {
  std::vector<std::uint8_t> bytes = pngBytes(8, 5);
  // A PNG ends with an IEND chunk of 12 bytes, so taking off 20 also cuts into the chunk before
  // it.
  bytes.resize(bytes.size() - 20);  // header intact, image data cut short
  assets_.write("pics/cut.png", bytes);
  RefPtr<Texture> texture = TextureCache::shared().addImageDeferred("pics/cut.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->pixelsWide(), 8);
  // The size was promised from the header and stays at 8 wide. A failed decode shows as empty
  // pixels, so code that uses deferred textures must cope with a size that has no pixels behind
  // it.
  EXPECT_TRUE(texture->pixels().empty());
  EXPECT_GE(log_.countContaining("pics/cut.png"), 1u);
}

TEST_F(CacheTest, ADeferredTextureOfAFileThatIsNoPictureFailsAtOnce) {
  assets_.write("pics/notes.png", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'});
  // Without a readable header there is no size to promise, so the failure comes back as null here
  // and not later at the first use.
  EXPECT_EQ(TextureCache::shared().addImageDeferred("pics/notes.png"), nullptr);
  EXPECT_EQ(TextureCache::shared().addImageDeferred("pics/missing.png"), nullptr);
}

TEST_F(CacheTest, SpriteFramesComeFromTheSheetDescription) {
  writeSheet(assets_);
  SpriteFrameCache& frames = SpriteFrameCache::shared();
  // Returns true although one entry is unusable. The entry outside.png is skipped with a log line
  // and the other two are kept.
  ASSERT_TRUE(frames.addSpriteFramesWithFile("pics/sheet.plist", "pics/sheet.png"));
  EXPECT_EQ(frames.size(), 2u);
  RefPtr<SpriteFrame> plain = frames.getSpriteFrameByName("image0.png");
  RefPtr<SpriteFrame> rotated = frames.getSpriteFrameByName("image1.png");
  ASSERT_TRUE(plain && rotated);
  EXPECT_EQ(plain->rect(), Rect(0, 0, 16, 16));
  EXPECT_EQ(rotated->rect(), Rect(16, 0, 20, 10));
  EXPECT_TRUE(rotated->isRotated());
  EXPECT_EQ(rotated->offset(), Vec2(1, -1));
  // The original size, 24 x 14, is larger than the 20 x 10 rectangle in the sheet. Offset and
  // original size are kept apart from the rectangle.
  EXPECT_EQ(rotated->originalSize(), Size(24, 14));
  EXPECT_EQ(plain->texture(), TextureCache::shared().getTextureForKey("pics/sheet.png"));
  EXPECT_EQ(log_.countContaining("outside.png lies outside"), 1u);
}

TEST_F(CacheTest, TheSheetTextureDefaultsToTheOneTheDescriptionNames) {
  writeSheet(assets_);
  // With no texture argument the picture comes from the description itself, and it lands in the
  // texture cache under the same key as if it had been named.
  EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pics/sheet.plist"));
  EXPECT_NE(TextureCache::shared().getTextureForKey("pics/sheet.png"), nullptr);
}

TEST_F(CacheTest, UnusableSheetsAddNothingAndLogOnce) {
  assets_.write("pics/sheet.png", pngBytes(64, 32));
  assets_.write("bad/notxml.plist", "{{{");
  assets_.write("bad/noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
  writeSheet(assets_);
  // Each row fails at a different step: parsing, finding the frames, reading the description, and
  // loading the texture. The last row uses a good description, so the texture is the sole reason
  // it fails.
  struct Case {
    const char* plist;
    const char* texture;
    const char* logged;
  } cases[] = {
      {"bad/notxml.plist", "pics/sheet.png", "bad/notxml.plist: not XML"},
      {"bad/noframes.plist", "pics/sheet.png", "no \"frames\""},
      {"bad/missing.plist", "pics/sheet.png", "Get data from file(bad/missing.plist) failed!"},
      {"pics/sheet.plist", "pics/none.png", "texture pics/none.png cannot be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plist);
    const size_t before = log_.lines().size();
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile(c.plist, c.texture));
    EXPECT_EQ(SpriteFrameCache::shared().size(), 0u);
    // The count covers the log of all rows so far, so each expected text must fit one row alone.
    // Further lines about the same failure are allowed, hence the looser check on the total.
    EXPECT_EQ(log_.countContaining(c.logged), 1u);
    EXPECT_GE(log_.lines().size(), before + 1);
  }
}

TEST_F(CacheTest, AMissingFrameIsNullWithALogLine) {
  EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("image99.png"), nullptr);
  EXPECT_EQ(log_.countContaining("image99.png"), 1u);
  // Use this lookup where a missing frame is an expected answer. The total of one line shows that
  // it stayed silent.
  EXPECT_EQ(SpriteFrameCache::shared().findSpriteFrame("image99.png"), nullptr);
  EXPECT_EQ(log_.lines().size(), 1u) << "findSpriteFrame does not log";
}

TEST_F(CacheTest, AnimationsAreKeptByName) {
  writeSheet(assets_);
  ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pics/sheet.plist"));
  AnimationCache& animations = AnimationCache::shared();
  RefPtr<Animation> walk =
      Animation::create({SpriteFrameCache::shared().getSpriteFrameByName("image0.png"),
                         SpriteFrameCache::shared().getSpriteFrameByName("image1.png")},
                        0.1f, Animation::kForever);
  animations.addAnimation(walk, "animal0");
  // A null animation is not stored, so the size stays at 1 and a later lookup of the name behaves
  // as for one never added.
  animations.addAnimation(nullptr, "nothing");
  EXPECT_EQ(animations.size(), 1u);
  EXPECT_EQ(animations.getAnimation("animal0"), walk);
  EXPECT_EQ(animations.getAnimation("animal0")->frames().size(), 2u);
  EXPECT_EQ(animations.getAnimation("nothing"), nullptr);
  EXPECT_EQ(log_.countContaining("no animation named nothing"), 1u);
  animations.removeAll();
  EXPECT_EQ(animations.size(), 0u);
}

TEST_F(CacheTest, SpritesLoadTheirPictureThroughTheCaches) {
  writeSheet(assets_);
  assets_.write("pics/a.png", pngBytes(6, 4));
  ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pics/sheet.plist"));
  RefPtr<Sprite> fromFile = createSpriteFromFile("pics/a.png");
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->getContentSize(), Size(6, 4));
  EXPECT_EQ(fromFile->pictureName(), "pics/a.png") << "the asset name, not the full path";
  EXPECT_EQ(createSpriteFromFile("assets/pics/a.png")->pictureName(), "assets/pics/a.png")
      << "the name as given, though the texture is shared";
  // Changes a sprite that was made from a file, so the name has to move from the asset name to the
  // frame name.
  setSpriteFrameByName(*fromFile, "image1.png");
  EXPECT_EQ(fromFile->pictureName(), "image1.png") << "the name follows the picture shown";
  RefPtr<Sprite> fromFrame = createSpriteWithFrameName("image1.png");
  ASSERT_TRUE(fromFrame);
  // The sprite takes the frame's original size, 24 x 14, and not its 20 x 10 rectangle in the
  // sheet. Swapping in image0.png then changes the size to 16 x 16.
  EXPECT_EQ(fromFrame->getContentSize(), Size(24, 14));
  setSpriteFrameByName(*fromFrame, "image0.png");
  EXPECT_EQ(fromFrame->getContentSize(), Size(16, 16));
  setSpriteFrameByName(*fromFrame, "unknown.png");
  EXPECT_EQ(fromFrame->getSpriteFrame()->name(), "image0.png") << "an unknown frame is ignored";
  // Both creators return null when the picture cannot be found, so callers must check before they
  // use the sprite.
  EXPECT_EQ(createSpriteFromFile("pics/none.png"), nullptr);
  EXPECT_EQ(createSpriteWithFrameName("none.png"), nullptr);
}

}  // namespace
}  // namespace engine
