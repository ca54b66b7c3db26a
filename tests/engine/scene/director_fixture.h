// Test fixture for anything that runs on the director: a fresh director
// before and after each test, a running scene, and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine::testing {

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::instance().reset(); }
  void TearDown() override { Director::instance().reset(); }

  Director& director() { return Director::instance(); }

  /// Runs a new empty scene and returns it.
  Scene* runScene() {
    director().runWithScene(Scene::create());
    return director().getRunningScene();
  }

  /// Adds a new node to the running scene (running) and returns it.
  Node* addRunningNode() {
    Scene* scene = director().getRunningScene();
    if (!scene) scene = runScene();
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    return node.get();
  }

  void step(int frames) {
    for (int i = 0; i < frames; ++i) director().stepFrame();
  }
};

/// Counts destructions, to prove what a release frees.
class CountedNode : public Node {
 public:
  static RefPtr<CountedNode> create(int* destroyed) {
    return RefPtr<CountedNode>(new CountedNode(destroyed));
  }
  ~CountedNode() override { ++*destroyed_; }

 private:
  explicit CountedNode(int* destroyed) : destroyed_(destroyed) {}
  int* destroyed_;
};

}  // namespace engine::testing
