// ColorWheel: the disc is sampled once per pixel centre; the rim's coverage is the distance to
// the edge in pixels, clamped, which is smooth enough at any size without supersampling.
#include "drawing/ColorWheel.h"

#include "engine/render/ThreadPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"

namespace drawing {

engine::Color ColorWheel::ColorAt(float u, float v, int size) {
  // The rim's pixel centres sit half a pixel inside the square's edge, half covered.
  const float radiusPx = 0.5f * static_cast<float>(size) - 0.5f;
  const float dx = (u - 0.5f) * static_cast<float>(size);
  const float dy = (v - 0.5f) * static_cast<float>(size);
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Coverage: 1 inside, 0 from half a pixel beyond the edge on.
  const float coverage = std::clamp(radiusPx - distance + 0.5f, 0.0f, 1.0f);
  if (coverage <= 0.0f) return engine::Color::Clear();
  float hue = std::atan2(dy, dx) / (2.0f * engine::kPi);
  if (hue < 0.0f) hue += 1.0f;
  const float saturation = radiusPx > 0.0f ? std::min(distance / radiusPx, 1.0f) : 0.0f;
  engine::Color c = engine::Color::HSVToRGB(hue, saturation, 1.0f);
  c.a = coverage;
  return c;
}

engine::Texture2D* ColorWheel::Make(int size) {
  size = std::max(size, 1);
  auto* texture = engine::Engine::Current()->CreateAsset<engine::Texture2D>(size, size);
  texture->name = "ColorWheel";
  texture->filterMode = engine::FilterMode::Bilinear;
  std::vector<engine::Color32> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
  const float inv = 1.0f / static_cast<float>(size);
  // Rows are independent: they are made across the thread pool (the result is the same).
  engine::ThreadPool::Shared().Run(size, [&](int y) {
    for (int x = 0; x < size; ++x)
      pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
          engine::Color32::FromColor(ColorAt((static_cast<float>(x) + 0.5f) * inv,
                                             (static_cast<float>(y) + 0.5f) * inv, size));
  });
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

}  // namespace drawing
