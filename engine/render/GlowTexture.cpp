// GlowTexture: generated pictures. The glow profile is a narrow bright core plus a wide soft
// halo, both smooth and both reaching zero at the edge, so strips need no extra edge smoothing.
#include "engine/render/GlowTexture.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

float GlowTexture::GlowProfile(float x) {
  x = std::fabs(x);
  if (x >= 1.0f) return 0.0f;
  const float edge = 1.0f - x * x;  // falls smoothly to zero at the edge
  const float core = std::exp(-x * x * 28.0f);
  const float halo = 0.45f * std::exp(-x * x * 3.5f);
  return std::min(1.0f, (core + halo) * edge * edge / 1.0f);
}

Texture2D* GlowTexture::MakeGlowTexture() {
  Texture2D* t = Engine::Current()->CreateAsset<Texture2D>(kGlowWidth, 4);
  t->name = "Glow";
  for (int x = 0; x < kGlowWidth; ++x) {
    const float u = (x + 0.5f) / kGlowWidth;
    const float a = GlowProfile(u * 2.0f - 1.0f);
    for (int y = 0; y < 4; ++y) t->SetPixel(x, y, Color{1.0f, 1.0f, 1.0f, a});
  }
  t->Apply();
  return t;
}

Texture2D* GlowTexture::MakeDiscTexture(int size) {
  if (size < 1) size = 1;
  Texture2D* t = Engine::Current()->CreateAsset<Texture2D>(size, size);
  t->name = "Disc";
  const float c = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - c) / c, dy = (y + 0.5f - c) / c;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float s = std::clamp((1.0f - r) * size * 0.25f, 0.0f, 1.0f);  // about 2 texels of edge
      const float soft = 1.0f - 0.35f * r * r;
      t->SetPixel(x, y, Color{1.0f, 1.0f, 1.0f, s * soft});
    }
  t->Apply();
  return t;
}

}  // namespace engine
