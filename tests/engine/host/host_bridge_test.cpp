/*
 * Exercises the registry through which the engine calls methods of its host by class path, name
 * and signature. A test registers a fake, looks it up with find() and calls the result, then
 * compares what the fake received with the "host" event in the trace. A lookup that fails leaves
 * an event of its own. The bridge is one object for the whole process, so the fixture empties it
 * around each test.
 */
#include "engine/host/host_bridge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace_recorder.h"
#include "engine/host/native_types.h"
#include "support/case_name.h"

namespace engine {
namespace {

constexpr const char* kActivity = "com/plendorix/tindrovel/TindroActivity";
constexpr const char* kUtil = "com/pp/sdk/WindPPUtil";

// A fake host: every call lands in `calls`, int methods answer `answer`.
class HostBridgeTest : public testing::Test {
 protected:
  HostBridgeTest() { bridge().unregisterAll(); }
  // The registered fakes hold a pointer to this fixture, so they must be gone before it is
  // destroyed.
  ~HostBridgeTest() override { bridge().unregisterAll(); }

  static HostBridge& bridge() { return HostBridge::shared(); }

  void fake(const char* classPath, const char* name, const char* signature, HostValue answer) {
    // The name is copied into a std::string because the function stays registered after this call
    // returns. The fake accepts any arguments and gives the same answer each time; whether that
    // answer suits the signature is up to the test.
    bridge().registerMethod(classPath, name, signature,
                            [this, name = std::string(name), answer](const auto& args) {
                              calls.push_back({name, args});
                              return answer;
                            });
  }

  struct Call {
    std::string name;
    std::vector<HostValue> args;
  };
  std::vector<Call> calls;
  TraceRecorder trace;
};

TEST_F(HostBridgeTest, CallsAVoidMethodWithItsArgumentAndTracesTheCall) {
  // In JNI notation "(I)V" takes one int and returns nothing; std::monostate is the answer that
  // carries no value.
  fake(kActivity, "info", "(I)V", std::monostate{});
  const auto method = bridge().find(kActivity, "info", "(I)V");
  ASSERT_TRUE(method);
  method->callVoid({1001});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, std::vector<HostValue>{1001});
  const auto events = trace.eventsOf("host");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["class"], kActivity);
  EXPECT_EQ(events[0]["method"], "info");
  EXPECT_EQ(events[0]["sig"], "(I)V");
  EXPECT_EQ(events[0]["args"], nlohmann::json::array({1001}));
  EXPECT_EQ(events[0]["found"], true);
  // A void call still has a "ret" key, holding null. That tells it from a failed lookup, whose
  // event has no "ret" at all.
  EXPECT_TRUE(events[0].contains("ret"));
  EXPECT_TRUE(events[0]["ret"].is_null());
}

TEST_F(HostBridgeTest, ReturnsAnIntMethodsAnswerAndTracesIt) {
  fake(kUtil, "getOpenday", "()I", 20261224);
  const auto method = bridge().find(kUtil, "getOpenday", "()I");
  ASSERT_TRUE(method);
  EXPECT_EQ(method->callInt(), 20261224);
  const auto events = trace.eventsOf("host");
  ASSERT_EQ(events.size(), 1u);
  // A call without arguments is traced with an empty array, not with null.
  EXPECT_EQ(events[0]["args"], nlohmann::json::array());
  EXPECT_EQ(events[0]["ret"], 20261224);
}

TEST_F(HostBridgeTest, PassesAStringArgumentThroughAndTracesItJsonSafe) {
  fake(kUtil, "showApp", "(Ljava/lang/String;)V", std::monostate{});
  // The byte FF does not occur in UTF-8. The host must get it unchanged, while the trace shows it
  // as U+00FF, which is C3 BF, since JSON text has to be valid.
  bridge().find(kUtil, "showApp", "(Ljava/lang/String;)V")->callVoid({std::string("com.x\xff")});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(std::get<std::string>(calls[0].args[0]), "com.x\xff");
  EXPECT_EQ(trace.eventsOf("host")[0]["args"][0], "com.x\xc3\xbf");
}

