/*
 * Checks how nodes map points between their own space and the world, and which sizes and anchors
 * each kind starts with. The tests set properties and read results back without stepping a frame,
 * so the values must follow from the setters alone. Conversions and the rotated box are compared
 * within 1e-3 because rotation brings in rounding; unrotated boxes and sizes are compared exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/director_fixture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

using testing::DirectorTest;

class NodeGeometryTest : public DirectorTest {};

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// Both directions are checked, so the inverse must undo every step of the forward conversion. In
// the last case (10, 10) less the anchor offset (5, 5) is (5, 5), doubled to (10, 10), turned by
// 180 degrees to (-10, -10), then moved by (50, 50) to (40, 40).
TEST_F(NodeGeometryTest, PointsConvertBetweenWorldAndNodeSpace) {
  struct Case {
    std::string name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local;
    Vec2 world;
  };
  const Case cases[] = {
      {"plain offset", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, {0, 0}, {100, 50}},
      {"centre anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {10, 5}, {100, 50}},
      {"scaled", {0, 0}, {0, 0}, {10, 10}, 2, 3, 0, {1, 1}, {2, 3}},
      {"rotated 90 clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
      {"anchor, scale and rotation",
       {50, 50},
       {0.5f, 0.5f},
       {10, 10},
       2,
       2,
       180,
       {10, 10},
       {40, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto node = Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    expectNear(node->convertToWorldSpace(c.local), c.world);
    expectNear(node->convertToNodeSpace(c.world), c.local);
  }
}

TEST_F(NodeGeometryTest, ConversionComposesThroughParents) {
  auto parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScale(2);
  auto child = Node::create();
  child->setPosition(10, 0);
  parent->addChild(child);
  // The parent's scale also acts on the child's offset: (1, 1) + (10, 0) = (11, 1), doubled to
  // (22, 2), then moved to (122, 102).
  expectNear(child->convertToWorldSpace(Vec2(1, 1)), Vec2(122, 102));
  expectNear(child->convertToNodeSpace(Vec2(122, 102)), Vec2(1, 1));
}

TEST_F(NodeGeometryTest, BoundingBoxIsTheContentInTheParentsSpace) {
  auto sprite = Sprite::createWithTexture(Texture::create(40, 20, {}, "pic.png"));
  sprite->setPosition(100, 100);
  // The centre anchor puts the origin half a size before the position: 100 - 20 and 100 - 10.
  EXPECT_EQ(sprite->getBoundingBox(), Rect(80, 90, 40, 20));
  sprite->setScale(0.5f);
  EXPECT_EQ(sprite->getBoundingBox(), Rect(90, 95, 20, 10));
  // A quarter turn swaps 20 by 10 into 10 by 20 around the unmoved centre.
  sprite->setRotation(90);
  const Rect box = sprite->getBoundingBox();
  EXPECT_NEAR(box.size.width, 10, 1e-3);
  EXPECT_NEAR(box.size.height, 20, 1e-3);
  EXPECT_NEAR(box.midX(), 100, 1e-3);
}

TEST_F(NodeGeometryTest, AnchorsDefaultPerKind) {
  EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(Layer::create()->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(Layer::create()->getContentSize(), director().getVisibleSize());
}

TEST_F(NodeGeometryTest, SpriteContentSizeFollowsThePicture) {
  auto texture = Texture::create(64, 32, {}, "sheet.png");
  auto sprite = Sprite::createWithTexture(texture);
  EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
  EXPECT_EQ(sprite->pictureName(), "sheet.png");
  // The content size comes from the last argument, 12 by 10, not from the 8 by 8 rectangle.
  sprite->setSpriteFrame(
      SpriteFrame::create("part", texture, Rect(0, 0, 8, 8), false, Vec2(), Size(12, 10)));
  EXPECT_EQ(sprite->getContentSize(), Size(12, 10));
  EXPECT_EQ(sprite->pictureName(), "part");
  EXPECT_EQ(sprite->getTexture(), texture);

  auto other = Texture::create(20, 40, {}, "other.png");
  // A whole texture must displace the frame's size and name, although a frame was set before.
  sprite->setTexture(other);
  EXPECT_EQ(sprite->getContentSize(), Size(20, 40));
  EXPECT_EQ(sprite->pictureName(), "other.png");
  EXPECT_EQ(sprite->getTexture(), other);
  sprite->setTexture(nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(0, 0)) << "no picture, no size";
  EXPECT_EQ(sprite->getTexture(), nullptr);
}

}  // namespace
}  // namespace engine
