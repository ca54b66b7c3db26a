// A writer process is killed (SIGKILL) at random moments; after each kill the
// store must open cleanly and every key must hold the value of its last
// finished write, or, for the one write in flight, the value it was writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>

#include "engine/res/res_test_support.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempDir;

constexpr int kKeys = 6;
constexpr int kRounds = 40;

std::string keyFor(std::int64_t n) {
  return "key" + std::to_string(n % kKeys);
}
// Even keys hold ints, odd keys hold texts carrying the same number.
bool isTextKey(std::int64_t n) {
  return (n % kKeys) % 2 == 1;
}
std::string textFor(std::int64_t n) {
  return "v\xff" + std::to_string(n) + std::string(n % 50, 'x');
}

// Child: writes n = first, first + 1, ... and reports each finished write on `fd`.
[[noreturn]] void writeForever(const std::string& path, std::int64_t first, int fd) {
  SettingsStore store;
  if (!store.open(path)) _exit(2);
  for (std::int64_t n = first;; ++n) {
    if (isTextKey(n)) {
      store.setString(keyFor(n), textFor(n));
    } else {
      store.setInt(keyFor(n), static_cast<int>(n));
    }
    if (write(fd, &n, sizeof n) != sizeof n) _exit(3);
  }
}

std::int64_t lastReported(int fd, std::int64_t none) {
  std::int64_t n = 0, last = none;
  while (read(fd, &n, sizeof n) == sizeof n) last = n;
  return last;
}

bool holds(const SettingsStore& store, std::int64_t n) {
  if (isTextKey(n)) return store.getString(keyFor(n), "") == textFor(n);
  return store.getInt(keyFor(n), -1) == static_cast<int>(n);
}

bool hasKey(const SettingsStore& store, const std::string& key) {
  for (const auto& entry : store.entries()) {
    if (entry.key == key) return true;
  }
  return false;
}

TEST(SettingsStoreCrashTest, KillingAWriterAtAnyMomentLeavesOldOrNewValues) {
  TempDir dir;
  LogCapture log;
  const std::string path = dir.file("settings.sqlite");
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicros(0, 60000);
  // finished[k]: the last write to key k known to have returned, -1 for none.
  std::map<std::string, std::int64_t> finished;
  std::int64_t next = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writeForever(path, next, fds[1]);
    }
    close(fds[1]);
    // Drain while waiting so the child never blocks on a full pipe.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::int64_t last = next - 1;
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(delayMicros(random));
    while (std::chrono::steady_clock::now() < until) {
      last = lastReported(fds[0], last);
      usleep(200);
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself with " << WEXITSTATUS(status);
    last = lastReported(fds[0], last);
    close(fds[0]);

    for (std::int64_t n = next; n <= last; ++n) finished[keyFor(n)] = n;
    const std::int64_t inFlight = last + 1;

    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    for (int k = 0; k < kKeys; ++k) {
      const std::string key = "key" + std::to_string(k);
      const bool wasWritten = finished.count(key) > 0;
      const bool newValue = keyFor(inFlight) == key && holds(store, inFlight);
      const bool oldValue = wasWritten ? holds(store, finished[key]) : !hasKey(store, key);
      EXPECT_TRUE(newValue || oldValue) << key;
      if (newValue) finished[key] = inFlight;
    }
    next = inFlight + 1;
  }
  EXPECT_EQ(log.countContaining("damaged"), 0u);
  EXPECT_FALSE(std::filesystem::exists(path + ".broken-1"));
  EXPECT_GT(next, kRounds * 2) << "the writer should have made progress";
}

}  // namespace
}  // namespace engine
