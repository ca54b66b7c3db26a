/*
 * Draws small scenes into a renderer that records quads, so order, tint, transform and clipping
 * are checked without looking at pixels. A case builds its scene on the shared director, steps it
 * if a transition has to progress, draws, and reads the recorded list. Sprites are told apart by
 * their texture's path, which holds a made-up name. The transition cases use a renderer of their
 * own; the others go through drawnNames() and may read the fixture's renderer afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/null_renderer.h"
#include "engine/scene/director_fixture.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

using testing::DirectorTest;

class DrawTest : public DirectorTest {
 protected:
  // The texture has a size but no pixel data, and `name` becomes the path() that drawnNames()
  // reports.
  RefPtr<Sprite> sprite(const std::string& name, int z = 0) {
    auto s = Sprite::createWithTexture(Texture::create(10, 10, {}, name));
    s->setLocalZOrder(z);
    return s;
  }

  std::vector<std::string> drawnNames() {
    // A new renderer for each draw keeps quads of an earlier one out of the list.
    renderer_ = NullRenderer();
    director().draw(renderer_);
    std::vector<std::string> names;
    for (const auto& q : renderer_.quads()) names.push_back(q.texture->path());
    return names;
  }

  NullRenderer renderer_;
};

TEST_F(DrawTest, ChildrenDrawByZThenOrderOfAddingWithNegativeZUnderTheParent) {
  Scene* scene = runScene();
  auto parent = sprite("parent");
  // The children are added out of z order, so the expected list shows the sorting; level-a and
  // level-b tie at 0 and keep their order of adding. A z value ranks siblings only: the parent's
  // whole group is drawn before on-top.
  parent->addChild(sprite("above-1"), 1);
  parent->addChild(sprite("below"), -1);
  parent->addChild(sprite("level-a"), 0);
  parent->addChild(sprite("level-b"), 0);
  scene->addChild(parent);
  scene->addChild(sprite("on-top"), 5);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"below", "parent", "level-a", "level-b",
                                                    "above-1", "on-top"}));
}

TEST_F(DrawTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
  Scene* scene = runScene();
  auto hidden = sprite("hidden");
  // The child itself stays visible and is left out only because its parent is hidden.
  hidden->addChild(sprite("child-of-hidden"));
  hidden->setVisible(false);
  scene->addChild(hidden);
  scene->addChild(sprite("shown"));
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawTest, OpacityCascadesIntoTheTint) {
  Scene* scene = runScene();
  auto parent = sprite("parent");
  parent->setOpacity(128);
  auto child = sprite("child");
  child->setOpacity(128);
  parent->addChild(child);
  scene->addChild(parent);
  // Called for the drawing; the names are not needed here.
  drawnNames();
  ASSERT_EQ(renderer_.quads().size(), 2u);
  EXPECT_EQ(renderer_.quads()[0].tint.a, 128);
  // The two opacities multiply: 128 * 128 / 255 is about 64.
  EXPECT_EQ(renderer_.quads()[1].tint.a, 64);
}

TEST_F(DrawTest, QuadCarriesTheFrameAndTheNodeToDesignTransform) {
  Scene* scene = runScene();
  auto texture = Texture::create(64, 64, {}, "sheet");
  auto frame =
      SpriteFrame::create("f", texture, Rect(8, 16, 20, 10), true, Vec2(1, 2), Size(24, 16));
  auto s = Sprite::createWithSpriteFrame(frame);
  s->setPosition(100, 50);
  scene->addChild(s);
  drawnNames();
  ASSERT_EQ(renderer_.quads().size(), 1u);
  const auto& q = renderer_.quads()[0];
  EXPECT_EQ(q.source, Rect(8, 16, 20, 10));
  EXPECT_TRUE(q.rotated);
  // The 20 x 10 frame is centred in the 24 x 16 source and then moved by the offset: x = (24 - 20)
  // / 2 + 1 = 3, y = (16 - 10) / 2 + 2 = 5. The size stays unturned although the frame is rotated.
  EXPECT_EQ(q.local, Rect(3, 5, 20, 10));
  // Anchor (0.5, 0.5) of a 24 x 16 content at (100, 50).
  EXPECT_EQ(q.toDesign.apply(Vec2(0, 0)), Vec2(88, 42));
  EXPECT_EQ(renderer_.visibleSize(), Size(960, 540));
  EXPECT_EQ(renderer_.misuseCount(), 0);
}

TEST_F(DrawTest, EmptySpriteAndFullyTransparentNodesDrawNothing) {
  Scene* scene = runScene();
  scene->addChild(Sprite::create());
  // At opacity 0 no quad is sent at all, rather than one with zero alpha.
  auto clear = sprite("clear");
  clear->setOpacity(0);
  scene->addChild(clear);
  EXPECT_TRUE(drawnNames().empty());
}

TEST_F(DrawTest, TransitionsDrawBothScenesAsThemselves) {
  struct Case {
    TransitionKind kind;
    int captures;
    bool clipped;
  };
  // The wipe draws both scenes directly and limits them with a clip, while the other two draw one
  // scene into a capture.
  const Case cases[] = {
      {TransitionKind::ProgressHorizontal, 0, true},
      {TransitionKind::PageTurnBackward, 1, false},
      {TransitionKind::FadeTilesTopRight, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(transitionName(c.kind)));
    // Drops the scene and transition of the previous row.
    director().reset();
    auto a = Scene::create();
    a->addChild(sprite("old"));
    director().runWithScene(a);
    auto b = Scene::create();
    b->addChild(sprite("new"));
    director().replaceScene(b, {c.kind, 1.0f});
    // Half of the one-second transition, when both scenes still have a part on screen.
    step(30);
    NullRenderer renderer;
    director().draw(renderer);
    EXPECT_EQ(renderer.captureCount(), c.captures);
    EXPECT_EQ(renderer.misuseCount(), 0);
    bool sawClip = false, sawOld = false, sawNew = false;
    for (const auto& q : renderer.quads()) {
      sawClip = sawClip || q.clipped;
      sawOld = sawOld || q.texture->path() == "old";
      sawNew = sawNew || q.texture->path() == "new";
    }
    EXPECT_EQ(sawClip, c.clipped);
    // Both names are required even where a capture is used, so a captured scene's own sprites must
    // be in the record too.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
  }
}

TEST_F(DrawTest, ProgressWipeRevealsTheNewSceneFromTheLeft) {
  // The old scene is empty, so the single quad expected below belongs to the new one.
  director().runWithScene(Scene::create());
  auto b = Scene::create();
  b->addChild(sprite("new"));
  director().replaceScene(b, {TransitionKind::ProgressHorizontal, 1.0f});
  step(15);  // a quarter
  NullRenderer renderer;
  director().draw(renderer);
  ASSERT_EQ(renderer.quads().size(), 1u);
  // 15 of 60 frames uncover a quarter of the width: 960 / 4 = 240.
  EXPECT_NEAR(renderer.quads()[0].clip.size.width, 240.0f, 1e-3);
  EXPECT_EQ(renderer.quads()[0].clip.origin, Vec2(0, 0));
}

TEST_F(DrawTest, FadingTilesGoFromTheBottomLeftTowardsTheTopRight) {
  director().runWithScene(Scene::create());
  director().replaceScene(Scene::create(), {TransitionKind::FadeTilesTopRight, 1.0f});
  step(30);  // half way
  NullRenderer renderer;
  director().draw(renderer);
  // The last "Left" in each name means still there: the tile in that corner has not gone yet.
  bool bottomLeftLeft = false, topRightLeft = false;
  for (const auto& q : renderer.quads()) {
    // The tiles are pieces of the captured picture and carry this path.
    if (q.texture->path() != "<capture>") continue;
    if (q.local.minX() == 0 && q.local.minY() == 0) bottomLeftLeft = true;
    // One unit of slack allows for rounding in the tile sizes at the 960 x 540 corner.
    if (q.local.maxX() >= 959 && q.local.maxY() >= 539) topRightLeft = true;
  }
  EXPECT_FALSE(bottomLeftLeft);
  EXPECT_TRUE(topRightLeft);
}

}  // namespace
}  // namespace engine
