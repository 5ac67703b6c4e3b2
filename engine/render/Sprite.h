// Sprite: a picture for sprite renderers and UI images: a texture, the rectangle of it in use
// (pixels, lower-left origin), the pixels per world unit and the pivot (0..1 of the rectangle).
// Header only: it holds no pixels of its own.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Object {
 public:
  Sprite() = default;
  Sprite(Texture2D* texture_, float pixelsPerUnit_ = 100.0f)
      : texture(texture_), pixelsPerUnit(pixelsPerUnit_) {
    if (texture_) {
      rect = {0.0f, 0.0f, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())};
      name = texture_->name;
    }
  }
  std::string name;
  Ref<Texture2D> texture;
  Rect rect;                      // pixels of the texture in use
  float pixelsPerUnit = 100.0f;
  Vector2 pivot{0.5f, 0.5f};
  // Borders for nine-slice drawing, texture pixels from each edge: left, bottom, right, top.
  float borderLeft = 0.0f, borderBottom = 0.0f, borderRight = 0.0f, borderTop = 0.0f;
  // The rectangle as texture coordinates 0..1.
  Rect UvRect() const {
    const Texture2D* t = texture.Get();
    if (!t || t->Width() == 0 || t->Height() == 0) return {0, 0, 1, 1};
    return {rect.x / t->Width(), rect.y / t->Height(), rect.width / t->Width(), rect.height / t->Height()};
  }
};

}  // namespace engine
