/*
 * Keeps a tree of reference-counted nodes and turns it into life-cycle calls, transforms and
 * drawing. Adding a child links it first, then enters it at once if this node is running; removal
 * exits it before clearing its parent link. onEnter() and onExit() travel down the tree, handing
 * out and dropping the services pointer through which timers, actions and listeners are reached.
 * Geometry setters mark the cached local transform dirty, and the next read rebuilds it. visit()
 * carries transform and opacity from parent to child in the z order that insertChild() and
 * sortChildren() maintain.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

// Order of adding across the whole process, so that siblings of equal z keep
// the order in which they were added.
unsigned long long g_nextOrderOfAdding = 1;

// Multiplies two opacities as fractions of 255; adding 127 rounds to the nearest value. 200 and
// 200 give 40127 / 255 = 157, where plain truncation would give 156. A factor of 255 leaves the
// other value unchanged.
uint8_t multiplyOpacity(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

// The adding orders arrive as arguments because orderOfAdding_ is private to Node; the lambda in
// sortChildren() can read it, this free function cannot.
bool drawsBefore(const RefPtr<Node>& l, const RefPtr<Node>& r, unsigned long long lOrder,
                 unsigned long long rOrder) {
  if (l->getLocalZOrder() != r->getLocalZOrder()) return l->getLocalZOrder() < r->getLocalZOrder();
  return lOrder < rOrder;
}

}  // namespace

Node::Node() = default;

const NodeServices* Node::directorServices() {
  // A node outside a running tree (not yet added, or already taken out)
  // still keeps its timers, actions and listeners with the engine's.
  Director* director = Director::current();
  return director ? &director->nodeServices() : nullptr;
}

RefPtr<Node> Node::create() {
  RefPtr<Node> node(new Node());
  return node->init() ? node : nullptr;
}

Node::~Node() {
  // The services know this node by its raw pointer, so its entries must go before its memory does.
  // With no director left there is nothing to call.
  if (const NodeServices* services = findServices()) {
    services->scheduler.unscheduleAllForTarget(this);
    services->actions.removeAllActionsFromTarget(this);
    services->listeners.removeEventListenersForTarget(this);
  }
  // A child survives its parent when someone else holds a reference; its back pointer would then
  // dangle.
  for (auto& child : children_) child->parent_ = nullptr;
}

void Node::setPosition(Vec2 position) {
  position_ = position;
  transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
  anchor_ = anchor;
  transformDirty_ = true;
}

void Node::setContentSize(Size size) {
  contentSize_ = size;
  transformDirty_ = true;
}

void Node::setScale(float scale) {
  scaleX_ = scaleY_ = scale;
  transformDirty_ = true;
}

void Node::setScaleX(float sx) {
  scaleX_ = sx;
  transformDirty_ = true;
}

void Node::setScaleY(float sy) {
  scaleY_ = sy;
  transformDirty_ = true;
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
  uint8_t result = opacity_;
  for (const Node* p = parent_; p; p = p->parent_) result = multiplyOpacity(result, p->opacity_);
  return result;
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

// --- children ---

void Node::addChild(Node* child) {
  // Keeps a z set before the child was added. A null child is passed on with z 0 so that
  // canAdopt() can log it.
  addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // A refused child keeps its own tag: it is not ours to change.
  if (!canAdopt(child)) return;
  child->tag_ = tag;
  adopt(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
  if (canAdopt(child)) adopt(child, localZOrder);
}

bool Node::canAdopt(const Node* child) const {
  if (!child) {
    log("Node::addChild: null child ignored");
    return false;
  }
  if (child->parent_) {
    log("Node::addChild: child already has a parent, ignored");
    return false;
  }
  // The child has no parent by now, so the walk can meet it only as this node itself or as the
  // root of this node's tree.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child) {
      log("Node::addChild: a node cannot be its own descendant, ignored");
      return false;
    }
  }
  return true;
}

// The link comes first because the child's onEnter() takes its services from parent_. Under a
// parent that is not running, the child waits and is entered by the parent's own onEnter().
void Node::adopt(Node* child, int localZOrder) {
  insertChild(child, localZOrder);
  if (running_) child->onEnter();
}

// Relies on children_ being sorted already, as the binary search needs. With siblings at z 0, 0
// and 2, a new child at z 0 lands at index 2. Each insertion takes a fresh adding order, so a
// child removed and added again goes behind its equals.
void Node::insertChild(Node* child, int z) {
  child->localZOrder_ = z;
  child->orderOfAdding_ = g_nextOrderOfAdding++;
  child->parent_ = this;
  // The newest child goes after every sibling of equal or lower z.
  auto at =
      std::upper_bound(children_.begin(), children_.end(), z,
                       [](int value, const RefPtr<Node>& n) { return value < n->localZOrder_; });
  children_.insert(at, RefPtr<Node>(child));
}

void Node::sortChildren() {
  std::stable_sort(children_.begin(), children_.end(),
                   [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
                     return drawsBefore(l, r, l->orderOfAdding_, r->orderOfAdding_);
                   });
}

// The adding order is left alone, so a node moved to another z and back returns to its old place
// among its siblings.
void Node::setLocalZOrder(int z) {
  if (localZOrder_ == z) return;
  localZOrder_ = z;
  if (parent_) parent_->sortChildren();
}

// Tags need not be unique: the first match in draw order wins. -1 is the default tag, so asking
// for it finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
  for (const auto& c : children_) {
    if (c->tag_ == tag) return c.get();
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

void Node::removeFromParent() {
  removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const RefPtr<Node>& c) { return c.get() == child; });
  if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
  // Keeps the child alive through its own onExit, which may remove it again.
  RefPtr<Node> child = children_[index];
  if (child->running_) child->onExit();
  // Without clean-up the timers and actions stay registered, paused by onExit(), and go on when
  // the node enters a tree again, unless it is itself paused.
  if (cleanup) child->cleanup();
  // The index cannot be reused here: onExit() and cleanup() may have added, removed or reordered
  // siblings.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;  // already gone during onExit
  children_.erase(it);
  child->parent_ = nullptr;
}

void Node::removeAllChildren() {
  removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<RefPtr<Node>> old;
  // Emptying the list first means that a child removing itself in its onExit() finds no entry and
  // does nothing, and that children added by such callbacks are kept. The local vector holds its
  // references until every child has been dealt with.
  old.swap(children_);
  for (auto& child : old) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    if (child->parent_ == this) child->parent_ = nullptr;
  }
}

// --- life cycle ---

void Node::onEnter() {
  // Set before the children enter, so that a child added by one of their callbacks is entered
  // straight away by adopt().
  running_ = true;
  // The tree's services: the parent's, or for a root the director's.
  services_ = parent_ && parent_->services_ ? parent_->services_ : directorServices();
  if (!paused_ && services_) {
    services_->scheduler.resumeTarget(this);
    services_->actions.resumeTarget(this);
  }
  // A child's onEnter may add or remove siblings: walk a snapshot.
  const std::vector<RefPtr<Node>> snapshot = children_;
  for (const auto& child : snapshot) {
    // An earlier sibling may have removed this child, or removed and added it again, in which case
    // adopt() has already entered it. Either way it must not be entered here.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  // From here on, anything scheduled or started on this node is registered as paused.
  running_ = false;
  if (const NodeServices* services = findServices()) {
    services->scheduler.pauseTarget(this);
    services->actions.pauseTarget(this);
  }
  const std::vector<RefPtr<Node>> snapshot = children_;
  for (const auto& child : snapshot) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
  // Dropped last, since the children exit while the tree's services are still in place. Later
  // calls, such as the cleanup() in detachChild(), reach the director's services through
  // findServices().
  services_ = nullptr;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  if (const NodeServices* services = findServices()) {
    services->listeners.removeEventListenersForTarget(this);
  }
  const std::vector<RefPtr<Node>> snapshot = children_;
  for (const auto& child : snapshot) child->cleanup();
}

// --- geometry ---

const AffineTransform& Node::nodeToParentTransform() const {
  if (!transformDirty_) return toParent_;
  // Scale is applied first and rotation after it, so unequal scales follow the node's own axes.
  // The translation then puts the anchor on position_: for size 100 x 50, anchor (0.5, 0.5), scale
  // 2 and position (200, 100), the anchor offset (50, 25) becomes (100, 50), giving a translation
  // of (100, 50).
  AffineTransform m = AffineTransform::scaling(scaleX_, scaleY_);
  if (rotation_ != 0.0f) {
    const AffineTransform r = AffineTransform::rotationClockwise(rotation_);
    m = r.after(m);
  }
  const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  const Vec2 shifted = m.applyVector(anchorInPoints);
  m.tx = position_.x - shifted.x;
  m.ty = position_.y - shifted.y;
  toParent_ = m;
  transformDirty_ = false;
  return toParent_;
}

// Applies each ancestor's transform after the ones below it. The result is not cached, so a moved
// ancestor needs no notice to its descendants, but each call costs a walk to the root.
AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform m = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform().after(m);
  return m;
}

AffineTransform Node::worldToNodeTransform() const {
  return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

// --- actions ---

void Node::startAction(Action* action) {
  if (!action) return;
  if (const NodeServices* services = findServices()) {
    services->actions.runActionOn(action, this, !holdsTimersAndActions());
  }
}

void Node::stopAllActions() {
  if (const NodeServices* services = findServices()) {
    services->actions.removeAllActionsFromTarget(this);
  }
}

void Node::stopAction(Action* action) {
  if (!action) return;
  if (const NodeServices* services = findServices()) services->actions.stopActionOn(action, this);
}

void Node::stopActionByTag(int tag) {
  if (const NodeServices* services = findServices()) {
    services->actions.removeActionByTag(tag, this);
  }
}

size_t Node::getNumberOfRunningActions() const {
  const NodeServices* services = findServices();
  // The cast is needed because ActionRunner takes a non-const target.
  return services ? services->actions.numberOfRunningActionsInTarget(const_cast<Node*>(this)) : 0;
}

std::vector<std::string> Node::runningActionNames() const {
  const NodeServices* services = findServices();
  if (!services) return {};
  return services->actions.runningActionNames(const_cast<Node*>(this));
}

// --- timers ---

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
  schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  if (const NodeServices* services = findServices()) {
    services->scheduler.schedule(std::move(fn), this, interval, repeat, delay,
                                 !holdsTimersAndActions(), key);
  }
}

// Repeat 0 means a single firing. With a delay of 0 it comes on the scheduler's next update that
// counts this timer, and receives that frame's time.
void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
  schedule(std::move(fn), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  if (const NodeServices* services = findServices()) services->scheduler.unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  const NodeServices* services = findServices();
  return services && services->scheduler.isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
  if (const NodeServices* services = findServices()) {
    services->scheduler.unscheduleAllForTarget(this);
  }
}

// The flag is kept apart from the services' own state, so a node paused outside a tree stays held
// when onEnter() runs.
void Node::pause() {
  paused_ = true;
  if (const NodeServices* services = findServices()) {
    services->scheduler.pauseTarget(this);
    services->actions.pauseTarget(this);
  }
}

void Node::resume() {
  paused_ = false;
  // Outside a running tree clearing the flag is enough: onEnter() then does the resuming.
  if (!running_) return;
  if (const NodeServices* services = findServices()) {
    services->scheduler.resumeTarget(this);
    services->actions.resumeTarget(this);
  }
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
  // An invisible node hides its whole subtree, as the children are never reached.
  if (!visible_) return;
  const AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
  const uint8_t opacity = multiplyOpacity(opacity_, parentOpacity);
  size_t i = 0;
  // The children are sorted by z, so those below 0 form the front of the list. With z -1, 0 and 3,
  // the first is drawn, then this node, then the other two from where the index stopped.
  for (; i < children_.size() && children_[i]->isDrawnBehindParent(); ++i) {
    children_[i]->visit(renderer, toWorld, opacity);
  }
  draw(renderer, toWorld, opacity);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

}  // namespace engine
