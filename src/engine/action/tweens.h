// Actions that move a node's property from its value at start to a target
// value, linearly in time, ending exactly on the target.
#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static RefPtr<MoveTo> create(float duration, Vec2 position);
  const char* typeName() const override { return "MoveTo"; }
  void startWithTarget(Node* target) override;

 protected:
  void update(float t) override;

 private:
  MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
  Vec2 start_;
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  static RefPtr<ScaleTo> create(float duration, float scale);
  static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
  const char* typeName() const override { return "ScaleTo"; }
  void startWithTarget(Node* target) override;

 protected:
  void update(float t) override;

 private:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float startX_ = 1.0f, startY_ = 1.0f;
  float endX_, endY_;
};

/// Turns from the current rotation to `degrees` (clockwise) the direct way:
/// from 0 to 360 is one full turn.
class RotateTo : public ActionInterval {
 public:
  static RefPtr<RotateTo> create(float duration, float degrees);
  const char* typeName() const override { return "RotateTo"; }
  void startWithTarget(Node* target) override;

 protected:
  void update(float t) override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  float start_ = 0.0f;
  float end_;
};

/// Fades from the current opacity to 0.
class FadeOut : public ActionInterval {
 public:
  static RefPtr<FadeOut> create(float duration);
  const char* typeName() const override { return "FadeOut"; }
  void startWithTarget(Node* target) override;

 protected:
  void update(float t) override;

 private:
  explicit FadeOut(float duration) : ActionInterval(duration) {}
  float start_ = 255.0f;
};

class DelayTime : public ActionInterval {
 public:
  static RefPtr<DelayTime> create(float duration);
  const char* typeName() const override { return "DelayTime"; }

 private:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
