// The scene graph's node: a transform, a place among siblings, and the
// node's timers, actions and input listeners.
//
// Ownership: a parent owns its children (RefPtr); getParent() is a
// non-owning back pointer. A node is *running* between its scene's onEnter
// and onExit; its timers and actions run only then, and only while it is not
// paused. Removing a node with clean-up drops its and its descendants'
// timers, actions and listeners. A destroyed node drops them too.
//
// Space: position is the anchor point's place in the parent's space; the
// anchor is a fraction of the content size. Rotation is in degrees,
// clockwise. y grows upwards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/node_services.h"

namespace engine {

class Renderer;

// Actions are run by the action module's ActionManager through the tree's
// ActionRunner; runAction() takes any type derived from Action.
class Node : public Ref {
 public:
  static RefPtr<Node> create();
  ~Node() override;

  /// Build step run by create(); return false to fail the creation.
  virtual bool init() { return true; }
  /// Class name shown in the trace ("Node", "Layer", "Scene", "Sprite", ...).
  virtual const char* typeName() const { return "Node"; }
  /// File or frame name shown; "" when the node shows no picture.
  virtual std::string pictureName() const { return {}; }

  // Identity.
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }

  // Transform.
  void setPosition(Vec2 position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 anchor);
  Vec2 getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(Size size);
  Size getContentSize() const { return contentSize_; }
  void setScale(float scale);
  void setScaleX(float sx);
  void setScaleY(float sy);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // Appearance.
  void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  /// Own opacity times every ancestor's, 0-255.
  uint8_t getDisplayedOpacity() const;
  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  /// Visible itself and every ancestor visible.
  bool isVisibleInTree() const;

  // Children. Children are kept ordered by local z, then by order of adding.
  // A child that already has a parent, a null child, or one that would make
  // a cycle is refused and logged.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  template <class T>
  void addChild(const RefPtr<T>& child) {
    addChild(static_cast<Node*>(child.get()));
  }
  template <class T>
  void addChild(const RefPtr<T>& child, int z) {
    addChild(static_cast<Node*>(child.get()), z);
  }
  template <class T>
  void addChild(const RefPtr<T>& child, int z, int tag) {
    addChild(static_cast<Node*>(child.get()), z, tag);
  }
  /// Removes this node from its parent with clean-up. The node may be
  /// destroyed by this call if the parent held the last reference.
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren();
  void removeAllChildrenWithCleanup(bool cleanup);
  const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  /// First direct child with `tag`, or null (non-owning).
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  /// Non-owning; null for a root.
  Node* getParent() const { return parent_; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  /// Drawn under its parent (local z below 0) rather than over it.
  bool isDrawnBehindParent() const { return localZOrder_ < 0; }

  // Life cycle. Overrides must call the base.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  /// Drops this node's and its descendants' timers, actions and listeners.
  virtual void cleanup();

  // Geometry.
  const AffineTransform& nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  /// Content rectangle in the parent's space.
  Rect getBoundingBox() const;

  // Actions (run by the tree's ActionRunner; the caller includes the action).
  template <class A>
  RefPtr<A> runAction(RefPtr<A> action) {
    startAction(action.get());
    return action;
  }
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  size_t getNumberOfRunningActions() const;
  std::vector<std::string> runningActionNames() const;

  // Timers (run by the tree's Scheduler). Scheduling a key again
  // replaces the timer. `interval` 0: every frame.
  void schedule(std::function<void(float)> fn, float interval, const std::string& key);
  void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  /// Holds this node's timers and actions (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // Drawing. visit() draws the node and its subtree; draw() is the node's own
  // picture, given the node-to-design transform and cascaded opacity.
  void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity);
  virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity);

 protected:
  Node();

 private:
  // Whether `child` may become a child of this node (logs why not).
  bool canAdopt(const Node* child) const;
  void adopt(Node* child, int localZOrder);
  void insertChild(Node* child, int z);
  void sortChildren();
  void detachChild(size_t index, bool cleanup);
  void startAction(Action* action);
  bool holdsTimersAndActions() const { return running_ && !paused_; }
  // The services of the tree this node runs in, set when it enters and
  // dropped when it exits; outside a running tree, the director's.
  const NodeServices* findServices() const { return services_ ? services_ : directorServices(); }
  static const NodeServices* directorServices();

  std::string name_;
  int tag_ = -1;
  int localZOrder_ = 0;
  unsigned long long orderOfAdding_ = 0;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  uint8_t opacity_ = 255;
  bool visible_ = true;
  bool running_ = false;
  bool paused_ = false;
  mutable bool transformDirty_ = true;
  mutable AffineTransform toParent_;
  Node* parent_ = nullptr;
  const NodeServices* services_ = nullptr;
  std::vector<RefPtr<Node>> children_;
};

/// Creates a T, runs its init() and returns null when init() fails.
template <class T, class... Args>
RefPtr<T> createInitialized(Args&&... args) {
  RefPtr<T> node(new T(std::forward<Args>(args)...));
  if (!node->init()) return nullptr;
  return node;
}

}  // namespace engine
