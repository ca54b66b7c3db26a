/*
 * Checks keyboard focus: which nodes can take the ring, in what order it visits them, and how keys
 * become touches. The first part tests the pure geometry on plain rectangles, with no scene behind
 * them. The rest builds real buttons in a scene, sends keys to a navigator and reads the touch
 * events the buttons recorded. After a test changes the scene, it calls follow() where the ring
 * has to adapt before the next key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_choices.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/focus_targets.h"
#include "engine/ui/touch_fixture.h"

namespace engine {
namespace {

using engine::testing::TouchTest;

// Reduces targets to their tags in the same order, so an expected order can be written as a list
// of numbers.
std::vector<int> tagsOf(const std::vector<FocusTarget>& targets) {
  std::vector<int> tags;
  for (const FocusTarget& t : targets) tags.push_back(t.tag);
  return tags;
}

// Rectangles by centre and size, tagged in the order given.
struct Box {
  // y grows upward, so the box with the larger y is nearer the top of the screen.
  float x, y, w, h;
};

// Turns each centre into a corner: a 40 by 40 box at (200, 200) starts at (180, 180). Tags count
// from 1, which leaves 0 free to mean no target. The node is null, so these targets suit just the
// geometry functions.
std::vector<FocusTarget> boxes(const std::vector<Box>& list) {
  std::vector<FocusTarget> targets;
  int tag = 1;
  for (const Box& b : list) {
    targets.push_back({nullptr, Rect(b.x - b.w / 2, b.y - b.h / 2, b.w, b.h), false, tag++});
  }
  return targets;
}

struct OrderCase {
  const char* name;
  std::vector<Box> boxes;
  // Tags in the expected order, so 1 is the first box listed.
  std::vector<int> readingOrder;
};

class ReadingOrder : public ::testing::TestWithParam<OrderCase> {};

// In the uneven row the centres lie at 110, 95 and 100 with boxes 60 high, so they overlap and
// only x decides: 2, 3, 1. In two_rows the boxes at y 100 come first, as 2 and 3, then those at y
// 50, as 4 and 1.
TEST_P(ReadingOrder, GoesRowByRowFromTheTopEachFromTheLeft) {
  std::vector<FocusTarget> targets = boxes(GetParam().boxes);
  sortInReadingOrder(targets);
  EXPECT_EQ(tagsOf(targets), GetParam().readingOrder);
}

// The last argument turns a case's name into part of the test name, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadingOrder,
    ::testing::Values(
        OrderCase{"one_row_given_backwards",
                  {{300, 100, 50, 50}, {200, 100, 50, 50}, {100, 100, 50, 50}},
                  {3, 2, 1}},
        OrderCase{"a_column_from_the_top",
                  {{100, 100, 50, 50}, {100, 300, 50, 50}, {100, 200, 50, 50}},
                  {2, 3, 1}},
        // A row whose centres are a little uneven is still one row.
        OrderCase{
            "uneven_row", {{300, 110, 60, 60}, {100, 95, 60, 60}, {200, 100, 60, 60}}, {2, 3, 1}},
        // The home menu: music top right, two big buttons in the middle, exit bottom left.
        OrderCase{
            "home_menu_shape",
            {{40, 40, 60, 60}, {480, 250, 300, 100}, {920, 500, 60, 60}, {480, 370, 300, 100}},
            {3, 4, 2, 1}},
        // Two rows of five number buttons.
        OrderCase{"two_rows",
                  {{500, 50, 40, 40}, {100, 100, 40, 40}, {300, 100, 40, 40}, {100, 50, 40, 40}},
                  {2, 3, 4, 1}},
        OrderCase{"empty", {}, {}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

struct ArrowCase {
  const char* name;
  FocusKey key;
  int expectedTag;  // 0: the ring stays
};

class Arrows : public ::testing::TestWithParam<ArrowCase> {};

// A plus sign of targets around the centre one (tag 1), and a far one off
// to the upper right (tag 6).
TEST_P(Arrows, LeadToTheNearestTargetThatWay) {
  const std::vector<FocusTarget> targets = boxes({{200, 200, 40, 40},
                                                  {100, 200, 40, 40},
                                                  {300, 210, 40, 40},
                                                  {200, 300, 40, 40},
                                                  {200, 100, 40, 40},
                                                  {600, 600, 40, 40}});
  // The second argument is an index into the list, not a tag: 0 is the centre box. An arrow
  // without a target gives an empty result, mapped here to tag 0.
  const auto to = nearestInDirection(targets, 0, GetParam().key);
  EXPECT_EQ(to ? targets[*to].tag : 0, GetParam().expectedTag);
}

INSTANTIATE_TEST_SUITE_P(
    Plus, Arrows,
    ::testing::Values(ArrowCase{"left", FocusKey::Left, 2}, ArrowCase{"right", FocusKey::Right, 3},
                      ArrowCase{"up", FocusKey::Up, 4}, ArrowCase{"down", FocusKey::Down, 5},
                      ArrowCase{"tab_is_no_direction", FocusKey::Next, 0}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST(ArrowsFromACorner, PreferWhatLiesWithin45DegreesOfTheArrow) {
  // A music button in the top right corner, a button just under it near the
  // right edge, and a big one to the left a little lower.
  const std::vector<FocusTarget> targets =
      boxes({{920, 500, 60, 60}, {900, 270, 80, 80}, {480, 370, 300, 100}});
  // Tag 2 is closer and slightly to the left, but at 20 left and 230 down it lies far outside the
  // cone. Tag 3, at 440 left and 130 down, is inside it and wins.
  EXPECT_EQ(targets[*nearestInDirection(targets, 0, FocusKey::Left)].tag, 3);
  EXPECT_EQ(targets[*nearestInDirection(targets, 0, FocusKey::Down)].tag, 2);
  // Nothing within the cone: the nearest that way at all.
  EXPECT_EQ(targets[*nearestInDirection(targets, 1, FocusKey::Left)].tag, 3);
}

TEST(ArrowsAtTheEdge, LeaveTheRingWhereItIs) {
  const std::vector<FocusTarget> targets = boxes({{100, 100, 40, 40}, {200, 100, 40, 40}});
  EXPECT_FALSE(nearestInDirection(targets, 0, FocusKey::Left));
  EXPECT_FALSE(nearestInDirection(targets, 0, FocusKey::Up));
  // An index beyond the list gives no target instead of reading past its end.
  EXPECT_FALSE(nearestInDirection(targets, 5, FocusKey::Right));
}

// A layer that offers its picture sprites as choices and judges touches on
// them itself, as the trainings do.
class ChoiceLayer : public Layer, public FocusChoices {
 public:
  std::vector<Node*> focusChoices() const override { return choices; }
  // Plain pointers: the nodes are kept alive as children of this layer.
  std::vector<Node*> choices;
  // Tags of the choices that were hit, in order, filled by the touch listener set up in
  // addChoiceLayer.
  std::vector<int> picked;
};

class FocusTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    Director::instance().stepFrame();
  }

  // Returns a plain pointer that stays valid while the parent holds the button. record() makes its
  // touches show up in events_ under its name, such as "b2:began". Without a parent given, the
  // button goes directly into the scene.
  Button* addButton(int tag, Vec2 at, Node* parent = nullptr, int z = 0) {
    RefPtr<Button> button = Button::create();
    button->setTag(tag);
    button->setName("b" + std::to_string(tag));
    button->setContentSize(Size(80, 40));
    button->setPosition(at.x, at.y);
    (parent ? parent : scene_.get())->addChild(button, z);
    record(*button);
    return button.get();
  }

  // For a count of 3 the choices get tags 40, 41 and 42 at x 700, 550 and 400, so their reading
  // order is the reverse of their creation order.
  ChoiceLayer* addChoiceLayer(int count) {
    RefPtr<ChoiceLayer> layer(new ChoiceLayer());
    layer->init();
    ChoiceLayer* raw = layer.get();
    for (int i = 0; i < count; ++i) {
      RefPtr<Node> choice = Node::create();
      choice->setTag(40 + i);
      choice->setContentSize(Size(60, 60));
      // Given right to left; read left to right.
      choice->setPosition(700.0f - 150.0f * static_cast<float>(i), 100);
      raw->choices.push_back(choice.get());
      layer->addChild(choice);
    }
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch for the choice that was hit; false lets it go on to others.
    listener->onTouchBegan = [raw](const Touch& touch) {
      for (Node* choice : raw->choices) {
        if (choice->getBoundingBox().containsPoint(touch.location)) {
          raw->picked.push_back(choice->getTag());
          return true;
        }
      }
      return false;
    };
    input().addEventListenerWithSceneGraphPriority(listener, raw);
    scene_->addChild(layer);
    return raw;
  }

  // Collects afresh from the scene on each call, so it reflects changes made just before.
  std::vector<int> targetTags() { return tagsOf(collectFocusTargets(*scene_, input())); }

  // Created together with the fixture object, before SetUp runs, so input() has to be usable by
  // then.
  FocusNavigator navigator_{Director::instance(), input()};
};

TEST_F(FocusTest, LeavesOutHiddenDisabledCoveredAndEmptyButtons) {
  addButton(1, {100, 400});
  addButton(2, {300, 400})->setVisible(false);
  addButton(3, {500, 400})->setEnabled(false);
  addButton(4, {700, 400})->setTouchEnabled(false);
  addButton(5, {100, 200});
  // Drawn over button 5, in the same place: only the top one is reached.
  addButton(6, {100, 200}, nullptr, 5);
  addButton(7, {500, 200})->setContentSize(Size(0, 0));
  RefPtr<Node> hiddenParent = Node::create();
  hiddenParent->setVisible(false);
  scene_->addChild(hiddenParent);
  addButton(8, {700, 200}, hiddenParent.get());
  // 2 is hidden, 3 disabled, 4 takes no touches, 5 is covered by 6, 7 has no area and 8 has a
  // hidden parent. Of the two left, 1 is higher up and comes first.
  EXPECT_EQ(targetTags(), (std::vector<int>{1, 6}));
}

TEST_F(FocusTest, AnOverlayThatSwallowsEveryTouchCoversWhatLiesUnder) {
  addButton(1, {100, 400});
  RefPtr<Layer> overlay = Layer::create();
  scene_->addChild(overlay, 100);
  addButton(2, {500, 300}, overlay.get());
  auto modal = EventListenerTouchOneByOne::create();
  modal->setSwallowTouches(true);
  modal->onTouchBegan = [](const Touch&) { return true; };
  input().addEventListenerWithSceneGraphPriority(modal, overlay.get());
  // A touch on button 1 would be swallowed by the overlay, so it is no target. Button 2 is a child
  // of the overlay and stays reachable.
  EXPECT_EQ(targetTags(), std::vector<int>{2});
}

TEST_F(FocusTest, EnterPressesTheFocusedButtonAsATouchOnItsCentre) {
  addButton(1, {100, 400});
  addButton(2, {300, 400});
  EXPECT_TRUE(navigator_.handleKey(FocusKey::Next));  // shows the ring on 1
  EXPECT_TRUE(navigator_.handleKey(FocusKey::Next));
  // Press does both halves of a touch at once, while pressDown and pressUp send them separately.
  EXPECT_TRUE(navigator_.handleKey(FocusKey::Press));
  EXPECT_EQ(events_, (std::vector<std::string>{"b2:began", "b2:ended"}));
}

TEST_F(FocusTest, AKeyHeldDownHoldsTheButtonUntilItGoesUp) {
  addButton(1, {100, 400});
  navigator_.handleKey(FocusKey::Next);
  EXPECT_TRUE(navigator_.pressDown());
  EXPECT_FALSE(navigator_.pressDown()) << "one press at a time";
  EXPECT_EQ(events_, std::vector<std::string>{"b1:began"});
  navigator_.pressUp();
  // The second release finds no press in progress and must not send another end.
  navigator_.pressUp();
  EXPECT_EQ(events_, (std::vector<std::string>{"b1:began", "b1:ended"}));
}

TEST_F(FocusTest, TheFirstKeyOnlyShowsTheRing) {
  addButton(1, {100, 400});
  addButton(2, {300, 400});
  // With no ring on screen even Press just reveals it, so nobody triggers a button they could not
  // see was chosen.
  navigator_.handleKey(FocusKey::Press);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(navigator_.focusedNode()->getTag(), 1);
  navigator_.hideRing();
  navigator_.handleKey(FocusKey::Previous);  // back on stage where it was
  EXPECT_EQ(navigator_.focusedNode()->getTag(), 1);
  // Stepping back from the first target wraps round to the last.
  navigator_.handleKey(FocusKey::Previous);
  EXPECT_EQ(navigator_.focusedNode()->getTag(), 2);
}

TEST_F(FocusTest, AFocusedButtonThatIsHiddenOrDisabledIsNeverPressed) {
  for (const bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    // The same navigator serves both passes, so the old button and its events are cleared before a
    // new one is added.
    scene_->removeAllChildren();
    events_.clear();
    Button* only = addButton(1, {100, 400});
    navigator_.handleKey(FocusKey::Next);
    ASSERT_EQ(navigator_.focusedNode(), only);
    if (hide) {
      only->setVisible(false);
    } else {
      only->setEnabled(false);
    }
    // Lets the navigator notice the change; the button keeps the focus although it is no target
    // for now.
    navigator_.follow();
    EXPECT_FALSE(navigator_.handleKey(FocusKey::Press));
    EXPECT_FALSE(navigator_.handleKey(FocusKey::Music));
    EXPECT_TRUE(events_.empty());
    // The ring waits unseen on it, and presses it once it is back.
    EXPECT_EQ(navigator_.focusedNode(), only);
    // Both setters run in both passes; the one that was not changed has no effect.
    only->setVisible(true);
    only->setEnabled(true);
    navigator_.follow();
    EXPECT_TRUE(navigator_.handleKey(FocusKey::Press));
    EXPECT_EQ(events_, (std::vector<std::string>{"b1:began", "b1:ended"}));
  }
}

TEST_F(FocusTest, AWaitingRingMovesOnFromWhereItWas) {
  addButton(1, {100, 100});
  Button* middle = addButton(2, {400, 300});
  addButton(3, {700, 300});
  addButton(4, {400, 500});
  navigator_.handleKey(FocusKey::Next);  // 4, the top one
  navigator_.handleKey(FocusKey::Next);  // 2
  ASSERT_EQ(navigator_.focusedNode(), middle);
  middle->setVisible(false);
  navigator_.follow();
  // The hidden button's place at (400, 300) still serves as the starting point, so Right finds 3
  // in the same row at x 700.
  navigator_.handleKey(FocusKey::Right);
  EXPECT_EQ(navigator_.focusedNode()->getTag(), 3);
  middle->setVisible(true);
  navigator_.handleKey(FocusKey::Left);
  ASSERT_EQ(navigator_.focusedNode(), middle);
  middle->setVisible(false);
  navigator_.follow();
  // Reading on from its place: 3 after it in its row, then 1, then 4.
  navigator_.handleKey(FocusKey::Next);
  EXPECT_EQ(navigator_.focusedNode()->getTag(), 3);
  navigator_.handleKey(FocusKey::Next);
  EXPECT_EQ(navigator_.focusedNode()->getTag(), 1);
  // 1 is the last in reading order, so Next wraps round to 4 at the top.
  navigator_.handleKey(FocusKey::Next);
  EXPECT_EQ(navigator_.focusedNode()->getTag(), 4);
}

TEST_F(FocusTest, TheRingFollowsIntoAnOverlayThatCoversIt) {
  addButton(1, {100, 400});
  addButton(2, {300, 400});
  navigator_.handleKey(FocusKey::Next);
  navigator_.handleKey(FocusKey::Next);
  RefPtr<Layer> overlay = Layer::create();
  scene_->addChild(overlay, 100);
  addButton(7, {600, 100}, overlay.get());
  addButton(8, {100, 100}, overlay.get());
  // A background over the whole screen that takes every touch in it.
  RefPtr<Widget> cover = Widget::create();
  cover->setTouchEnabled(true);
  cover->setContentSize(Size(960, 540));
  cover->setPosition(480, 270);
  // Depth -1 puts the cover under the overlay's own buttons, while the overlay's depth of 100
  // keeps it above the scene's.
  overlay->addChild(cover, -1);
  navigator_.follow();
  // 7 and 8 lie at the same height, and 8 is the one further left. The cover takes touches too but
  // does not get the ring.
  EXPECT_EQ(navigator_.focusedNode()->getTag(), 8);
}

TEST_F(FocusTest, TheRingFollowsToTheFirstTargetWhenItsOwnGoes) {
  Button* first = addButton(1, {100, 400});
  addButton(2, {300, 400});
  navigator_.handleKey(FocusKey::Next);
  navigator_.handleKey(FocusKey::Next);
  scene_->removeChild(scene_->getChildByTag(2));
  // The focused button was removed rather than hidden, so the ring does not wait at its place but
  // goes to the first target left.
  navigator_.follow();
  EXPECT_EQ(navigator_.focusedNode(), first);
}

TEST_F(FocusTest, NumberKeysPickTheDeclaredChoicesInReadingOrder) {
  ChoiceLayer* layer = addChoiceLayer(3);
  addButton(1, {100, 500}, layer);
  // Number keys count the declared choices and pass over the button, though it reads first. The
  // order is 42, 41, 40, so key 1 picks 42, key 3 picks 40 and key 4 has nothing to pick. No ring
  // has to be shown first.
  EXPECT_TRUE(navigator_.handleKey(FocusKey::Choice1));
  EXPECT_TRUE(navigator_.handleKey(FocusKey::Choice3));
  EXPECT_FALSE(navigator_.handleKey(FocusKey::Choice4));
  EXPECT_EQ(layer->picked, (std::vector<int>{42, 40}));
  // The button and the choices share the ring, in reading order.
  EXPECT_EQ(targetTags(), (std::vector<int>{1, 42, 41, 40}));
  // Choices are picked through the layer's own listener, so no button sees a touch.
  EXPECT_TRUE(events_.empty());
}

TEST_F(FocusTest, ShortcutsPressTheirButtonOnlyWhenItIsATarget) {
  // A shortcut is bound to a tag, not to a node, so it can be set before the button exists and is
  // looked up when the key comes.
  navigator_.bindShortcut(FocusKey::Music, 102);
  EXPECT_FALSE(navigator_.handleKey(FocusKey::Music));
  Button* music = addButton(102, {900, 500});
  // Unlike Press, a shortcut works at once, without a key spent on showing the ring.
  EXPECT_TRUE(navigator_.handleKey(FocusKey::Music));
  music->setVisible(false);
  EXPECT_FALSE(navigator_.handleKey(FocusKey::Music));
  EXPECT_EQ(events_, (std::vector<std::string>{"b102:began", "b102:ended"}));
}

TEST_F(FocusTest, KeysAreDroppedWhileInputIsBlocked) {
  addButton(1, {100, 400});
  input().setBlocked(true);
  EXPECT_FALSE(navigator_.handleKey(FocusKey::Next));
  // A blocked key is dropped entirely: it does not even reveal the ring.
  EXPECT_EQ(navigator_.focusedNode(), nullptr);
  input().setBlocked(false);
}

}  // namespace
}  // namespace engine
