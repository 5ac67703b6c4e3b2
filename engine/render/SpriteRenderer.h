// SpriteRenderer: draws a sprite as one quad of (sprite size / pixels per unit) world units
// around the sprite's pivot, under the node's full transform, tinted and alpha blended.
// Changes to its fields are picked up by the render system's per-frame signature check.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  ENGINE_COMPONENT(SpriteRenderer)
  Ref<Sprite> sprite;
  Color color = Color::White();  // tint, multiplied with the material tint

  void DumpState(nlohmann::json& node) const override;
  bool BuildQuad(RenderQuad& out) const override;
  uint64_t PictureSignature() const override;
};

}  // namespace engine
