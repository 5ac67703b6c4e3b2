// Graphic: the base of UI pieces that draw into their canvas (Image, Label). Draws in the
// canvas's overlay in hierarchy order, later siblings on top. Takes part in pointer hit tests
// when raycastTarget is set.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  bool WantsUpdate() const override { return false; }
  // Draws into the canvas layer, within clip (pixels; an empty clip means the whole layer);
  // scale is the canvas's pixels per canvas unit.
  virtual void Draw(engine::Image& target, const Rect& screenRect, float scale, const IntRect& clip) const = 0;
  // Folds everything that changes the picture into h.
  virtual void HashState(uint64_t& h) const;
  // The colour with the tint of a button on the same node (pressed, disabled) applied.
  Color EffectiveColor() const;
};

void HashMix(uint64_t& h, uint64_t v);
void HashMix(uint64_t& h, float v);

}  // namespace engine::ui
