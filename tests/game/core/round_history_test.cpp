// The history's records: their text in the store both ways, local times with
// their offset, and a store's rows read back with unreadable ones skipped.
#include "game/core/round_history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>

#include "engine/base/clock.h"
#include "engine/res/res_test_support.h"
#include "engine/store/settings_store.h"

namespace {

// Runs the test in a zone of its own, then puts the process's back.
class InZone {
 public:
  // The old value is copied before setenv, because the pointer from getenv may not outlive a
  // change to the variable. tzset then makes the C library take up the new zone.
  explicit InZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~InZone() {
    if (old_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", old_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string old_;
};

// An instant in Unix seconds, the zone to show it in and the expected text. POSIX zone strings
// count hours west of UTC, so "CET-1" is shown as +01:00 and "EST5" as -05:00.
struct TimeCase {
  const char* name;
  const char* zone;
  std::int64_t seconds;
  const char* shown;
};

void PrintTo(const TimeCase& c, std::ostream* out) {
  *out << c.name;
}

class LocalIsoTime : public ::testing::TestWithParam<TimeCase> {};

// In the WestAcrossMidnight case, 1798000000 is 04:26:40 UTC on 23 December; five hours earlier is
// 23:26:40 on the 22nd, so the date has to move with the clock.
TEST_P(LocalIsoTime, ShowsTheLocalClockWithItsOffset) {
  InZone zone(GetParam().zone);
  EXPECT_EQ(localIsoTime(GetParam().seconds), GetParam().shown);
}

// 1798058253 is 2026-12-23 20:37:33 UTC.
INSTANTIATE_TEST_SUITE_P(
    Zones, LocalIsoTime,
    ::testing::Values(
        TimeCase{"Utc", "UTC0", 1798058253, "2026-12-23T20:37:33+00:00"},
        TimeCase{"East", "CET-1", 1798058253, "2026-12-23T21:37:33+01:00"},
        TimeCase{"WestAcrossMidnight", "EST5", 1798000000, "2026-12-22T23:26:40-05:00"},
        TimeCase{"HalfHourZone", "IST-5:30", 1798058253, "2026-12-24T02:07:33+05:30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundRecordText, GoesThereAndBack) {
  const RoundRecord record{"2026-12-23T20:37:33+01:00", 3, 12, 36, 120};
  EXPECT_EQ(formatRoundRecord(record), "2026-12-23T20:37:33+01:00,3,12,36,120");
  EXPECT_EQ(parseRoundRecord(formatRoundRecord(record)), record);
}

TEST(RoundRecordText, TextsThatAreNotARecordGiveNothing) {
  // In order: no text, a field too few, a field too many, a blank in place of the T, a date
  // without a time, a letter for a number, an empty number, and a number too large for 32 bits.
  for (const char* text :
       {"", "2026-12-23T20:37:33+01:00,3,12,36", "2026-12-23T20:37:33+01:00,3,12,36,120,7",
        "2026-12-23 20:37:33+01:00,3,12,36,120", "2026-12-23,3,12,36,120",
        "2026-12-23T20:37:33+01:00,x,12,36,120", "2026-12-23T20:37:33+01:00,3,,36,120",
        "2026-12-23T20:37:33+01:00,3,12,36,99999999999"}) {
    EXPECT_EQ(parseRoundRecord(text), std::nullopt) << text;
  }
}

TEST(RoundHistory, AppendsRoundsPlayedNowAndSkipsRowsItCannotRead) {
  engine::testing::TempDir dir;
  engine::testing::LogCapture log;
  engine::SettingsStore store;
  ASSERT_TRUE(store.open(dir.file("settings.sqlite")));
  InZone zone("UTC0");
  // The fixed clock and the UTC zone make the stored time predictable, and both rounds get the
  // same one.
  engine::setWallClockSource([] { return std::int64_t{1798058253}; });
  appendRoundRecord(store, 2, 9, 27, 60);
  // Goes into the store directly as the second of three rows, so loading must log it as record 2
  // and still reach the round after it.
  store.appendHistory("not a round");
  appendRoundRecord(store, 0, 0, 0, 60);
  engine::setWallClockSource({});
  EXPECT_EQ(loadRoundHistory(store),
            (std::vector<RoundRecord>{{"2026-12-23T20:37:33+00:00", 2, 9, 27, 60},
                                      {"2026-12-23T20:37:33+00:00", 0, 0, 0, 60}}));
  EXPECT_EQ(log.countContaining("history: record 2 is not a round, skipped"), 1u);
}

}  // namespace
