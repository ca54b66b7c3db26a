// The hall against icon answers that are no whole picture, twenty icons in
// flight over its two pages: the hall stays usable, every slot keeps its
// built-in picture, and no icon request is left behind at shutdown.
#include <string>
#include <vector>

#include "game/promotion/dt_model.h"
#include "game/promotion/ui_dating.h"
#include "promotion_fixture.h"

namespace {

constexpr const char* kIcons[] = {
    "acornhunt.png", "berrybasket.png", "cloudcount.png", "foxtrail.png",  "gardenbeat.png",
    "hayride.png",   "kitetails.png",   "moonmilk.png",   "mudpuddle.png", "hayride.png"};

// Slots 0 to 9 of both pages, each with its own address.
std::string twentyRecords() {
  std::string text = "[";
  for (int i = 0; i < 20; ++i) {
    const int posid = i < 10 ? i : 10 + i;
    text += (i ? "," : "") + std::string(R"({"packagename":"com.example.p)") + std::to_string(i) +
            R"(","iconurl":"{server}/icons/)" + kIcons[i % 10] + "?n=" + std::to_string(i) +
            R"(","posid":)" + std::to_string(posid) + "}";
  }
  return text + "]";
}

using HallFaults = PromotionTest;

TEST_F(HallFaults, IconsCutShortOfAWholePictureLeaveTheHallUsableAndItsPicturesBuiltIn) {
  promo::ServerOptions cut;
  cut.iconBytes = 6000;  // more than the 5000 bytes a cached icon needs, less than any icon
  serve(twentyRecords(), cut);
  step(1);
  UIDating* first = openHall();
  ASSERT_NE(first, nullptr);
  frames(5);
  for (int slot = 0; slot < kHallSlots; ++slot) {
    ASSERT_NE(first->icon(slot), nullptr) << slot;
    EXPECT_NE(shownPicture(first->icon(slot)),
              DtModel::getImagePath(first->icon(slot)->networkAddress()))
        << "slot " << slot << " shows a picture that does not decode";
    EXPECT_FALSE(DtModel::isExist(first->icon(slot)->networkAddress()))
        << "slot " << slot << " cached a picture cut short";
  }
  ASSERT_TRUE(tap(UIDating::kFirstSlotTag + 1));
  EXPECT_EQ(hostCalls("showApp"), (std::vector<nlohmann::json>{{"com.example.p1"}}));

  ASSERT_TRUE(tap(UIDating::kSecondTabTag));
  frames(5);
  UIDating* second = hall();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->page(), UIDating::kSecondPage);
  EXPECT_EQ(second->packageIdOf(2), "com.example.p12");
  EXPECT_EQ(iconRequestsSent(), 20);
  ASSERT_TRUE(tap(UIDating::kCloseTag));
  frames(2);
  EXPECT_EQ(hall(), nullptr);
}

}  // namespace
