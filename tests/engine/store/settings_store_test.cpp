/*
 * Exercises a persistent settings store against real files in a temporary folder: typed reads with
 * defaults, replacement, recovery from damaged files, batches and a history of records. The base
 * fixture leaves its store closed, so a test opens it first unless the closed state is what it
 * checks. The batch fixture opens a second store on the same path, and comparing the two separates
 * what has reached the file from what just the writing store can see. Failures are judged by
 * captured log lines, and traced writes by a sink that the test must remove again.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/trace.h"
#include "engine/res/res_test_support.h"

namespace engine {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempDir;

// Members are destroyed in reverse order of declaration, so store_ goes first, while log_ and dir_
// still exist.
class SettingsStoreTest : public ::testing::Test {
 protected:
  std::string dbPath() const { return dir_.file("settings.sqlite"); }
  // Closing first means that later reads must come from the file. A failed assertion here returns
  // from this helper, not from the calling test, which would go on with a closed store.
  void reopen() {
    store_.close();
    ASSERT_TRUE(store_.open(dbPath()));
  }

  TempDir dir_;
  LogCapture log_;
  SettingsStore store_;
};

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefault) {
  ASSERT_TRUE(store_.open(dbPath()));
  EXPECT_TRUE(store_.getBool("isFirstTime", true));
  // The same missing key is asked with both defaults, since a fixed answer would satisfy one of
  // them by chance.
  EXPECT_FALSE(store_.getBool("isFirstTime", false));
  EXPECT_EQ(store_.getInt("coin", 7), 7);
  EXPECT_EQ(store_.getString("bscore", "dflt"), "dflt");
}

TEST_F(SettingsStoreTest, ValuesSurviveClosingAndReopening) {
  ASSERT_TRUE(store_.open(dbPath()));
  // The explicit length of 5 is needed: without it the constructor would stop at the zero byte and
  // keep just "a". The last two bytes are not valid UTF-8, so the value has to be stored as raw
  // bytes.
  const std::string binary("a\0b\xff\xfe", 5);
  store_.setBool("music", true);
  store_.setBool("sound", false);
  store_.setInt("min", INT32_MIN);
  store_.setInt("max", INT32_MAX);
  store_.setString("bscore", "10,10,27,10");
  store_.setString("empty", "");
  store_.setString("binary", binary);
  reopen();
  // The defaults passed from here on differ from the stored values, so a key that got lost in the
  // file cannot pass unnoticed.
  EXPECT_TRUE(store_.getBool("music", false));
  EXPECT_FALSE(store_.getBool("sound", true));
  EXPECT_EQ(store_.getInt("min", 0), INT32_MIN);
  EXPECT_EQ(store_.getInt("max", 0), INT32_MAX);
  EXPECT_EQ(store_.getString("bscore", ""), "10,10,27,10");
  EXPECT_EQ(store_.getString("empty", "x"), "");
  EXPECT_EQ(store_.getString("binary", ""), binary);
}

TEST_F(SettingsStoreTest, AKeyReadAsAnotherTypeGivesTheDefault) {
  ASSERT_TRUE(store_.open(dbPath()));
  store_.setBool("b", true);
  store_.setInt("i", 1);
  store_.setString("t", "1");
  // Types are matched, not converted. Key "i" holds 1 and "t" holds "1", which could both be read
  // as other types, yet the caller's default comes back.
  EXPECT_EQ(store_.getInt("b", 42), 42);
  EXPECT_EQ(store_.getString("b", "d"), "d");
  EXPECT_FALSE(store_.getBool("i", false));
  EXPECT_EQ(store_.getString("i", "d"), "d");
  EXPECT_FALSE(store_.getBool("t", false));
  EXPECT_EQ(store_.getInt("t", 42), 42);
}

TEST_F(SettingsStoreTest, AWriteReplacesValueAndType) {
  ASSERT_TRUE(store_.open(dbPath()));
  store_.setInt("k", 5);
  store_.setString("k", "five");
  // A key has one entry whatever its type: after the text is written, the old 5 is gone and an int
  // read falls back to -1.
  EXPECT_EQ(store_.getInt("k", -1), -1);
  EXPECT_EQ(store_.getString("k", ""), "five");
}

TEST_F(SettingsStoreTest, EntriesAreSortedByKey) {
  ASSERT_TRUE(store_.open(dbPath()));
  store_.setString("sound", "x");
  store_.setInt("coin", -3);
  store_.setBool("backGroundMusic", true);
  // The keys were written as sound, coin, backGroundMusic, so the order checked below comes from
  // sorting and not from insertion. Values are given as text whatever their type, for instance -3
  // as "-3".
  const auto entries = store_.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "backGroundMusic");
  EXPECT_EQ(entries[0].type, SettingsStore::Type::Bool);
  EXPECT_EQ(entries[0].value, "true");
  EXPECT_EQ(entries[1].key, "coin");
  EXPECT_EQ(entries[1].type, SettingsStore::Type::Int);
  EXPECT_EQ(entries[1].value, "-3");
  EXPECT_EQ(entries[2].key, "sound");
  EXPECT_EQ(entries[2].value, "x");
}

TEST_F(SettingsStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
  // 8192 equal bytes have no database header, so this file is unreadable from its very start.
  const std::string garbage(8192, 'G');
  dir_.write("settings.sqlite", garbage);
  ASSERT_TRUE(store_.open(dbPath()));
  EXPECT_EQ(log_.countContaining("moved it to"), 1u);
  EXPECT_EQ(store_.getInt("coin", 9), 9);
  // The replacement store must be writable too, not just empty.
  store_.setInt("coin", 1);
  EXPECT_EQ(store_.getInt("coin", 9), 1);
  // The file set aside takes the original name plus a numbered suffix, starting at 1. Binary mode
  // keeps the bytes unchanged for the comparison.
  std::ifstream kept(dbPath() + ".broken-1", std::ios::binary);
  const std::string keptBytes((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(keptBytes, garbage) << "the damaged file is kept, not deleted";
}

TEST_F(SettingsStoreTest, ADamagedDatabaseIsMovedAsideBesideEarlierOnes) {
  // With suffix 1 already taken, the next damaged file has to become .broken-2 and leave this one
  // in place.
  dir_.write("settings.sqlite.broken-1", "older");
  {
    // The inner scope destroys this store before the file is damaged below. 200 values of 100
    // bytes make at least 20000 bytes, enough for the damage to fall inside the file.
    SettingsStore writer;
    ASSERT_TRUE(writer.open(dbPath()));
    for (int i = 0; i < 200; ++i)
      writer.setString("key" + std::to_string(i), std::string(100, 'v'));
  }
  // Overwrite the middle of the file: the header stays, the b-tree pages do not.
  {
    // Opening for both reading and writing keeps the existing content; out alone would truncate
    // the file. The junk covers bytes 4106 to 10105.
    std::fstream f(dbPath(), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096 + 10);
    const std::string junk(6000, '\x5a');
    f.write(junk.data(), std::streamsize(junk.size()));
  }
  ASSERT_TRUE(store_.open(dbPath()));
  EXPECT_TRUE(std::filesystem::exists(dbPath() + ".broken-2"));
  EXPECT_EQ(log_.countContaining("is damaged"), 1u);
  // key1 held 100 letters before the damage, so getting the default shows that nothing was carried
  // over into the new store.
  EXPECT_EQ(store_.getString("key1", "fresh"), "fresh");
}

TEST_F(SettingsStoreTest, AClosedStoreGivesDefaultsAndDropsWritesEachWithALine) {
  // Opening does not create missing folders; it fails and keeps the reason for openProblem().
  EXPECT_FALSE(store_.open(dir_.file("no/such/folder/settings.sqlite")));
  EXPECT_FALSE(store_.isOpen());
  EXPECT_EQ(store_.openProblem(), "No such file or directory");
  store_.setInt("coin", 1);
  store_.setBool("sound", true);
  // The dropped 1 is not kept in memory either, so the default 3 comes back.
  EXPECT_EQ(store_.getInt("coin", 3), 3);
  EXPECT_TRUE(store_.entries().empty());
  // The line for a dropped write names the key and repeats why the store could not be opened.
  EXPECT_EQ(log_.countContaining("SettingsStore: writing coin dropped: cannot open " +
                                 dir_.file("no/such/folder/settings.sqlite") +
                                 ": No such file or directory"),
            1u);
  EXPECT_EQ(log_.countContaining("writing sound dropped"), 1u);
}

TEST_F(SettingsStoreTest, AFolderInPlaceOfTheFileIsNotOpenedAndLeftAlone) {
  std::filesystem::create_directories(dbPath());
  // A folder is refused, unlike a damaged file, which is moved aside and replaced.
  EXPECT_FALSE(store_.open(dbPath()));
  EXPECT_EQ(store_.openProblem(), "it is a folder");
  EXPECT_TRUE(std::filesystem::is_directory(dbPath()));
  EXPECT_FALSE(std::filesystem::exists(dbPath() + ".broken-1"));
  // Said once by whoever opened it, not by the store.
  EXPECT_EQ(log_.countContaining("cannot open"), 0u);
  ASSERT_TRUE(store_.open(dir_.file("other.sqlite")));
  // A successful open clears the problem left by the failed one.
  EXPECT_EQ(store_.openProblem(), "");
}

// A second connection to the same file sees what is on disk.
class SettingsStoreBatchTest : public SettingsStoreTest {
 protected:
  // A fatal failure in SetUp makes the test framework skip the test body, so the tests below can
  // rely on both stores being open.
  void SetUp() override {
    ASSERT_TRUE(store_.open(dbPath()));
    ASSERT_TRUE(onDisk_.open(dbPath()));
  }
  SettingsStore onDisk_;
};

TEST_F(SettingsStoreBatchTest, WritesReachTheDiskTogetherWhenTheOutermostBatchEnds) {
  {
    SettingsStore::Batch batch(store_);
    store_.setInt("currRound", 3);
    {
      // Batches nest: the end of this inner one stores nothing, because the outer batch is still
      // running.
      SettingsStore::Batch inner(store_);
      store_.setString("bscore", "1,2,3,4");
    }
    EXPECT_EQ(onDisk_.getString("bscore", "none"), "none") << "the inner batch ended";
    store_.setBool("sound", false);
    // The batch's own store reads what it wrote at once.
    EXPECT_EQ(store_.getInt("currRound", 0), 3);
    EXPECT_EQ(store_.getString("bscore", ""), "1,2,3,4");
    EXPECT_EQ(onDisk_.getInt("currRound", 0), 0);
    EXPECT_TRUE(onDisk_.entries().empty());
  }
  // The outer batch was destroyed at the end of the block, and its three writes are now visible to
  // the second store.
  EXPECT_EQ(onDisk_.getInt("currRound", 0), 3);
  EXPECT_EQ(onDisk_.getString("bscore", ""), "1,2,3,4");
  EXPECT_FALSE(onDisk_.getBool("sound", true));
  store_.setInt("highScore", 9);  // after the batch: each write on its own again
  EXPECT_EQ(onDisk_.getInt("highScore", 0), 9);
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(SettingsStoreBatchTest, EachWriteOfABatchIsTracedWhenItIsMadeInItsOrder) {
  std::vector<std::string> keys;
  // The sink holds a reference to keys, so it has to be removed before keys goes out of scope. It
  // filters by event kind because sinks are not limited to store events.
  const int sink = addTraceSink([&](const nlohmann::json& e) {
    if (e["ev"] == "store") keys.push_back(e["key"]);
  });
  {
    SettingsStore::Batch batch(store_);
    store_.setInt("currRound", 0);
    store_.setBool("isFirstTime", false);
    // Checked while the batch is still open: tracing happens at the write, not when the batch is
    // stored.
    EXPECT_EQ(keys, (std::vector<std::string>{"currRound", "isFirstTime"}));
    store_.setString("bscore", "10,10,10,10");
  }
  removeTraceSink(sink);
  EXPECT_EQ(keys, (std::vector<std::string>{"currRound", "isFirstTime", "bscore"}));
}

TEST_F(SettingsStoreBatchTest, ABatchThatCannotBeStoredSaysWhichWritesItLost) {
  // The store closed under a running batch (its process ending, say).
  {
    SettingsStore::Batch batch(store_);
    store_.setInt("currRound", 4);
    store_.setInt("coin", 5);
    // The two writes before this are still pending and are lost together, named in one line.
    // highScore comes after the close, so it is reported as a dropped write of its own.
    store_.close();
    store_.setInt("highScore", 6);
  }
  EXPECT_TRUE(onDisk_.entries().empty());
  EXPECT_EQ(log_.countContaining("the writes of currRound, coin were not stored"), 1u);
  EXPECT_EQ(log_.countContaining("writing highScore dropped"), 1u);
}

TEST_F(SettingsStoreBatchTest, TheHistoryReachesTheDiskWithTheBatchItWasAppendedIn) {
  {
    SettingsStore::Batch batch(store_);
    store_.appendHistory("first");
    store_.setInt("currRound", 1);
    // The length of 3 keeps the zero byte inside the record.
    store_.appendHistory(std::string("a\0b", 3));
    EXPECT_EQ(store_.history().size(), 2u) << "its own store reads it at once";
    EXPECT_TRUE(onDisk_.history().empty());
  }
  EXPECT_EQ(onDisk_.history(), (std::vector<std::string>{"first", std::string("a\0b", 3)}));
  EXPECT_EQ(onDisk_.getInt("currRound", 0), 1);
  store_.appendHistory("");
  // Two records from the batch and this one make 3.
  EXPECT_EQ(onDisk_.history().size(), 3u) << "outside a batch an append is durable at once";
}

TEST_F(SettingsStoreBatchTest, ABatchThatCannotBeStoredLosesItsHistoryToo) {
  {
    SettingsStore::Batch batch(store_);
    store_.setInt("coin", 5);
    store_.appendHistory("round");
    store_.close();
    store_.appendHistory("late");
  }
  EXPECT_TRUE(onDisk_.history().empty());
  EXPECT_TRUE(onDisk_.entries().empty());
  // Settings and history share the batch's fate, and the line lists both kinds in the order they
  // were written.
  EXPECT_EQ(log_.countContaining("the writes of coin, a history record were not stored"), 1u);
  EXPECT_EQ(log_.countContaining("a history record dropped"), 1u);
}

TEST_F(SettingsStoreTest, TheHistoryKeepsItsOrderAcrossReopeningAndStaysOutOfTheKeys) {
  ASSERT_TRUE(store_.open(dbPath()));
  // The records are deliberately out of alphabetical order, so sorting them, as entries() does
  // with keys, would show.
  for (const char* record : {"c", "a", "b"}) store_.appendHistory(record);
  store_.setInt("coin", 1);
  reopen();
  EXPECT_EQ(store_.history(), (std::vector<std::string>{"c", "a", "b"}));
  ASSERT_EQ(store_.entries().size(), 1u);
  EXPECT_EQ(store_.entries()[0].key, "coin");
}

TEST_F(SettingsStoreTest, AClosedStoreHasNoHistoryAndDropsAppendsWithALine) {
  EXPECT_TRUE(store_.history().empty());
  store_.appendHistory("x");
  // This store was never opened, so the reason is that it is not open, rather than a failed open.
  EXPECT_EQ(log_.countContaining("a history record dropped: the store is not open"), 1u);
}

TEST_F(SettingsStoreTest, EveryWriteIsTracedWithItsTypeAndValue) {
  ASSERT_TRUE(store_.open(dbPath()));
  std::vector<nlohmann::json> events;
  // Unfiltered on purpose: exactly four events for four writes also shows that a write causes no
  // further events.
  const int sink = addTraceSink([&](const nlohmann::json& e) { events.push_back(e); });
  store_.setBool("sound", true);
  store_.setInt("currRound", -2);
  store_.setString("bscore", "10,10");
  store_.setString("gbk", "\xc4\xe3\xba\xc3");  // not UTF-8
  removeTraceSink(sink);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["ev"], "store");
  EXPECT_EQ(events[0]["key"], "sound");
  EXPECT_EQ(events[0]["type"], "bool");
  EXPECT_EQ(events[0]["value"], true);
  EXPECT_EQ(events[1]["type"], "int");
  EXPECT_EQ(events[1]["value"], -2);
  EXPECT_EQ(events[2]["type"], "text");
  EXPECT_EQ(events[2]["value"], "10,10");
  // Text that is not UTF-8 is traced byte by byte, each byte as the code point of the same number:
  // 0xC4 becomes U+00C4.
  EXPECT_EQ(events[3]["value"], "\u00c4\u00e3\u00ba\u00c3");
  // The JSON library throws when it dumps a string that is not valid UTF-8, so this proves that
  // the conversion took place.
  EXPECT_NO_THROW((void)events[3].dump());
}

}  // namespace
}  // namespace engine
