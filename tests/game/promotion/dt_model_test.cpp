// The promoted-app icon: cache file names, the 5000-byte rule, which
// addresses are downloaded, and how a download is filed and shown.
#include "game/promotion/dt_model.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "../core/tiny_png.h"
#include "engine/res/file_loader.h"
#include "promotion_fixture.h"

namespace {

constexpr const char* kDefaultPicture = "gmore/dt/x1.qvjpg";

// A file that cannot be opened gives an empty string. Binary mode keeps line-ending translation
// from altering the bytes.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A PNG that decodes, padded after its end to `size` bytes.
void writePicture(const std::string& path, size_t size) {
  std::string bytes = kTinyPng;
  // The size must be at least the length of the tiny picture, or resize would cut into it. With
  // the picture whole, the file's size alone decides whether it is shown.
  bytes.resize(size, '\0');
  std::ofstream(path, std::ios::binary) << bytes;
}

// Shared by the tests that need a real icon and a data folder. The parameterized suites below add
// their own case type to it.
class Icon : public PromotionTest {
 protected:
  engine::RefPtr<DtModel> makeIcon() {
    engine::RefPtr<DtModel> icon = DtModel::create(kDefaultPicture);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The null
    // check below then keeps a failed create from crashing here.
    EXPECT_NE(icon, nullptr);
    if (icon) icon->setDefaultPicture(kDefaultPicture);
    return icon;
  }
  // Cached pictures lie directly in the data folder, not in a folder of their own.
  std::string inCache(const std::string& name) const { return dataDir() + "/" + name; }
};

struct CacheNameCase {
  const char* name;
  const char* url;
  const char* file;
};

const CacheNameCase kCacheNameCases[] = {
    {"Jpeg", "s://h.d/i/q.jpg", "shdiqjpg.jpg"},
    {"PngWithQuery", "s://h.d/q.png?v=2", "shdqpng?v=2.png"},
    {"CapitalPng", "s://h.d/q.PNG", "shdqPNG.jpg"},
    {"SlashedName", "a/b.jpg", "abjpg.jpg"},
    {"SameNameWithoutTheSlash", "ab.jpg", "abjpg.jpg"},
    {"Backslashes", "http:\\\\h\\p.png", "httphppng.png"},
};

class CacheName : public Icon, public testing::WithParamInterface<CacheNameCase> {};

TEST_P(CacheName, LeavesOutSlashesColonsAndDotsAndKeepsTheExtensionOfPng) {
  EXPECT_EQ(DtModel::getImagePath(GetParam().url), inCache(GetParam().file));
  EXPECT_TRUE(logged(std::string("getImagePath=") + inCache(GetParam().file)));
}

INSTANTIATE_TEST_SUITE_P(Addresses, CacheName, testing::ValuesIn(kCacheNameCases),
                         [](const testing::TestParamInfo<CacheNameCase>& info) {
                           return std::string(info.param.name);
                         });

struct ReplaceCase {
  const char* name;
  const char* text;
  const char* search;
  const char* replacement;
  const char* result;
};

// Removing "ab" from "aabb" leaves a new "ab", which must go too, so one pass over the text is not
// enough. A replacement that contains the search text would keep such a repetition going forever,
// so "a.b" with ".." for "." must stop at "a..b". An empty search text must return the input as it
// is.
const ReplaceCase kReplaceCases[] = {
    {"EveryOccurrence", "a.b.c", ".", "", "abc"},
    {"OneThatARemovalBringsTogether", "aabb", "ab", "", ""},
    {"AReplacementHoldingTheSearchEnds", "a.b", ".", "..", "a..b"},
    {"AnEmptySearchChangesNothing", "abc", "", "x", "abc"},
};

// The function under test is static and works on plain text, so this suite runs without the game
// harness.
class ReplaceAll : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAll, ReplacesUntilTheSearchTextIsGone) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(DtModel::replace_all(c.text, c.search, c.replacement), c.result);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReplaceAll, testing::ValuesIn(kReplaceCases),
                         [](const testing::TestParamInfo<ReplaceCase>& info) {
                           return std::string(info.param.name);
                         });

