// A renderer that draws nothing and records what it was asked to draw, for
// tests, the benchmark and headless runs without pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  /// One drawQuad call as recorded; keeps its texture alive.
  struct Quad {
    RefPtr<Texture> texture;
    Rect source;
    bool rotated = false;
    Rect local;
    AffineTransform toDesign;
    Color4B tint;
    /// Clip in force when drawn (design units); empty size when none.
    Rect clip;
    bool clipped = false;
    /// True when drawn into an offscreen capture.
    bool captured = false;
  };

  /// Pixels per design unit of the captures it hands out.
  explicit NullRenderer(float captureScale = 1.0f) : captureScale_(captureScale) {}

  void beginFrame(Size visibleSize, Color4B clear) override;
  void drawQuad(const TexturedQuad& quad) override;
  void pushClip(const Rect& designRect) override;
  void popClip() override;
  void beginCapture() override;
  RefPtr<Texture> endCapture() override;
  void endFrame() override;

  /// Turn off to count without storing (benchmarks).
  void setRecording(bool on) { recording_ = on; }
  /// Quads of the current (or last finished) frame.
  const std::vector<Quad>& quads() const { return quads_; }
  int quadCount() const { return quadCount_; }
  int frameCount() const { return frames_; }
  int captureCount() const { return captures_; }
  int clipDepth() const { return static_cast<int>(clips_.size()); }
  Size visibleSize() const { return visibleSize_; }
  Color4B clearColor() const { return clear_; }
  /// Logged contract breaks (unbalanced clip or capture, draw outside a frame).
  int misuseCount() const { return misuse_; }

 private:
  float captureScale_;
  bool recording_ = true;
  bool inFrame_ = false;
  bool capturing_ = false;
  std::vector<Quad> quads_;
  std::vector<Rect> clips_;
  std::vector<Rect> savedClips_;
  int quadCount_ = 0;
  int frames_ = 0;
  int captures_ = 0;
  int misuse_ = 0;
  Size visibleSize_;
  Color4B clear_;
};

}  // namespace engine
