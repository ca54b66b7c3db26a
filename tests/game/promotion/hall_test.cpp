// The more-games hall against the local promotion server: the list and how
// it binds to the slots of each page, the tabs, the close button and the
// back key, the answers that hold no list, and answers that come late.
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/core/promo_server.h"
#include "game/promotion/dt_model.h"
#include "game/promotion/promotion_state.h"
#include "game/promotion/ui_dating.h"
#include "promotion_fixture.h"

namespace {

/// A list record as the server sends it.
std::string record(const std::string& package, const std::string& icon, int posid) {
  // The text is put together by hand and nothing is escaped, so the arguments must not hold quotes
  // or backslashes. record("com.example.three", "hayride.png", 3) gives
  // {"packagename":"com.example.three","iconurl":"{server}/icons/hayride.png","posid":3}, with
  // {server} left for the server to fill in.
  return R"({"packagename":")" + package + R"(","iconurl":"{server}/icons/)" + icon +
         R"(","posid":)" + std::to_string(posid) + "}";
}

// Puts a comma before each record but the first, so one record gives [r] and two give [r,s]. No
// records give "[]".
std::string list(const std::vector<std::string>& records) {
  std::string text = "[";
  for (size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
  return text + "]";
}

// Keeps the order of the calls, so a test can check a whole sequence of codes at once. Each call
// must have an integer as its first argument, since get<int> throws on text.
std::vector<int> adCodes(const std::vector<nlohmann::json>& calls) {
  std::vector<int> codes;
  for (const auto& args : calls) codes.push_back(args[0].get<int>());
  return codes;
}

using Hall = PromotionTest;

// Both records aim at slot 3: posid 3 on the first page, posid 23 on the second. Slot 2 of the
// first page and slot 0 of the second get no record, so they show that the built-in apps stay
// where the list says nothing.
TEST_F(Hall, ARecordChangesItsSlotOnItsOwnPageOnly) {
  serve(list({record("com.example.three", "hayride.png", 3),
              record("com.example.twentythree", "pondpals.png", 23)}));
  step(1);
  UIDating* first = openHall();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->page(), UIDating::kFirstPage);
  EXPECT_EQ(first->icon(3)->networkAddress(), iconUrl("hayride.png"));
  EXPECT_EQ(shownPicture(first->icon(3)), DtModel::getImagePath(iconUrl("hayride.png")));
  // The built-in pictures count from one and the slots from zero, so slot 2 shows x3.
  EXPECT_EQ(shownPicture(first->icon(2)), "gmore/dt/x3.qvjpg");
  EXPECT_EQ(first->packageIdOf(3), "com.example.three");
  EXPECT_EQ(first->packageIdOf(2), "com.plendorix.cagememory");
  EXPECT_EQ(iconRequestsSent(), 1) << "the second page's record waits for its page";

  ASSERT_TRUE(tap(UIDating::kFirstSlotTag + 3));
  // The tap hands over the package bound from the list, not the built-in one. Comparing the whole
  // call list also proves that nothing was launched before.
  EXPECT_EQ(hostCalls("showApp"), (std::vector<nlohmann::json>{{"com.example.three"}}));
  EXPECT_EQ(first->icon(3)->runningActionNames(), (std::vector<std::string>{"Sequence"}));

  ASSERT_TRUE(tap(UIDating::kSecondTabTag));
  // The second page asks for its icon only once its own hall exists, so the answer needs these
  // frames before the picture can be checked.
  frames(2);
  UIDating* second = hall();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->page(), UIDating::kSecondPage);
  EXPECT_EQ(shownPicture(second->icon(3)), DtModel::getImagePath(iconUrl("pondpals.png")));
  EXPECT_EQ(second->packageIdOf(3), "com.example.twentythree");
  EXPECT_EQ(shownPicture(second->icon(0)), "gmore/dt/p1.qvjpg");
}

