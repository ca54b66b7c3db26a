// A fresh world for each core test: its own writable folder and settings
// store, no game state, no host methods, and the log and trace captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

class CoreTestEnv : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Copies of what was captured so far (sinks may run on other threads).
  std::vector<std::string> logLines() const;
  std::vector<nlohmann::json> traceEvents() const;
  /// How often exactly `line` was logged.
  int countLogged(std::string_view line) const;
  bool logged(std::string_view line) const { return countLogged(line) > 0; }
  /// Trace events with "ev" equal to `kind`.
  std::vector<nlohmann::json> eventsOf(std::string_view kind) const;
  void clearCaptured();

  /// Writes `bytes` to `relative` under the asset root (folders created).
  void writeAsset(const std::string& relative, const std::string& bytes) const;

  std::filesystem::path dir_;
  std::filesystem::path assets_;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<nlohmann::json> events_;
  int logSink_ = 0;
  int traceSink_ = 0;
};
