// RenderTexture: an offscreen picture that a camera draws into instead of the screen; the
// source of read-backs (Texture2D::ReadPixels reads RenderTexture::active). An asset: create it
// with Engine::CreateAsset<RenderTexture>(w, h). It owns only its pixels, not the drawing.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace engine {

class RenderTexture : public Object {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height), image_(width, height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The finished picture, premultiplied, rows bottom-up; written by the render system.
  const Image& GetImage() const { return image_; }
  Image& GetImage() { return image_; }
  uint64_t Revision() const { return revision_; }  // changes whenever the picture changes
  void Touch() { ++revision_; }
  // False while a camera is drawing a picture into it from scratch over several frames (see
  // Camera::buildWorkPerFrame); the texture then still holds its picture from before. Set by the
  // render system each frame it composites the texture.
  bool IsComplete() const { return complete_; }
  void SetComplete(bool complete) { complete_ = complete; }

  static inline Ref<RenderTexture> active;  // the read-back source; empty: none

 private:
  int width_ = 0;
  int height_ = 0;
  Image image_;
  uint64_t revision_ = 0;
  bool complete_ = true;
};

}  // namespace engine
