/*
 * Drives the game's calls into its host through fakes registered on the shared HostBridge. A fake
 * is found by class path, name and signature, records its arguments and gives a fixed answer; with
 * no fake, the call logs a line and gives a fallback. GameData::showAd and GameData::ExitGame are
 * tested on top of this, with the shared Director telling whether the engine was ended.
 */
#include "game/core/host_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "game/core/core_test_env.h"
#include "game/core/game_data.h"

namespace {

using engine::HostValue;

class HostCallsTest : public CoreTestEnv {
 protected:
  // The director is one shared instance, so it is reset before and after each test; otherwise an
  // end asked for by one test could still show in the next one's hasEnded().
  void SetUp() override {
    CoreTestEnv::SetUp();
    engine::Director::instance().reset();
  }
  void TearDown() override {
    engine::Director::instance().reset();
    CoreTestEnv::TearDown();
  }
  // Registers `method` as a fake that records its arguments and answers `answer`.
  void fake(const HostMethod& method, HostValue answer = {}) {
    engine::HostBridge::shared().registerMethod(method.classPath, method.name, method.signature,
                                                [this, answer](const std::vector<HostValue>& args) {
                                                  // The answer is copied into the fake, but calls_ is
                                                  // reached through the fixture, so the fake may only
                                                  // be called while the fixture lives.
                                                  calls_.push_back(args);
                                                  return answer;
                                                });
  }
  // One entry for each call to a fake, holding that call's whole argument list. Tests that count
  // calls inside a loop clear it on each pass.
  std::vector<std::vector<HostValue>> calls_;
};

const HostMethod* const kVoidMethods[] = {&kHostInfo,          &kHostShowOrHideAd,
                                          &kHostShowApp,       &kHostDisableExitDialog,
                                          &kHostShowPrivcyDlg, &kHostShowCommAgent};

TEST_F(HostCallsTest, FoundVoidMethodsAreCalledWithTheirArgument) {
  for (const HostMethod* method : kVoidMethods) {
    calls_.clear();
    fake(*method);
    // The argument has to fit the signature: a method taking one string gets "com.x", the others
    // get the number 7.
    const HostValue arg = std::string(method->signature) == "(Ljava/lang/String;)V"
                              ? HostValue("com.x")
                              : HostValue(7);
    EXPECT_TRUE(callHostVoid(*method, {arg})) << method->name;
    ASSERT_EQ(calls_.size(), 1u) << method->name;
    EXPECT_EQ(calls_[0], std::vector<HostValue>{arg}) << method->name;
  }
}

TEST_F(HostCallsTest, MissingMethodsLogTheirLineAndGiveTheirFallback) {
  struct Case {
    const HostMethod* method;
    const char* line;
    // What callHostInt gives when the method is not found; the rows for void methods leave it
    // unused.
    int fallback;
  };
  // The expected lines are fixed texts and need not contain the constant's name: kHostInfo and
  // kHostShowOrHideAd share the payProp line.
  const Case cases[] = {
      {&kHostInfo, "jni-java: payProp method not exist!", 0},
      {&kHostShowOrHideAd, "jni-java: payProp method not exist!", 0},
      {&kHostShowApp, "jni-java: showApp method not exist!", 0},
      {&kHostDisableExitDialog, "jni-java: disableExitDialog method not exist!", 0},
      {&kHostGetOpenday, "jni-java: getShowTime method not exist!", 0},
      {&kHostGetPkgType, "jni-java: getPkgType method not exist!", 0},
      {&kHostIsShowCommAgent, "jni-java: IsShowCommAgent method not exist!", 1},
      {&kHostShowPrivcyDlg, "jni-java: showPrivcyDlg method not exist!", 0},
      {&kHostShowCommAgent, "jni-java: showCommAgent method not exist!", 0},
  };
  for (const Case& c : cases) {
    // Cleared for each row, because the first two rows expect the same line and the second would
    // otherwise count 2.
    clearCaptured();
    // "()I" is the JNI signature for no arguments and an int result, so it picks the caller to
    // test.
    if (std::string(c.method->signature) == "()I") {
      EXPECT_EQ(callHostInt(*c.method), c.fallback) << c.method->name;
    } else {
      EXPECT_FALSE(callHostVoid(*c.method, {1})) << c.method->name;
    }
    EXPECT_EQ(countLogged(c.line), 1) << c.method->name;
  }
}

TEST_F(HostCallsTest, FoundIntMethodsGiveTheHostsAnswer) {
  for (const HostMethod* method : {&kHostGetOpenday, &kHostGetPkgType, &kHostIsShowCommAgent}) {
    fake(*method, 20260101);
    EXPECT_EQ(callHostInt(*method), 20260101) << method->name;
  }
}

TEST_F(HostCallsTest, MethodsAreLookedUpOnTheirOwnClassAndSignature) {
  EXPECT_STREQ(kHostInfo.classPath, "com/plendorix/tindrovel/TindroActivity");
  EXPECT_STREQ(kHostBackButtonClicked.classPath, "com/plendorix/tindrovel/TindroActivity");
  EXPECT_STREQ(kHostShowApp.classPath, "com/pp/sdk/WindPPUtil");
  // The same name on the other class or with another signature is not it.
  engine::HostBridge::shared().registerMethod(kPromotionUtilClass, "info", "(I)V",
                                              [](const auto&) { return HostValue{}; });
  // This one has the right class and name but takes no int, while the one above has the right
  // signature on the other class. A lookup by name alone would accept either, and the call below
  // would return true.
  engine::HostBridge::shared().registerMethod(kHostActivityClass, "info", "()V",
                                              [](const auto&) { return HostValue{}; });
  EXPECT_FALSE(callHostVoid(kHostInfo, {1}));
}

TEST_F(HostCallsTest, ShowAdLogsTwiceThenPassesTheCode) {
  fake(kHostInfo);
  for (int code : {1001, 1002, 1}) {
    calls_.clear();
    clearCaptured();
    GameData::showAd(code);
    EXPECT_EQ(countLogged("CommonUtils::showAd "), 2);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0], std::vector<HostValue>{code});
  }
}

