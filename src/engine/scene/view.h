// The render view: the window or screen in pixels and the design resolution
// the game draws in. Converts window pixels (y down) to design units (y up).
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

enum class ResolutionPolicy {
  /// Design height fills the screen height; width follows the aspect ratio.
  FixedHeight,
  /// Whole design visible, letterboxed, aspect kept.
  ShowAll,
  /// Design stretched to the screen on each axis.
  ExactFit,
};

class View : public Ref {
 public:
  struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
  };
  /// Asked for when a render surface is created; set by the application's hook.
  static void setContextAttributes(const ContextAttributes& attributes);
  static ContextAttributes getContextAttributes();

  /// `frameSize` in pixels; the design resolution starts equal to it.
  static RefPtr<View> create(std::string name, Size frameSize);

  const std::string& getName() const { return name_; }
  Size getFrameSize() const { return frameSize_; }
  void setFrameSize(Size pixels);
  /// Non-positive sizes are logged and ignored.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }

  /// Design units seen on screen (fixed height: (ceil(frame w / scale), design h)).
  Size getVisibleSize() const { return visible_; }
  Vec2 getVisibleOrigin() const { return origin_; }
  /// Pixels per design unit (x axis; both axes except with ExactFit).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  /// A window point (pixels, y down, from the top-left) in design units.
  Vec2 convertPixelToDesign(Vec2 pixel) const;

 private:
  View() = default;
  void update();

  std::string name_;
  Size frameSize_;
  Size design_;
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
  Size visible_;
  Vec2 origin_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  Vec2 letterbox_;
};

}  // namespace engine