// Both records are usable and differ only in their order in the list, so the order alone decides
// which one the slot keeps.
TEST_F(Hall, TheLaterOfTwoRecordsForOneSlotWins) {
  serve(list({record("com.example.early", "hayride.png", 5),
              record("com.example.late", "pondpals.png", 5)}));
  step(1);
  UIDating* shown = openHall();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->icon(5)->networkAddress(), iconUrl("pondpals.png"));
  // The address by itself would not show which picture ended up on the slot. This check fails if
  // the earlier record's icon is drawn over the later one.
  EXPECT_EQ(shownPicture(shown->icon(5)), DtModel::getImagePath(iconUrl("pondpals.png")));
  EXPECT_EQ(shown->packageIdOf(5), "com.example.late");
}

TEST_F(Hall, SlotsSixAndSevenStayHiddenAndCannotBeTapped) {
  serve(list({record("com.example.six", "hayride.png", 6)}));
  step(1);
  UIDating* shown = openHall();
  ASSERT_NE(shown, nullptr);
  // The two lookups differ on purpose: find passes over a hidden node, while findAll still counts
  // it. Together they tell a hidden slot from one that was never built.
  for (int slot : {6, 7}) {
    EXPECT_FALSE(shown->icon(slot)->isVisible()) << slot;
    EXPECT_EQ(find(UIDating::kFirstSlotTag + slot), nullptr) << slot;
    EXPECT_EQ(findAll(UIDating::kFirstSlotTag + slot).size(), 1u) << "it is there, hidden";
  }
  // The record is bound although its slot is hidden, so visibility plays no part in the binding.
  EXPECT_EQ(shown->packageIdOf(6), "com.example.six");
  EXPECT_TRUE(hostCalls("showApp").empty());
  // Slot 0 pulses from the start; the others stand still.
  EXPECT_EQ(shown->icon(0)->runningActionNames(), (std::vector<std::string>{"RepeatForever"}));
  EXPECT_TRUE(shown->icon(1)->runningActionNames().empty());
}

TEST_F(Hall, TheShownPageTabDoesNothingAndTheOtherReplacesTheHallWithoutShowingTheAd) {
  serve();
  step(1);
  UIDating* first = openHall();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(tap(UIDating::kFirstTabTag));
  frames(1);
  // Compares the pointer, so a new hall on the same page would fail here. After the next tap the
  // first hall is gone and the old pointer must not be used.
  EXPECT_EQ(hall(), first);
  ASSERT_TRUE(tap(UIDating::kSecondTabTag));
  frames(1);
  ASSERT_NE(hall(), nullptr);
  EXPECT_EQ(hall()->page(), UIDating::kSecondPage);
  EXPECT_EQ(findAll(UIDating::kCloseTag).size(), 1u) << "the first hall is gone";
  // Every opened hall sends 1001, the replacing one included. A 1002 between the two would mean
  // that the tab switch went through the normal close, which is the path the close button takes
  // below.
  EXPECT_EQ(adCodes(hostCalls("showOrHideAd")), (std::vector<int>{1001, 1001}));

  ASSERT_TRUE(tap(UIDating::kCloseTag));
  EXPECT_EQ(hall(), nullptr);
  EXPECT_EQ(adCodes(hostCalls("showOrHideAd")), (std::vector<int>{1001, 1001, 1002}));
}

// The list outlives the hall that asked for it, so closing and opening again must bind from the
// kept list without a second request.
TEST_F(Hall, AUsableListIsAskedForOnceAProcess) {
  serve();
  step(1);
  ASSERT_NE(openHall(), nullptr);
  ASSERT_TRUE(tap(UIDating::kCloseTag));
  UIDating* again = openHall();
  ASSERT_NE(again, nullptr);
  // Counted on both sides: what the game sent, then what reached the server.
  EXPECT_EQ(listRequestsSent(), 1);
  EXPECT_EQ(server().listRequests(), 1);
  EXPECT_TRUE(logged("loadNetApp.totalsize:16"));
  // The icons came the first time: the second hall shows them from the cache.
  EXPECT_EQ(iconRequestsSent(), 8);
  EXPECT_EQ(shownPicture(again->icon(1)), DtModel::getImagePath(iconUrl("pondpals.png")));
}

