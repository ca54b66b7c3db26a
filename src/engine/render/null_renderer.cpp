/*
 * Records what a frame asks to be drawn instead of drawing it. Starting a frame wipes the last
 * frame's record, each quad is then stored with the clip and capture state in force at that
 * moment, and ending the frame leaves the record readable. Calls out of order raise a misuse
 * counter rather than stop the run.
 */
#include "engine/render/null_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.minX(), b.minX());
  const float y0 = std::max(a.minY(), b.minY());
  const float x1 = std::min(a.maxX(), b.maxX());
  const float y1 = std::min(a.maxY(), b.maxY());
  // Clamped so that rectangles that miss each other give an empty one: x spans 0..10 and 20..30
  // would otherwise have width -10.
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

void NullRenderer::beginFrame(Size visibleSize, Color4B clear) {
  if (inFrame_) ++misuse_;
  inFrame_ = true;
  visibleSize_ = visibleSize;
  clear_ = clear;
  quads_.clear();
  clips_.clear();
  quadCount_ = 0;
}

void NullRenderer::drawQuad(const TexturedQuad& quad) {
  if (!inFrame_) {
    ++misuse_;
    return;
  }
  ++quadCount_;
  if (!recording_) return;
  Quad q;
  q.texture = RefPtr<Texture>(const_cast<Texture*>(quad.texture));
  q.source = quad.source;
  q.rotated = quad.rotated;
  q.local = quad.local;
  q.toDesign = quad.toDesign;
  q.tint = quad.tint;
  q.clipped = !clips_.empty();
  if (q.clipped) q.clip = clips_.back();
  q.captured = capturing_;
  quads_.push_back(std::move(q));
}

void NullRenderer::pushClip(const Rect& designRect) {
  // Each entry is already cut by those below it, so the top alone is the clip in force and popping
  // it restores the previous one.
  clips_.push_back(clips_.empty() ? designRect : intersect(clips_.back(), designRect));
}

void NullRenderer::popClip() {
  if (clips_.empty()) {
    ++misuse_;
    log("NullRenderer: popClip without pushClip");
    return;
  }
  clips_.pop_back();
}

void NullRenderer::beginCapture() {
  if (capturing_) {
    ++misuse_;
    log("NullRenderer: nested capture");
  }
  capturing_ = true;
  savedClips_ = std::move(clips_);
  clips_.clear();
}

RefPtr<Texture> NullRenderer::endCapture() {
  if (!capturing_) ++misuse_;
  capturing_ = false;
  clips_ = std::move(savedClips_);
  savedClips_.clear();
  ++captures_;
  // Rounded up so that a part pixel still counts: 100.5 units at scale 1 give 101 pixels.
  const int w = static_cast<int>(std::ceil(visibleSize_.width * captureScale_));
  const int h = static_cast<int>(std::ceil(visibleSize_.height * captureScale_));
  return Texture::create(w, h, {}, "<capture>");
}

void NullRenderer::endFrame() {
  if (!inFrame_ || !clips_.empty() || capturing_) ++misuse_;
  inFrame_ = false;
  ++frames_;
}

}  // namespace engine
