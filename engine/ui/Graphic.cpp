// The common part of UI graphics: colour with the button tint, and state hashing.
#include "engine/ui/Graphic.h"

#include <cstring>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace engine::ui {

void HashMix(uint64_t& h, uint64_t v) {
  // The shifted copies of h make the result depend on order, so two fields that swap values still
  // change the hash.
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void HashMix(uint64_t& h, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  HashMix(h, static_cast<uint64_t>(bits));
}

void Graphic::HashState(uint64_t& h) const {
  HashMix(h, color.r);
  HashMix(h, color.g);
  HashMix(h, color.b);
  HashMix(h, color.a);
  // The tint comes from the button's state, so a press changes the hash, and gets the graphic
  // redrawn, while color itself stays the same.
  const Color tinted = EffectiveColor();
  HashMix(h, tinted.r);
  HashMix(h, tinted.g);
  HashMix(h, tinted.b);
  HashMix(h, tinted.a);
}

Color Graphic::EffectiveColor() const {
  if (const Button* b = GetNode()->GetComponent<Button>(); b && b->IsEnabled()) return color * b->CurrentTint();
  return color;
}

}  // namespace engine::ui