// The parameter is the size of a file already in the cache, one byte under the limit and exactly
// at it.
class CachedFile : public Icon, public testing::WithParamInterface<size_t> {};

TEST_P(CachedFile, IsShownFrom5000BytesOnAndAnySizeBlocksTheDownload) {
  serve();
  const std::string url = iconUrl("hayride.png");
  // The file must be in place before initNetPic, which looks in the cache first and returns true
  // when it can show what it finds.
  writePicture(DtModel::getImagePath(url), GetParam());
  engine::RefPtr<DtModel> icon = makeIcon();
  const bool shown = icon->initNetPic(url);
  // These frames give a download the chance to go out, so that the count of zero below means
  // something.
  frames(2);
  EXPECT_EQ(shown, GetParam() >= DtModel::kMinPictureBytes);
  // With the limit at 5000, a file of 4999 bytes leaves the default picture and one of 5000 bytes
  // is shown.
  EXPECT_EQ(shownPicture(icon.get()), shown ? DtModel::getImagePath(url) : kDefaultPicture);
  EXPECT_TRUE(logged("exit.size=" + std::to_string(GetParam())));
  EXPECT_EQ(iconRequestsSent(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CachedFile, testing::Values(size_t{4999}, size_t{5000}),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return "Bytes" + std::to_string(info.param);
                         });

TEST_F(Icon, ADownloadIsCachedByteForByteAndShown) {
  serve();
  const std::string url = iconUrl("hayride.png");
  engine::RefPtr<DtModel> icon = makeIcon();
  // Nothing is cached yet, so the answer is false and the default picture stays until a frame
  // delivers the download.
  EXPECT_FALSE(icon->initNetPic(url));
  EXPECT_EQ(shownPicture(icon.get()), kDefaultPicture);
  frames(1);
  const std::string sample =
      readBytes(std::string(TINDROVEL_TEST_SOURCE_DIR) + "/resources/promo/icons/hayride.png");
  EXPECT_EQ(readBytes(DtModel::getImagePath(url)), sample);
  EXPECT_EQ(shownPicture(icon.get()), DtModel::getImagePath(url));
  EXPECT_TRUE(logged("response code: 200"));
  EXPECT_TRUE(logged("onDownloadCompleted.size=" + std::to_string(sample.size())));
  // No partial file may stay in the data folder once the picture is filed under its own name.
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/.dtmodel.part"));
}

TEST_F(Icon, ADownloadUnder5000BytesIsKeptButNotShownAndBlocksLaterDownloads) {
  promo::ServerOptions small;
  // One byte under the limit for showing. These bytes are no whole picture either, yet they are
  // kept, unlike the 6000 of the next test: the check for a whole picture concerns downloads large
  // enough to be shown.
  small.iconBytes = 4999;
  serve("", small);
  const std::string url = iconUrl("hayride.png");
  engine::RefPtr<DtModel> icon = makeIcon();
  icon->initNetPic(url);
  frames(1);
  EXPECT_EQ(std::filesystem::file_size(DtModel::getImagePath(url)), 4999u);
  EXPECT_EQ(shownPicture(icon.get()), kDefaultPicture);
  // A fresh icon carries nothing over from the first, so what holds back its download is the file
  // in the cache. The count therefore stays at the first icon's one request.
  engine::RefPtr<DtModel> later = makeIcon();
  EXPECT_FALSE(later->initNetPic(url));
  frames(1);
  EXPECT_EQ(iconRequestsSent(), 1);
}

TEST_F(Icon, ADownloadCutShortOfAWholePictureIsNotKeptSoALaterIconFetchesItAgain) {
  promo::ServerOptions cut;
  cut.iconBytes = 6000;  // enough to be shown, too few for the whole picture
  serve("", cut);
  const std::string url = iconUrl("hayride.png");
  engine::RefPtr<DtModel> icon = makeIcon();
  icon->initNetPic(url);
  frames(1);
  EXPECT_TRUE(logged("DtModel::onDownloadCompleted " + url + ": not a whole picture, not kept"));
  EXPECT_FALSE(std::filesystem::exists(DtModel::getImagePath(url)));
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/.dtmodel.part"));
  EXPECT_EQ(shownPicture(icon.get()), kDefaultPicture);
  engine::RefPtr<DtModel> later = makeIcon();
  EXPECT_FALSE(later->initNetPic(url));
  frames(1);
  // With no file left behind, the second icon asks again: one request each makes two.
  EXPECT_EQ(iconRequestsSent(), 2);
}

TEST_F(Icon, AFailedDownloadWritesNothingAndKeepsTheDefault) {
  serve();
  // An icon the server does not have: a page that is no picture.
  const std::string url = iconUrl("missing.png");
  engine::RefPtr<DtModel> icon = makeIcon();
  icon->initNetPic(url);
  frames(1);
  EXPECT_TRUE(logged("response code: 404"));
  EXPECT_TRUE(logged("response failed"));
  EXPECT_TRUE(logged("error buffer: HTTP status 404"));
  // The body of a 404 answer must not reach the cache, where it would block later downloads of
  // this address.
  EXPECT_FALSE(std::filesystem::exists(DtModel::getImagePath(url)));
  EXPECT_EQ(shownPicture(icon.get()), kDefaultPicture);
}

struct NotRequestedCase {
  const char* name;
  const char* url;
};

// None of these addresses begins with http, and the first is also just three characters long.
const NotRequestedCase kNotRequestedCases[] = {
    {"ThreeCharacters", "a.b"},
    {"NotHttp", "ftp://127.0.0.1/icon.png"},
    {"FileAddress", "file:///etc/passwd"},
};

class NotRequested : public Icon, public testing::WithParamInterface<NotRequestedCase> {};

TEST_P(NotRequested, StartsNoDownloadAndShowsTheDefault) {
  engine::RefPtr<DtModel> icon = makeIcon();
  EXPECT_FALSE(icon->initNetPic(GetParam().url));
  // A download started by mistake would be sent by the end of this frame and show up in the count.
  frames(1);
  EXPECT_EQ(iconRequestsSent(), 0);
  EXPECT_EQ(shownPicture(icon.get()), kDefaultPicture);
}

INSTANTIATE_TEST_SUITE_P(Addresses, NotRequested, testing::ValuesIn(kNotRequestedCases),
                         [](const testing::TestParamInfo<NotRequestedCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Icon, TwoAddressesInARowAreEachFiledUnderTheirOwnName) {
  serve();
  const std::string first = iconUrl("hayride.png");
  const std::string second = iconUrl("pondpals.png");
  engine::RefPtr<DtModel> icon = makeIcon();
  icon->initNetPic(first);
  // Both addresses are asked before a frame runs, so the first answer arrives when the icon
  // already wants the second. Each answer must be filed by the address it was requested for, not
  // by the one the icon holds at that moment.
  icon->initNetPic(second);
  frames(1);
  const std::string icons = std::string(TINDROVEL_TEST_SOURCE_DIR) + "/resources/promo/icons/";
  EXPECT_EQ(readBytes(DtModel::getImagePath(first)), readBytes(icons + "hayride.png"));
  EXPECT_EQ(readBytes(DtModel::getImagePath(second)), readBytes(icons + "pondpals.png"));
  EXPECT_EQ(shownPicture(icon.get()), DtModel::getImagePath(second))
      << "the address asked last shows";
}

TEST_F(Icon, ANameTooLongForTheFileSystemIsNotWritten) {
  serve();
  // Letters pass into the cache name unchanged, so the 300 added here take it past the 255 bytes
  // that common file systems allow for one name.
  const std::string url = iconUrl("hayride.png") + "?" + std::string(300, 'v');
  engine::RefPtr<DtModel> icon = makeIcon();
  icon->initNetPic(url);
  frames(1);
  EXPECT_TRUE(logged("the name is too long for the file system"));
  EXPECT_EQ(shownPicture(icon.get()), kDefaultPicture);
  // Called directly, saveImage reports the same refusal as an empty path. One byte of data is
  // enough, since the name is what fails.
  EXPECT_EQ(DtModel::saveImage({'x'}, url), "");
}

}  // namespace