// No server is started here, so the hall opens on its built-in apps after a failed request. The
// last three checks show that the key stops at the hall: the host hears of no back press and the
// home menu stays.
TEST_F(Hall, TheBackKeyClosesTheHallAndNothingBelowIt) {
  step(1);
  ASSERT_NE(openHall(), nullptr);
  keyBack();
  frames(1);
  EXPECT_EQ(hall(), nullptr);
  EXPECT_EQ(adCodes(hostCalls("showOrHideAd")), (std::vector<int>{1001, 1002}));
  EXPECT_TRUE(hostCalls("backButtonClicked").empty());
  EXPECT_EQ(layerName(), "HomeLayer");
  EXPECT_FALSE(game().hasEnded());
}

// An answer that holds no usable list, what the log says of it, and whether
// BindData ran.
struct AnswerCase {
  const char* name;
  // An empty text keeps the sample list in place, and one of the flags then spoils the answer.
  std::string list;  // "" with an option below
  bool errorStatus;
  bool shortList;
  bool brokenList;
  // Tells which of two log lines must appear: true for the end line, false for the line about
  // missing data.
  bool bindRuns;
  // Has a default so that the other rows can leave it out.
  bool endlessList = false;
};

// A single space decides between the first two rows: "[]" is treated as no data, while "[ ]" goes
// on to the binding and yields nothing. The broken answer also gets past the data check, so
// bindRuns says nothing about whether the text could be parsed.
const AnswerCase kAnswerCases[] = {
    {"EmptyArrayWithASpace", "[ ]", false, false, false, true},
    {"EmptyArray", "[]", false, false, false, false},
    {"ShortAnswer", "", false, true, false, false},
    {"BrokenAnswer", "", false, false, true, true},
    {"HttpError", "", true, false, false, true},
    // Cut off at the client's body cap: a failed transfer without a body.
    {"EndlessAnswer", "", false, false, false, false, true},
    {"NoUsableRecord", R"([{"posid":15,"packagename":"a","iconurl":"b"}])", false, false, false,
     true},
};

class HallAnswer : public PromotionTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(HallAnswer, KeepsTheBuiltInAppsAndTheNextHallAsksAgain) {
  const AnswerCase& c = GetParam();
  promo::ServerOptions options;
  options.errorStatus = c.errorStatus ? 500 : 0;
  options.shortList = c.shortList;
  options.brokenList = c.brokenList;
  options.endlessList = c.endlessList;
  serve(c.list, options);
  step(1);
  UIDating* shown = openHall();
  ASSERT_NE(shown, nullptr);
  // Exactly one of the two lines may be logged. For "[]" bindRuns is false, so the first must be
  // there and the second must not.
  EXPECT_EQ(logged("----- -getNetAppResponse data isnull return!"), !c.bindRuns);
  EXPECT_EQ(logged("-------   getNetAppResponse end"), c.bindRuns);
  EXPECT_EQ(shownPicture(shown->icon(1)), "gmore/dt/x2.qvjpg");
  EXPECT_EQ(shown->packageIdOf(1), "com.plendorix.scalesandsheep");
  // The empty list is what makes the next hall ask again, which brings the count of requests to
  // two below.
  EXPECT_TRUE(promotionState().apps.empty());
  ASSERT_TRUE(tap(UIDating::kCloseTag));
  ASSERT_NE(openHall(), nullptr);
  EXPECT_EQ(listRequestsSent(), 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, HallAnswer, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs each to be different, so the rows carry plain names.
                           return std::string(info.param.name);
                         });

// Without serve() the address from SetUp still points at the discard port, so the transfer itself
// fails. It ends at the same log line as an answer without data, and the next hall tries again.
TEST_F(Hall, AFailedTransferLeavesTheListEmpty) {
  step(1);
  ASSERT_NE(openHall(), nullptr);
  EXPECT_TRUE(logged("return ret = "));
  EXPECT_TRUE(logged("----- -getNetAppResponse data isnull return!"));
  ASSERT_TRUE(tap(UIDating::kCloseTag));
  ASSERT_NE(openHall(), nullptr);
  EXPECT_EQ(listRequestsSent(), 2);
}

