/*
 * Checks how widgets answer touches and which picture and size they show. Touches go to the
 * director's event dispatcher in design units, and widgets passed to record append what they
 * report to events_, one ordered list for all of them, so it also shows who was served first. The
 * picture tests load files and sheet frames and look at what is shown in each state. The last test
 * needs no scene and fixes the defaults of widgets made in code.
 */
#include "engine/ui/widget.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/event_dispatcher.h"
#include "engine/res/file_loader.h"
#include "engine/res/sheet_fixture.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/touch_fixture.h"

namespace engine {
namespace {

using engine::testing::LogCapture;
using engine::testing::pngBytes;
using engine::testing::TempDir;
using engine::testing::TouchTest;
using Events = std::vector<std::string>;

// A 100 x 50 button centred at (200, 100): it covers x 150..250, y 75..125.
RefPtr<Button> makeButton(const std::string& name) {
  // A button without pictures gets no size from them, so the size is set here. The position means
  // the middle because widgets start with a centre anchor.
  RefPtr<Button> button = Button::create();
  button->setName(name);
  button->setContentSize(Size(100, 50));
  button->setPosition(200, 100);
  return button;
}

class WidgetTouchTest : public TouchTest {};

TEST_F(WidgetTouchTest, TouchSequencesGiveTheseEvents) {
  // The edge point is the corner with the largest x and y, 200 + 50 and 100 + 25, so the bounds
  // themselves count as inside.
  const Vec2 inside(210, 110), outside(400, 400), edge(250, 125);
  struct Step {
    enum Kind { Began, Moved, Ended, Cancelled } kind;
    Vec2 at;
  };
  // A touch belongs to the button only if it began inside. From then on moves are reported
  // wherever they go, and the place of release decides between ended and canceled. In "began
  // outside" the later move and release inside therefore give nothing.
  struct Case {
    const char* why;
    std::vector<Step> steps;
    Events expected;
  } cases[] = {
      {"tap inside", {{Step::Began, inside}, {Step::Ended, inside}}, {"b:began", "b:ended"}},
      {"tap on the edge", {{Step::Began, edge}, {Step::Ended, edge}}, {"b:began", "b:ended"}},
      {"released outside",
       {{Step::Began, inside}, {Step::Moved, outside}, {Step::Ended, outside}},
       {"b:began", "b:moved", "b:canceled"}},
      {"out and back in",
       {{Step::Began, inside},
        {Step::Moved, outside},
        {Step::Moved, inside},
        {Step::Ended, inside}},
       {"b:began", "b:moved", "b:moved", "b:ended"}},
      {"began outside", {{Step::Began, outside}, {Step::Moved, inside}, {Step::Ended, inside}}, {}},
      {"cancelled by the system",
       {{Step::Began, inside}, {Step::Cancelled, inside}},
       {"b:began", "b:canceled"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RefPtr<Button> button = makeButton("b");
    scene_->addChild(button);
    record(*button);
    events_.clear();
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Began:
          input().dispatchTouchBegan(1, step.at);
          break;
        case Step::Moved:
          input().dispatchTouchMoved(1, step.at);
          break;
        case Step::Ended:
          input().dispatchTouchEnded(1, step.at);
          break;
        case Step::Cancelled:
          input().dispatchTouchCancelled(1, step.at);
          break;
      }
    }
    EXPECT_EQ(events_, c.expected);
    // Otherwise the scene would keep this button, and it would answer the next case's touches at
    // the same spot.
    button->removeFromParent();
  }
}

TEST_F(WidgetTouchTest, HiddenOrDisabledButtonsReportNothing) {
  struct Case {
    const char* why;
    void (*prepare)(Button& button, Node& parent);
  } cases[] = {
      {"hidden", [](Button& b, Node&) { b.setVisible(false); }},
      {"parent hidden", [](Button&, Node& p) { p.setVisible(false); }},
      {"disabled", [](Button& b, Node&) { b.setEnabled(false); }},
      {"touch disabled", [](Button& b, Node&) { b.setTouchEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RefPtr<Widget> parent = Widget::create();
    // With its anchor at the corner and no position set, the parent does not shift the button,
    // which stays under the tap at (200, 100). If the tap missed, an empty list would prove
    // nothing.
    parent->setAnchorPoint(Vec2(0, 0));
    RefPtr<Button> button = makeButton("b");
    parent->addChild(button);
    scene_->addChild(parent);
    record(*button);
    events_.clear();
    // Runs after the clear, so an event sent by the change itself would fail the case too.
    c.prepare(*button, *parent);
    tap(Vec2(200, 100));
    EXPECT_TRUE(events_.empty());
    parent->removeFromParent();
  }
}

TEST_F(WidgetTouchTest, ADisabledButtonInTheMiddleOfATouchReportsNoMore) {
  RefPtr<Button> button = makeButton("b");
  scene_->addChild(button);
  record(*button);
  input().dispatchTouchBegan(1, Vec2(200, 100));
  // The touch is already held at this point, and its release then brings neither ended nor
  // canceled. A listener that starts something on began can't count on a closing event when the
  // button is disabled meanwhile.
  button->setEnabled(false);
  input().dispatchTouchEnded(1, Vec2(200, 100));
  EXPECT_EQ(events_, (Events{"b:began"}));
}

TEST_F(WidgetTouchTest, APopupBackgroundStopsTouchesToWhatLiesUnder) {
  RefPtr<Button> under = makeButton("under");
  scene_->addChild(under);
  record(*under);
  RefPtr<Widget> popup = Widget::create();
  popup->setName("popup");
  popup->setAnchorPoint(Vec2(0, 0));
  // From its corner at the origin the popup covers the whole 960 x 540 design area, and z 100 puts
  // it above the button. Being a plain Widget, it takes touches only once they are enabled.
  popup->setContentSize(Size(960, 540));
  popup->setTouchEnabled(true);
  scene_->addChild(popup, 100);
  record(*popup);
  tap(Vec2(200, 100));
  EXPECT_EQ(events_, (Events{"popup:began", "popup:ended"}));

  events_.clear();
  // Without swallowing both widgets get the touch, the upper one first, for began and ended alike.
  popup->setSwallowTouches(false);
  tap(Vec2(200, 100));
  EXPECT_EQ(events_, (Events{"popup:began", "under:began", "popup:ended", "under:ended"}));
}

TEST_F(WidgetTouchTest, AHandlerMayRemoveItsOwnWidget) {
  RefPtr<Button> button = makeButton("b");
  scene_->addChild(button);
  Button* raw = button.get();
  button.reset();  // the scene holds the only reference now
  int calls = 0;
  // On ended the handler drops the scene's reference to the button while its event is still being
  // delivered, and the delivery has to survive that. The raw pointer must not be used after the
  // first tap, as the button may be gone.
  raw->addTouchEventListener([&](Ref* sender, TouchEventType type) {
    ++calls;
    if (type == TouchEventType::Ended) static_cast<Node*>(sender)->removeFromParent();
  });
  tap(Vec2(200, 100));
  // One call for began and one for ended. The second tap finds no button, so the count stays at 2.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  tap(Vec2(200, 100));
  EXPECT_EQ(calls, 2);
}

TEST_F(WidgetTouchTest, AWidgetTakenOffStageAndBackStillTakesTouches) {
  RefPtr<Button> button = makeButton("b");
  scene_->addChild(button);
  record(*button);
  // The local reference keeps the button and its listener while it has no parent. Adding it to the
  // scene again must be enough to receive touches.
  button->removeFromParent();
  scene_->addChild(button);
  tap(Vec2(200, 100));
  EXPECT_EQ(events_, (Events{"b:began", "b:ended"}));
}

TEST_F(WidgetTouchTest, WidgetsLeaveNoListenerBehind) {
  const size_t before = input().listenerCount();
  {
    RefPtr<Button> offStage = makeButton("a");
    RefPtr<Button> onStage = makeButton("b");
    scene_->addChild(onStage);
    RefPtr<Widget> toggled = Widget::create();
    toggled->setTouchEnabled(true);
    toggled->setTouchEnabled(false);
    // The two registrations are those of the buttons, on stage or not. The third widget switched
    // touches on and off again and must leave none.
    EXPECT_EQ(input().listenerCount(), before + 2);
    // The scene would keep this button past the end of the block. Once it is removed, the closing
    // brace drops the last references and the count can return to its start.
    onStage->removeFromParent();
  }
  EXPECT_EQ(input().listenerCount(), before);
}

class ButtonPictureTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    FileLoader::shared().setAssetRoot(assets_.path());
    // The three sizes differ, so a content size tells which picture it came from.
    assets_.write("btn/normal.png", pngBytes(40, 20));
    assets_.write("btn/pressed.png", pngBytes(42, 22));
    assets_.write("btn/disabled.png", pngBytes(44, 24));
    engine::testing::writeSheet(assets_);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the sheet's
    // frames.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pics/sheet.plist"));
  }
  void TearDown() override {
    TextureCache::shared().removeAll();
    SpriteFrameCache::shared().removeAll();
    FileLoader::shared().setAssetRoot("");
    TouchTest::TearDown();
  }

  TempDir assets_;
  LogCapture log_;
};

TEST_F(ButtonPictureTest, ShowsPressedWhileHeldAndDisabledWhenDisabled) {
  RefPtr<Button> button = Button::create("btn/normal.png", "btn/pressed.png", "btn/disabled.png");
  // At 40 x 20 the button covers x 80..120 and y 90..110, so the first touch hits it and (300,
  // 300) lies outside.
  button->setPosition(100, 100);
  scene_->addChild(button);
  EXPECT_EQ(button->getContentSize(), Size(40, 20)) << "the size follows the normal picture";
  EXPECT_EQ(button->shownPicture().name(), "btn/normal.png");
  input().dispatchTouchBegan(1, Vec2(100, 100));
  EXPECT_EQ(button->shownPicture().name(), "btn/pressed.png");
  input().dispatchTouchMoved(1, Vec2(300, 300));
  EXPECT_EQ(button->shownPicture().name(), "btn/normal.png") << "held outside";
  input().dispatchTouchEnded(1, Vec2(300, 300));
  button->setEnabled(false);
  EXPECT_EQ(button->shownPicture().name(), "btn/disabled.png");
  // pictureName goes on naming the normal picture, whichever one is shown.
  EXPECT_EQ(button->pictureName(), "btn/normal.png");
  EXPECT_STREQ(button->typeName(), "Button");
}

TEST_F(ButtonPictureTest, TheNormalPictureCanChangeLaterAndComeFromAFrame) {
  RefPtr<Button> button = Button::create("btn/normal.png");
  ASSERT_TRUE(button->loadTextureNormal("image1.png", TextureResType::Plist));
  EXPECT_EQ(button->normalPictureName(), "image1.png");
  EXPECT_EQ(button->getContentSize(), Size(24, 14));
  // Until here the size followed the normal picture, 40 x 20 and then 24 x 14. Setting a size ends
  // that, so the next load leaves it alone.
  button->setContentSize(Size(10, 10));
  ASSERT_TRUE(button->loadTextureNormal("btn/normal.png"));
  EXPECT_EQ(button->getContentSize(), Size(10, 10)) << "an explicit size stays";
}

TEST_F(ButtonPictureTest, AMissingPictureLeavesTheButtonWithoutIt) {
  RefPtr<Button> button = Button::create("btn/none.png", "none.png", "", TextureResType::Local);
  // Creation succeeds even when the picture can't be found: the button keeps the requested name
  // but has nothing to show and no size.
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->shownPicture().loaded());
  EXPECT_EQ(button->pictureName(), "btn/none.png");
  EXPECT_EQ(button->getContentSize(), Size(0, 0));
  EXPECT_FALSE(button->loadTexturePressed("nothing.png", TextureResType::Plist));
  EXPECT_EQ(log_.countContaining("nothing.png"), 1u);
}

TEST_F(ButtonPictureTest, ImageViewsTakeTheirPicturesSize) {
  RefPtr<ImageView> view = ImageView::create("image0.png", TextureResType::Plist);
  EXPECT_EQ(view->getContentSize(), Size(16, 16));
  EXPECT_EQ(view->pictureName(), "image0.png");
  EXPECT_STREQ(view->typeName(), "ImageView");
  EXPECT_FALSE(view->isTouchEnabled());
  // A failed load is not without effect: it drops image0.png, and the view ends up empty instead
  // of keeping the old picture.
  EXPECT_FALSE(view->loadTexture("missing.png"));
  EXPECT_FALSE(view->picture().loaded());
}

TEST(WidgetDefaults, CodeMadeWidgetsAreCentredAndOnlyButtonsTakeTouches) {
  // Screens place the buttons they make in code by their centre and rely on
  // a plain picture not stealing the touches of what lies under it.
  struct Case {
    const char* type;
    std::function<RefPtr<Widget>()> make;
    bool takesTouches;
  };
  const Case cases[] = {
      {"Widget", [] { return Widget::create(); }, false},
      {"Button", [] { return RefPtr<Widget>(Button::create()); }, true},
      {"ImageView", [] { return RefPtr<Widget>(ImageView::create()); }, false},
      {"AtlasLabel",
       [] { return RefPtr<Widget>(AtlasLabel::create("", "missing.png", 8, 8, '0')); }, false},
  };
  LogCapture log;
  // The AtlasLabel case names a picture that is not there and must still give a widget with the
  // same defaults as the others.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RefPtr<Widget> widget = c.make();
    ASSERT_TRUE(widget);
    EXPECT_STREQ(widget->typeName(), c.type);
    EXPECT_EQ(widget->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(widget->isTouchEnabled(), c.takesTouches);
    // Swallowing is on even where touches are off, so a plain widget starts blocking what lies
    // under it as soon as its touches are enabled.
    EXPECT_TRUE(widget->isSwallowTouches());
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_EQ(widget->getTag(), -1);
  }
}

}  // namespace
}  // namespace engine
