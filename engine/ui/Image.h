// ui::Image: a sprite (or a solid colour when there is none) stretched over the rectangle,
// tinted by its colour, optionally keeping the sprite's aspect ratio.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
 public:
  ENGINE_COMPONENT(Image)
  Ref<Sprite> sprite;
  bool preserveAspect = false;
  // Sliced: the sprite's borders keep their size (borderScale canvas units per texture pixel)
  // and only the middle stretches, so rounded panels keep round corners at any size.
  ImageType type = ImageType::Simple;
  float borderScale = 1.0f;
  void BuildQuads(const Rect& screenRect, float scale, const IntRect& clip,
                  std::vector<OverlayQuad>& out) const override;
  void HashState(uint64_t& h) const override;
  void DumpState(nlohmann::json& node) const override;
};

}  // namespace engine::ui
