// The more-games button and the privacy and agreement buttons over the home
// menu and the result popup: the host's answers, the date gate, the
// pictures, the rocking, and what their presses ask of the host.
#include <ctime>
#include <string>

#include "engine/base/clock.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "game/promotion/ui_dating.h"
#include "game/promotion/ui_dt_btn.h"
#include "game/promotion/ui_privcy.h"
#include "game/screens.h"
#include "promotion_fixture.h"

namespace {

// Packs the local date into one number that sorts by date, the form in which the host answers
// getOpenday. tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 is 2024 * 10000 + 3 *
// 100 + 5 = 20240305.
int dateOf(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// Seconds in a day, 86400, in the same type as the clock values it is added to.
constexpr std::int64_t kDay = 24 * 60 * 60;

// Accepts a null parent, so the result of overlay() can be passed straight in and a missing
// overlay reads as a missing child.
engine::Node* childWithTag(engine::Node* parent, int tag) {
  return parent ? parent->getChildByTag(tag) : nullptr;
}

// Boots the game with no host behind it, so each question to the host goes unanswered and the
// defaults show.
class OverlaysWithoutHost : public PromotionTest {
 protected:
  void configure(app::BootOptions& options) override {
    PromotionTest::configure(options);
    // Set after the base has filled in the options, so the base cannot put its own host back.
    options.host = app::HostFile::noHost();
  }
};

TEST_F(OverlaysWithoutHost, TheHomeAndTheResultShowTheRockingDefaultButtonAndBothNotices) {
  step(1);
  engine::Node* button = childWithTag(overlay("UIDtBtn"), UIDtBtn::kButtonTag);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(shownPicture(button), "gmore/dt/button5.qerva");
  EXPECT_EQ(button->getPosition(), engine::Vec2(900, 270));
  EXPECT_EQ(button->runningActionNames(), (std::vector<std::string>{"RepeatForever"}));
  EXPECT_EQ(overlay("UIDtBtn")->getLocalZOrder(), 100);

  engine::Layer* notices = overlay("UIPrivcy");
  ASSERT_NE(notices, nullptr);
  EXPECT_EQ(notices->getLocalZOrder(), 100);
  engine::Node* privacy = childWithTag(notices, UIPrivcy::kPrivacyTag);
  engine::Node* agreement = childWithTag(notices, UIPrivcy::kAgreementTag);
  ASSERT_NE(privacy, nullptr);
  ASSERT_NE(agreement, nullptr) << "a missing IsShowCommAgent shows the agreement";
  EXPECT_EQ(shownPicture(privacy), "gmore/pr1.png");
  EXPECT_EQ(privacy->getPosition(), engine::Vec2(960, 30));
  EXPECT_EQ(shownPicture(agreement), "gmore/agent0.png");
  EXPECT_EQ(agreement->getPosition(), engine::Vec2(900, 100));

  // A second screen that carries the button but not the notices. It also builds the button again,
  // which the log counts below depend on.
  ASSERT_TRUE(openScreen(Screen::ResultPopup, {}, {3, 9}));
  step(1);
  EXPECT_NE(childWithTag(overlay("UIDtBtn"), UIDtBtn::kButtonTag), nullptr);
  EXPECT_EQ(overlay("UIPrivcy"), nullptr) << "the notices belong to the home menu only";

  // The home menu and the popup both build the button, yet each missing method may be logged just
  // once: the lack of an answer is remembered too. Each comparison adds 1 for a match and 0
  // otherwise.
  int showTime = 0;
  int pkgType = 0;
  for (const std::string& line : logLines()) {
    showTime += line == "jni-java: getShowTime method not exist!";
    pkgType += line == "jni-java: getPkgType method not exist!";
  }
  EXPECT_EQ(showTime, 1);
  EXPECT_EQ(pkgType, 1);
}

// The first day of the button against today, and whether it shows.
struct OpenDayCase {
  const char* name;
  // Negative for a day already past, so -1 is a button that opened yesterday.
  std::int64_t daysFromToday;  // the host's answer, in days from today
  bool shown;
};

const OpenDayCase kOpenDayCases[] = {
    {"Yesterday", -1, true},
    {"Today", 0, true},
    {"Tomorrow", 1, false},
};

class OpenDayGate : public PromotionTest, public testing::WithParamInterface<OpenDayCase> {
 protected:
  void configure(app::BootOptions& options) override {
    PromotionTest::configure(options);
    // Counts from the epoch the test clock starts at, not from the machine's date. The Tomorrow
    // row answers with the date of kDefaultEpoch + 86400 seconds. The answer has to be in place
    // before boot, since the first home menu already asks.
    options.host.setAnswer("getOpenday", dateOf(kDefaultEpoch + GetParam().daysFromToday * kDay));
  }
};

TEST_P(OpenDayGate, ShowsTheButtonFromTheFirstDayOnAndAsksTheHostOnce) {
  step(1);
  // Before its day the button's layer is not in the scene at all, rather than hidden.
  EXPECT_EQ(overlay("UIDtBtn") != nullptr, GetParam().shown);
  // The next day's home menu shows it whatever the answer was; the host
  // is not asked again.
  engine::setWallClockSource([] { return kDefaultEpoch + kDay; });
  // The date is checked again at each build of the home menu. For the Tomorrow row the clock has
  // now reached the opening day itself, so the equal date must let the button through.
  ASSERT_TRUE(openScreen(Screen::Home, {}));
  step(1);
  EXPECT_NE(overlay("UIDtBtn"), nullptr);
  // Two home menus were built but one call was made, so the second used the remembered answer.
  EXPECT_EQ(hostCalls("getOpenday").size(), 1u);
  EXPECT_EQ(hostCalls("getPkgType").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Days, OpenDayGate, testing::ValuesIn(kOpenDayCases),
                         [](const testing::TestParamInfo<OpenDayCase>& info) {
                           return std::string(info.param.name);
                         });

class NegativeOpenDay : public PromotionTest {
 protected:
  void configure(app::BootOptions& options) override {
    PromotionTest::configure(options);
    // A negative number lets the button show, but it does not count as an answer worth keeping.
    options.host.setAnswer("getOpenday", -1);
  }
};

TEST_F(NegativeOpenDay, IsAskedForAgainAtTheNextSceneBuild) {
  step(1);
  EXPECT_NE(overlay("UIDtBtn"), nullptr);
  ASSERT_TRUE(openScreen(Screen::Home, {}));
  step(1);
  // One call for each of the two home menus, where a real date is asked for once.
  EXPECT_EQ(hostCalls("getOpenday").size(), 2u);
}

// A package type and the pictures it picks.
struct PkgTypeCase {
  int pkgType;
  const char* button;
  const char* agreement;
};

// Type 1 changes both pictures and type 2 the button alone. Type 3 has no pictures of its own and
// falls back to those of type 0.
const PkgTypeCase kPkgTypeCases[] = {
    {0, "gmore/dt/button5.qerva", "gmore/agent0.png"},
    {1, "gmore/dt/more.qerva", "gmore/agent1.png"},
    {2, "gmore/dt/more_velk.qerva", "gmore/agent0.png"},
    {3, "gmore/dt/button5.qerva", "gmore/agent0.png"},
};

class PackageType : public PromotionTest, public testing::WithParamInterface<PkgTypeCase> {
 protected:
  void configure(app::BootOptions& options) override {
    PromotionTest::configure(options);
    options.host.setAnswer("getPkgType", GetParam().pkgType);
  }
};

TEST_P(PackageType, PicksTheButtonAndTheAgreementPictures) {
  step(1);
  EXPECT_EQ(childWithTag(overlay("UIDtBtn"), UIDtBtn::kButtonTag)->pictureName(),
            GetParam().button);
  EXPECT_EQ(childWithTag(overlay("UIPrivcy"), UIPrivcy::kAgreementTag)->pictureName(),
            GetParam().agreement);
}

INSTANTIATE_TEST_SUITE_P(Types, PackageType, testing::ValuesIn(kPkgTypeCases),
                         [](const testing::TestParamInfo<PkgTypeCase>& info) {
                           return "Type" + std::to_string(info.param.pkgType);
                         });

class AgreementAnswer : public PromotionTest, public testing::WithParamInterface<int> {
 protected:
  void configure(app::BootOptions& options) override {
    PromotionTest::configure(options);
    options.host.setAnswer("IsShowCommAgent", GetParam());
  }
};

// Unlike the opening day, this answer is not kept: two home menus make two calls. The privacy
// button does not depend on it.
TEST_P(AgreementAnswer, OnlyOneShowsTheAgreementAndTheHostIsAskedAtEveryHomeMenu) {
  step(1);
  // Just the value 1 shows the agreement. A host without the method shows it as well, which the
  // test without a host covers.
  EXPECT_EQ(childWithTag(overlay("UIPrivcy"), UIPrivcy::kAgreementTag) != nullptr, GetParam() == 1);
  EXPECT_NE(childWithTag(overlay("UIPrivcy"), UIPrivcy::kPrivacyTag), nullptr);
  ASSERT_TRUE(openScreen(Screen::Home, {}));
  step(1);
  EXPECT_EQ(hostCalls("IsShowCommAgent").size(), 2u);
}

// The 2 is there to tell a test for exactly 1 from a test for any value but zero.
INSTANTIATE_TEST_SUITE_P(Answers, AgreementAnswer, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Answer" + std::to_string(info.param);
                         });

using OverlayPresses = PromotionTest;

TEST_F(OverlayPresses, EachButtonAsksTheHostForItsDialogAndTheMoreGamesButtonOpensTheHall) {
  step(1);
  ASSERT_TRUE(tap(UIPrivcy::kPrivacyTag));
  EXPECT_EQ(hostCalls("showPrivcyDlg"), (std::vector<nlohmann::json>{{1}}));
  ASSERT_TRUE(tap(UIPrivcy::kAgreementTag));
  EXPECT_EQ(hostCalls("showCommAgent"), (std::vector<nlohmann::json>{{0}}));
  EXPECT_TRUE(logged("UIPrivcy>>>>>>>>>>>>>>>>>> showCommAgent click"));

  // Reached by its place on the screen rather than by a tag, as openHall does it.
  tapAt(moreGamesPoint());
  EXPECT_EQ(hostCalls("disableExitDialog"), (std::vector<nlohmann::json>{{1}}));
  ASSERT_NE(hall(), nullptr);
  // Above the 100 of the two overlays, so the hall lies over the buttons it was opened from.
  EXPECT_EQ(hall()->getLocalZOrder(), 110);
}

// Each touch begins on a button and is let go far from it. showOrHideAd is on the list because an
// opening hall would send it.
TEST_F(OverlayPresses, ACancelledTouchCallsNothing) {
  step(1);
  slideOffAt(moreGamesPoint());
  ASSERT_TRUE(slideOff(UIPrivcy::kPrivacyTag));
  ASSERT_TRUE(slideOff(UIPrivcy::kAgreementTag));
  for (const char* method :
       {"disableExitDialog", "showPrivcyDlg", "showCommAgent", "showOrHideAd"}) {
    EXPECT_TRUE(hostCalls(method).empty()) << method;
  }
  EXPECT_EQ(hall(), nullptr);
}

class OverlayPressesWithoutHost : public OverlaysWithoutHost {};

// A press whose host method is missing leaves just a log line. For the more-games button the host
// call comes on top of opening the hall, so the hall must appear without it.
TEST_F(OverlayPressesWithoutHost, MissingDialogsOnlyLogAndTheHallOpensAnyway) {
  step(1);
  ASSERT_TRUE(tap(UIPrivcy::kPrivacyTag));
  ASSERT_TRUE(tap(UIPrivcy::kAgreementTag));
  tapAt(moreGamesPoint());
  EXPECT_TRUE(logged("jni-java: showPrivcyDlg method not exist!"));
  EXPECT_TRUE(logged("jni-java: showCommAgent method not exist!"));
  EXPECT_TRUE(logged("jni-java: disableExitDialog method not exist!"));
  EXPECT_NE(hall(), nullptr);
}

}  // namespace
