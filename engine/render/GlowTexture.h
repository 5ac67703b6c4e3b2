// GlowTexture: textures made by code rather than loaded: the glow profile that line strips
// carry across their width, and a soft round disc. The textures are engine assets (owned by
// the asset store, released with it); nothing here caches them between calls.
#pragma once

#include "engine/render/Texture2D.h"

namespace engine {

class GlowTexture {
 public:
  static constexpr int kGlowWidth = 128;  // texels across the width of a strip
  // White, alpha across u: a bright core in the middle fading into a soft halo, zero at both
  // edges; constant along v. For additive strips.
  static Texture2D* MakeGlowTexture();
  // A soft round dot of size x size texels, white with alpha falling off to the rim.
  static Texture2D* MakeDiscTexture(int size);
  // The glow profile itself: alpha at a distance x from the centre line, x in 0..1 of the
  // half width.
  static float GlowProfile(float x);
};

}  // namespace engine
