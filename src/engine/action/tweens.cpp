/*
 * Changes a node's position, scale, rotation or opacity linearly over time, and provides a plain
 * pause. Start values are read in startWithTarget, so a reused or queued tween begins from the
 * node's current state. The update methods then compute each value from start and end rather than
 * adding to the last one, so rounding errors do not build up.
 */
#include "engine/action/tweens.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {

float lerp(float from, float to, float t) {
  // Returning the target directly makes the end value exact, where the formula could be off by
  // rounding.
  return t >= 1.0f ? to : from + (to - from) * t;
}

}  // namespace

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
  return RefPtr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (!target_) return;
  target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
  return RefPtr<ScaleTo>(new ScaleTo(duration, scale, scale));
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
  return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(lerp(startX_, endX_, t));
  target_->setScaleY(lerp(startY_, endY_, t));
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
  return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getRotation();
}

void RotateTo::update(float t) {
  // Going from 350 to 10 turns back through 180, not across 360.
  if (target_) target_->setRotation(lerp(start_, end_, t));
}

RefPtr<FadeOut> FadeOut::create(float duration) {
  return RefPtr<FadeOut>(new FadeOut(duration));
}

void FadeOut::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getOpacity();
}

void FadeOut::update(float t) {
  if (!target_) return;
  // lround gives the nearest whole opacity; a bare cast would cut 127.5 to 127 instead of 128.
  target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, 0.0f, t))));
}

RefPtr<DelayTime> DelayTime::create(float duration) {
  return RefPtr<DelayTime>(new DelayTime(duration));
}

}  // namespace engine
