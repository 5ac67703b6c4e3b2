// SpriteRenderer: draws a sprite as one quad of (sprite size / pixels per unit) world units
// around the sprite's pivot, under the node's full transform, tinted and alpha blended.
// Its picture changes only through the setters, which report to the render system.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  ENGINE_COMPONENT(SpriteRenderer)
  Sprite* GetSprite() const { return sprite_.Get(); }  // null when none or destroyed
  void SetSprite(Sprite* sprite);
  Color GetColor() const { return color_; }  // tint, multiplied with the material tint
  void SetColor(Color color);

  void DumpState(nlohmann::json& node) const override;
  bool BuildQuad(RenderQuad& out) const override;
  uint64_t PictureSignature() const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::White();
};

}  // namespace engine
