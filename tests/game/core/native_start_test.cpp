// The start hook creates the process's one application object, so it runs in
// a program of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/core/native_exports.h"
#include "game/core/tindro_application.h"

namespace {

TEST(NativeStartTest, StartHookLogsUnderMainAndCreatesTheOneApplication) {
  std::vector<std::string> tags;
  engine::setLogToStderr(false);
  const int sink = engine::addLogSink(
      [&tags](std::string_view tag, std::string_view) { tags.emplace_back(tag); });
  ASSERT_EQ(engine::Application::instance(), nullptr);

  tindrovel_native_start(nullptr);
  engine::Application* app = engine::Application::instance();
  EXPECT_NE(dynamic_cast<TindroApplication*>(app), nullptr);
  EXPECT_EQ(tags, std::vector<std::string>{"main"});

  tindrovel_native_start(nullptr);
  EXPECT_EQ(engine::Application::instance(), app);
  engine::removeLogSink(sink);
}

}  // namespace
