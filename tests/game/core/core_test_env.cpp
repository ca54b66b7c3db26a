/*
 * Gives each core test a private temporary folder, an empty settings store and a captured log and
 * trace, then takes them down again. SetUp installs the sinks first, so what the later steps log
 * or trace is captured too. Both sinks append under one mutex, and the readers take the same mutex
 * and hand out copies, so a test can look while other threads still log. The order around the game
 * state matters in both directions: it is purged while a store may still be open, because its
 * destructor flushes.
 */
#include "game/core/core_test_env.h"

#include <fstream>
#include <random>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/host/host_bridge.h"
#include "engine/res/file_loader.h"
#include "engine/store/settings_store.h"
#include "game/core/game_data.h"

namespace {

// create_directory returns false when the name is already taken, so a clash with another test
// process draws a new number instead of sharing a folder.
std::filesystem::path freshTempDir() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto candidate = base / ("tindrovel-core-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
}

}  // namespace

void CoreTestEnv::SetUp() {
  dir_ = freshTempDir();
  assets_ = dir_ / "assets";
  std::filesystem::create_directories(assets_);
  engine::setLogToStderr(false);
  logSink_ = engine::addLogSink([this](std::string_view, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
  traceSink_ = engine::addTraceSink([this](const nlohmann::json& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
  });
  GameData::purge();
  engine::HostBridge::shared().unregisterAll();
  engine::FileLoader& loader = engine::FileLoader::shared();
  loader.setAssetRoot(assets_.string());
  loader.setWritablePath((dir_ / "data").string());
  engine::SettingsStore::shared().close();
  ASSERT_TRUE(engine::SettingsStore::shared().open(loader.writablePath() + "/settings.sqlite"));
}

void CoreTestEnv::TearDown() {
  // The state's destructor flushes: it must still find this test's store.
  GameData::purge();
  engine::SettingsStore::shared().close();
  engine::HostBridge::shared().unregisterAll();
  engine::removeTraceSink(traceSink_);
  // Both sinks hold this fixture's address, so they must be gone before the fixture is destroyed.
  engine::removeLogSink(logSink_);
  std::error_code ec;
  // The error_code form keeps a failed cleanup from throwing out of TearDown.
  std::filesystem::remove_all(dir_, ec);
}

std::vector<std::string> CoreTestEnv::logLines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<nlohmann::json> CoreTestEnv::traceEvents() const {
  std::lock_guard lock(mutex_);
  return events_;
}

int CoreTestEnv::countLogged(std::string_view line) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  // Whole lines are compared, so a line that merely contains the text does not count.
  for (const std::string& l : lines_) count += l == line ? 1 : 0;
  return count;
}

std::vector<nlohmann::json> CoreTestEnv::eventsOf(std::string_view kind) const {
  std::vector<nlohmann::json> out;
  // traceEvents() locks the mutex itself and returns a copy; taking the lock here as well would
  // deadlock.
  for (const nlohmann::json& event : traceEvents()) {
    if (event.value("ev", "") == kind) out.push_back(event);
  }
  return out;
}

void CoreTestEnv::clearCaptured() {
  std::lock_guard lock(mutex_);
  lines_.clear();
  events_.clear();
}

void CoreTestEnv::writeAsset(const std::string& relative, const std::string& bytes) const {
  const auto path = assets_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}