TEST_F(Hall, RecordsWithoutASlotOrWithMembersThatAreNotTextAreSkipped) {
  serve(R"([{"posid":15,"packagename":"com.example.fifteen","iconurl":"x"},
            {"posid":-3,"packagename":"com.example.negative","iconurl":"x"},
            {"posid":1,"packagename":7,"iconurl":"x"},
            {"posid":2,"packagename":"com.example.two","iconurl":null},
            5,
            {"posid":4,"packagename":"com.example.four","iconurl":"{server}/icons/hayride.png"}])");
  step(1);
  UIDating* shown = openHall();
  ASSERT_NE(shown, nullptr);
  // Five of the six elements are dropped one by one and the last still gets in, so a bad element
  // does not end the reading. The size is asserted because the next line indexes the first entry.
  ASSERT_EQ(promotionState().apps.size(), 1u);
  EXPECT_EQ(promotionState().apps[0].packagename, "com.example.four");
  EXPECT_TRUE(logged("UIDating: posid 15 has no slot, the record is skipped"));
  EXPECT_TRUE(logged("UIDating: posid -3 has no slot, the record is skipped"));
  EXPECT_TRUE(logged("UIDating: packagename is not text, the record is skipped"));
  EXPECT_TRUE(logged("UIDating: iconurl is not text, the record is skipped"));
  EXPECT_TRUE(logged("UIDating: an element of the list is not an object, it is skipped"));
  EXPECT_EQ(shown->packageIdOf(4), "com.example.four");
  // The record for slot 1 had a number as its package name, so the slot keeps its built-in app.
  EXPECT_EQ(shown->packageIdOf(1), "com.plendorix.scalesandsheep");
}

TEST_F(Hall, AnAnswerAfterTheHallClosedFillsTheListAndBindsToNoHall) {
  promo::ServerOptions slow;
  slow.delayMilliseconds = 200;
  serve("", slow);
  step(1);
  // openHall would run frames and could let the answer in before the close, so the button is
  // tapped directly.
  tapAt(moreGamesPoint());
  ASSERT_NE(hall(), nullptr);
  ASSERT_TRUE(tap(UIDating::kCloseTag));  // before the answer's frame
  frames(3);
  // The answer is kept although no hall is left to show it. The missing log line and the zero icon
  // requests then show that no slot was bound.
  EXPECT_EQ(promotionState().apps.size(), 16u);
  EXPECT_FALSE(logged("DtModel::initNetPic="));
  EXPECT_EQ(iconRequestsSent(), 0);
  // The next hall binds the list at once.
  UIDating* next = openHall();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(listRequestsSent(), 1);
  EXPECT_EQ(next->packageIdOf(0), "com.plendorix.sample.hayride");
}

TEST_F(Hall, ABaseAddressThatMakesTheRequest400BytesOrMoreSendsNothing) {
  step(1);
  const std::string base = "http://127.0.0.1:9/";
  // With an empty base the result holds just what requestAddress adds, which gives the fixed part
  // of the length.
  const size_t pathBytes = UIDating::requestAddress("").size();
  for (size_t total : {size_t{399}, size_t{400}}) {
    // The filler makes up the rest: the base has 19 bytes, so a total of 399 takes 380 minus
    // pathBytes letters. The assertion below confirms the sum before the limit is tested.
    setPromoServerAddress(base + std::string(total - pathBytes - base.size(), 'a'));
    ASSERT_EQ(UIDating::requestAddress(promoServerAddress()).size(), total);
    // Counted anew in each turn because the requests add up. The 399-byte request fails on the
    // discard port and leaves the list empty, so only the length can keep the second hall from
    // asking.
    const int before = listRequestsSent();
    ASSERT_NE(openHall(), nullptr);
    EXPECT_EQ(listRequestsSent() - before, total < 400 ? 1 : 0) << total;
    ASSERT_TRUE(tap(UIDating::kCloseTag));
  }
  EXPECT_TRUE(
      logged("loadNetApp: the request address would be 400 bytes, 400 or more: no request"));
}

}  // namespace
