// The focus ring over the more-games hall: it goes into the hall when the
// hall covers it, takes the hall's tabs, close button and shown slots in
// reading order (the home menu under it is covered), and comes back to the
// home menu when the hall closes.
#include <string>
#include <vector>

#include "engine/ui/focus_navigator.h"
#include "game/promotion/ui_dating.h"
#include "promotion_fixture.h"

namespace {

std::vector<int> targetTags() {
  std::vector<int> tags;
  for (const engine::FocusTarget& t : engine::FocusNavigator::shared().targets()) {
    tags.push_back(t.tag);
  }
  return tags;
}

class HallFocus : public PromotionTest {};

TEST_F(HallFocus, TheRingGoesIntoTheHallAndBackHomeWhenItCloses) {
  serve();
  auto& focus = engine::FocusNavigator::shared();
  // The ring shows on the music button; the select button; the more-games one.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(focus.handleKey(engine::FocusKey::Next));
  ASSERT_EQ(focus.focusedNode()->getParent(), overlay("UIDtBtn"));
  ASSERT_TRUE(focus.handleKey(engine::FocusKey::Press));
  frames(3);
  ASSERT_NE(hall(), nullptr);
  // Slots 6 and 7 (tags 27, 28) stay hidden.
  EXPECT_EQ(targetTags(), (std::vector<int>{UIDating::kFirstTabTag, UIDating::kSecondTabTag,
                                            UIDating::kCloseTag, 21, 22, 23, 24, 25, 26, 29, 30}));
  ASSERT_NE(focus.focusedNode(), nullptr);
  EXPECT_EQ(focus.focusedNode()->getTag(), UIDating::kFirstTabTag);

  focus.handleKey(engine::FocusKey::Next);
  focus.handleKey(engine::FocusKey::Next);
  ASSERT_EQ(focus.focusedNode()->getTag(), UIDating::kCloseTag);
  ASSERT_TRUE(focus.handleKey(engine::FocusKey::Press));
  frames(2);
  EXPECT_EQ(hall(), nullptr);
  ASSERT_NE(focus.focusedNode(), nullptr);
  EXPECT_EQ(focus.focusedNode()->getTag(), 102) << "the home menu's first target";
}

}  // namespace
