/*
 * Calls the desktop's host methods the way the engine would: the fixture registers them with the
 * host bridge, and a test looks one up by class path, name and signature and calls what it finds.
 * The effects are read back from the fake dialogs, from the log lines a sink collects and, for the
 * back button, from the director. The bridge and the director are shared by the whole process, so
 * both are cleaned up around each test.
 */
#include "app/desktop/desktop_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/host_file.h"
#include "engine/base/log.h"
#include "engine/host/host_bridge.h"
#include "engine/res/file_loader.h"
#include "engine/scene/director.h"
#include "fake_dialogs.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The desktop's host methods registered as the boot registers them, over an
// asset folder of our own.
class DesktopHostTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test programs running side by side out of each other's
  // files. The text subfolder is made here because writeAsset creates no folders.
  void SetUp() override {
    assets_ = fs::temp_directory_path() / ("tindrovel-host-" + std::to_string(::getpid()));
    fs::create_directories(assets_ / "text");
    engine::FileLoader::shared().setAssetRoot(assets_.string());
    sink_ = engine::addLogSink(
        [this](std::string_view, std::string_view line) { lines_.emplace_back(line); });
    engine::Director::instance().reset();
    registerHostMethods(HostFile(), desktopHostMethods(dialogs_));
  }
  // The sink's lambda holds this fixture's address, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override {
    engine::removeLogSink(sink_);
    engine::HostBridge::shared().unregisterAll();
    engine::Director::instance().reset();
    fs::remove_all(assets_);
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // host method reads it.
  void writeAsset(const std::string& name, const std::string& text) {
    std::ofstream(assets_ / name) << text;
  }
  // A method that isn't found fails the test, but the ASSERT returns from this helper only: the
  // test's remaining lines still run.
  void call(const HostMethodInfo& method, const std::vector<engine::HostValue>& args = {}) {
    auto found = engine::HostBridge::shared().find(method.classPath, method.name, method.signature);
    ASSERT_TRUE(found.has_value()) << method.name;
    found->callVoid(args);
  }
  bool logged(const std::string& line) const {
    for (const std::string& l : lines_) {
      if (l == line) return true;
    }
    return false;
  }

  fs::path assets_;
  FakeDialogs dialogs_;
  int sink_ = 0;
  std::vector<std::string> lines_;
};

TEST_F(DesktopHostTest, LogsWhatTheMethodsWithoutADesktopMeaningAreAsked) {
  call(*findHostMethod("info"), {1001});
  call(*findHostMethod("showOrHideAd"), {1002});
  call(*findHostMethod("disableExitDialog"), {1});
  call(*findHostMethod("showApp"), {std::string("com.example.app")});
  EXPECT_TRUE(logged("desktop host: info(1001)"));
  EXPECT_TRUE(logged("desktop host: showOrHideAd(1002)"));
  EXPECT_TRUE(logged("desktop host: disableExitDialog(1)"));
  EXPECT_TRUE(logged("desktop host: showApp(\"com.example.app\")"));
  EXPECT_TRUE(dialogs_.asked.empty());
  EXPECT_TRUE(dialogs_.shown.empty());
}

// The first question gets the fake's initial answer and the director runs on. The second gets a
// yes and ends it, and two entries in asked show that the question is put again each time.
TEST_F(DesktopHostTest, BackButtonAsksAndEndsTheEngineOnlyOnYes) {
  call(*findHostMethod("backButtonClicked"));
  EXPECT_EQ(dialogs_.asked, (std::vector<std::string>{"Korvadel: Leave the game?"}));
  EXPECT_FALSE(engine::Director::instance().hasEnded());

  dialogs_.answer = true;
  call(*findHostMethod("backButtonClicked"));
  EXPECT_EQ(dialogs_.asked.size(), 2u);
  EXPECT_TRUE(engine::Director::instance().hasEnded());
}

TEST_F(DesktopHostTest, ShowsThePrivacyNoticeAndTheAgreementFromTheAssetPack) {
  writeAsset("text/privacy.txt", "We keep nothing.");
  writeAsset("text/agreement.txt", "Play nicely.");
  call(*findHostMethod("showPrivcyDlg"), {1});
  call(*findHostMethod("showCommAgent"), {0});
  EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Privacy notice: We keep nothing.",
                                                      "User agreement: Play nicely."}));
}

// SetUp makes the text folder but no file in it, so the notice ends in a log line instead of an
// empty dialog.
TEST_F(DesktopHostTest, ShowsNothingWhenATextIsMissing) {
  call(*findHostMethod("showPrivcyDlg"), {1});
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_TRUE(logged("desktop host: no text in text/privacy.txt"));
}

TEST_F(DesktopHostTest, IntMethodsStillAnswerFromTheHostFile) {
  HostFile host;
  host.setAnswer("getOpenday", 20261224);
  // Registers on top of what SetUp registered, so the lookups below must find the new entry with
  // the set answer. IsShowCommAgent is given no answer here and still yields 1.
  registerHostMethods(host, desktopHostMethods(dialogs_));
  const HostMethodInfo& openday = *findHostMethod("getOpenday");
  const HostMethodInfo& agent = *findHostMethod("IsShowCommAgent");
  auto& bridge = engine::HostBridge::shared();
  EXPECT_EQ(bridge.find(openday.classPath, openday.name, openday.signature)->callInt(), 20261224);
  EXPECT_EQ(bridge.find(agent.classPath, agent.name, agent.signature)->callInt(), 1);
}

}  // namespace
}  // namespace app
