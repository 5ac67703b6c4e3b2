// Graphic: the base of UI pieces that draw into their canvas (Image, Label). Each is one piece
// of the canvas's overlay, drawn in hierarchy order, later siblings on top, as the quads it
// builds; the overlay redraws it when its state hash changes. Takes part in pointer hit tests
// when raycastTarget is set.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  bool WantsUpdate() const override { return false; }
  // Appends the quads that draw it over its rectangle (pixels), each clipped to clip (never
  // empty); scale is the canvas's pixels per canvas unit. Runs on the main thread, which also
  // renders any text it needs.
  virtual void BuildQuads(const Rect& screenRect, float scale, const IntRect& clip,
                          std::vector<OverlayQuad>& out) const = 0;
  // Folds everything BuildQuads reads, other than its arguments, into h.
  virtual void HashState(uint64_t& h) const;
  // The colour with the tint of a button on the same node (pressed, disabled) applied.
  Color EffectiveColor() const;
};

void HashMix(uint64_t& h, uint64_t v);
void HashMix(uint64_t& h, float v);

}  // namespace engine::ui
