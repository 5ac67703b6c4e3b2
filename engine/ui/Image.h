// ui::Image: a sprite (or a solid colour when there is none) stretched over the rectangle,
// tinted by its colour, optionally keeping the sprite's aspect ratio.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  ENGINE_COMPONENT(Image)
  Ref<Sprite> sprite;
  bool preserveAspect = false;
  void Draw(engine::Image& target, const Rect& screenRect, float scale, const IntRect& clip) const override;
  void HashState(uint64_t& h) const override;
  void DumpState(nlohmann::json& node) const override;
};

}  // namespace engine::ui