TEST_F(HostCallsTest, ShowAdWithoutTheHostOnlyLogs) {
  GameData::showAd(1001);
  EXPECT_EQ(countLogged("CommonUtils::showAd "), 2);
  EXPECT_TRUE(logged("jni-java: payProp method not exist!"));
  // A missing ad method must not stop the game, unlike a missing exit method, which ends the
  // engine.
  EXPECT_FALSE(engine::Director::instance().hasEnded());
}

TEST_F(HostCallsTest, ExitGameHandsTheRequestToTheHostAndRunsOn) {
  fake(kHostBackButtonClicked);
  GameData::ExitGame();
  EXPECT_EQ(calls_.size(), 1u);
  // These bytes are not valid UTF-8 and must match the log exactly, so they stay as escapes;
  // re-encoding them would break the comparison.
  EXPECT_TRUE(logged("jni:\xb4\xcb\xba\xaf\xca\xfd\xb4\xe6\xd4\xda"));
  EXPECT_FALSE(engine::Director::instance().hasEnded());
}

TEST_F(HostCallsTest, ExitGameWithoutTheHostLogsTwoLinesAndEndsTheEngine) {
  GameData::ExitGame();
  const std::vector<std::string> lines = logLines();
  const std::vector<std::string> expected = {
      "jni:\xb4\xcb\xba\xaf\xca\xfd\xb2\xbb\xb4\xe6\xd4\xda",
      "jni-java\xba\xaf\xca\xfd\xd6\xb4\xd0\xd0\xcd\xea\xb1\xcf"};
  // The whole list is compared, so the order matters and one extra line fails the test.
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(engine::Director::instance().hasEnded());
}

}  // namespace