struct MissCase {
  const char* what;
  const char* classPath;
  const char* name;
  const char* signature;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const MissCase& c, std::ostream* os) {
  *os << c.what;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class HostBridgeMiss : public HostBridgeTest, public testing::WithParamInterface<MissCase> {};

TEST_P(HostBridgeMiss, FindsNothingUnlessClassNameAndSignatureAllMatch) {
  // One method is registered, and each case asks for it with a single part changed.
  fake(kUtil, "showOrHideAd", "(I)V", std::monostate{});
  const MissCase& c = GetParam();
  EXPECT_FALSE(bridge().find(c.classPath, c.name, c.signature)) << c.what;
  const auto events = trace.eventsOf("host");
  // find() writes this event by itself, as nothing is called afterwards.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["found"], false);
  EXPECT_EQ(events[0]["method"], c.name);
  EXPECT_FALSE(events[0].contains("ret"));
  EXPECT_TRUE(calls.empty());
}

// The last case shows that names are compared with regard to upper and lower case.
INSTANTIATE_TEST_SUITE_P(Cases, HostBridgeMiss,
                         testing::Values(MissCase{"other class", kActivity, "showOrHideAd", "(I)V"},
                                         MissCase{"other name", kUtil, "showApp", "(I)V"},
                                         MissCase{"other signature", kUtil, "showOrHideAd", "()V"},
                                         MissCase{"name in another case", kUtil, "ShowOrHideAd",
                                                  "(I)V"}),
                         tindrovel_testing::NameFrom<&MissCase::what>{});

TEST_F(HostBridgeTest, RegisteringTheSameMethodAgainReplacesIt) {
  fake(kUtil, "getPkgType", "()I", 1);
  fake(kUtil, "getPkgType", "()I", 2);
  // The later registration wins, so the answer is 2 and not the 1 registered first.
  EXPECT_EQ(bridge().find(kUtil, "getPkgType", "()I")->callInt(), 2);
}

TEST_F(HostBridgeTest, ForgetsEveryMethodWhenUnregistered) {
  fake(kActivity, "backButtonClicked", "()V", std::monostate{});
  bridge().unregisterAll();
  EXPECT_FALSE(bridge().find(kActivity, "backButtonClicked", "()V"));
}

TEST_F(HostBridgeTest, TreatsAMethodWithoutAFunctionAsMissing) {
  // A null function is caught at lookup, so a caller that checks the result of find() does not end
  // up calling nothing.
  bridge().registerMethod(kActivity, "info", "(I)V", nullptr);
  EXPECT_FALSE(bridge().find(kActivity, "info", "(I)V"));
}

TEST_F(HostBridgeTest, AnIntMethodAnsweringNoIntegerGivesZero) {
  setLogToStderr(false);
  fake(kUtil, "IsShowCommAgent", "()I", std::string("yes"));
  // The signature promises an int but the fake answers with a string. The caller gets 0, and the
  // trace records that 0 rather than the string.
  EXPECT_EQ(bridge().find(kUtil, "IsShowCommAgent", "()I")->callInt(), 0);
  setLogToStderr(true);
  EXPECT_EQ(trace.eventsOf("host")[0]["ret"], 0);
}

TEST_F(HostBridgeTest, AFoundMethodKeepsWorkingAfterTheRegistryChanges) {
  fake(kUtil, "getOpenday", "()I", 7);
  const auto method = bridge().find(kUtil, "getOpenday", "()I");
  bridge().unregisterAll();
  // The found method has to own what it needs to run, because the registry entry it came from is
  // already gone.
  EXPECT_EQ(method->callInt(), 7);
}

// The exported functions take these parameters; they must be plain C types.
TEST(NativeTypes, AreOpaqueHandlesAndA32BitInteger) {
  // These two are checked while compiling, so a wrong type stops the build instead of failing a
  // test.
  static_assert(sizeof(HostInt) == 4);
  static_assert(std::is_pointer_v<HostObject>);
  HostEnv* env = nullptr;
  EXPECT_EQ(env, nullptr);
}

}  // namespace
}  // namespace engine
