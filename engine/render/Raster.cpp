// Raster: textured parallelograms, solid rectangles and layer compositing on premultiplied
// images. Scalar and single-threaded per call; callers split big work into row bands through
// the clip rectangle. Line strips have their own rasteriser (StrokeRaster).
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture2D.h"

namespace engine::raster {
namespace {

IntRect ClipTo(const Image& target, IntRect clip) {
  IntRect full{0, 0, target.Width(), target.Height()};
  if (clip.IsEmpty()) return full;
  const int x0 = std::max(0, clip.x), y0 = std::max(0, clip.y);
  const int x1 = std::min(full.width, clip.x + clip.width), y1 = std::min(full.height, clip.y + clip.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

inline void BlendPixel(uint8_t* p, const float src[4], BlendMode mode) {
  if (mode == BlendMode::Additive) {
    for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(std::min(255.0f, p[c] + src[c] + 0.5f));
  } else {
    const float k = 1.0f - src[3] / 255.0f;
    for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(std::min(255.0f, src[c] + p[c] * k + 0.5f));
  }
}

// Bilinear (or nearest) sample of a premultiplied image at texture coordinates, 0..255.
void Sample(const Image& img, float u, float v, bool bilinear, float out[4]) {
  const int w = img.Width(), h = img.Height();
  if (!bilinear) {
    const int x = std::clamp(static_cast<int>(std::floor(u * w)), 0, w - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v * h)), 0, h - 1);
    const uint8_t* p = img.Row(y) + x * 4;
    for (int c = 0; c < 4; ++c) out[c] = p[c];
    return;
  }
  const float fx = u * w - 0.5f, fy = v * h - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
  const int ya = std::clamp(y0, 0, h - 1), yb = std::clamp(y0 + 1, 0, h - 1);
  const uint8_t* r0 = img.Row(ya);
  const uint8_t* r1 = img.Row(yb);
  for (int c = 0; c < 4; ++c) {
    const float top = r0[xa * 4 + c] + (r0[xb * 4 + c] - r0[xa * 4 + c]) * tx;
    const float bot = r1[xa * 4 + c] + (r1[xb * 4 + c] - r1[xa * 4 + c]) * tx;
    out[c] = top + (bot - top) * ty;
  }
}

}  // namespace

void DrawQuad(Image& target, Vector2 p0, Vector2 p1, Vector2 p3, const Texture2D* texture,
              Rect uv, Color tint, BlendMode mode, IntRect clip) {
  const IntRect box = ClipTo(target, clip);
  if (box.IsEmpty()) return;
  const Vector2 e1 = p1 - p0, e2 = p3 - p0;
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-8f) return;
  const float h1 = std::fabs(det) / std::max(1e-6f, e2.Length());  // pixels across s
  const float h2 = std::fabs(det) / std::max(1e-6f, e1.Length());  // pixels across t
  const Vector2 p2 = p1 + e2;
  const float minX = std::min({p0.x, p1.x, p2.x, p3.x}) - 1.0f, maxX = std::max({p0.x, p1.x, p2.x, p3.x}) + 1.0f;
  const float minY = std::min({p0.y, p1.y, p2.y, p3.y}) - 1.0f, maxY = std::max({p0.y, p1.y, p2.y, p3.y}) + 1.0f;
  const int x0 = std::max(box.x, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(box.x + box.width, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(box.y, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(box.y + box.height, static_cast<int>(std::ceil(maxY)));
  const float inv = 1.0f / det;
  const float ta = std::clamp(tint.a, 0.0f, 1.0f);
  const float tintP[4] = {std::clamp(tint.r, 0.0f, 1.0f) * ta, std::clamp(tint.g, 0.0f, 1.0f) * ta,
                          std::clamp(tint.b, 0.0f, 1.0f) * ta, ta};
  const Image* img = texture && texture->Premultiplied().Width() > 0 ? &texture->Premultiplied() : nullptr;
  const bool bilinear = !texture || texture->filterMode == FilterMode::Bilinear;
  // A solid, axis-aligned quad (a background, a plain panel): the pixels wholly inside it take
  // the tint directly; only its rim goes through the general path below.
  int ix0 = 0, ix1 = 0, iy0 = 0, iy1 = 0;
  if (!img && e1.y == 0.0f && e2.x == 0.0f && mode != BlendMode::Opaque) {
    ix0 = std::max(x0, static_cast<int>(std::ceil(std::min(p0.x, p1.x) + 0.5f)));
    ix1 = std::min(x1, static_cast<int>(std::floor(std::max(p0.x, p1.x) - 0.5f)));
    iy0 = std::max(y0, static_cast<int>(std::ceil(std::min(p0.y, p3.y) + 0.5f)));
    iy1 = std::min(y1, static_cast<int>(std::floor(std::max(p0.y, p3.y) - 0.5f)));
    if (ix1 > ix0 && iy1 > iy0) {
      float src[4];
      for (int c = 0; c < 4; ++c) src[c] = 255.0f * tintP[c];
      uint8_t solid[4];
      for (int c = 0; c < 4; ++c) solid[c] = static_cast<uint8_t>(std::min(255.0f, src[c] + 0.5f));
      const bool opaque = mode == BlendMode::Alpha && solid[3] == 255;
      for (int y = iy0; y < iy1; ++y) {
        uint8_t* row = target.Row(y);
        for (int x = ix0; x < ix1; ++x) {
          if (opaque) std::memcpy(row + x * 4, solid, 4);
          else BlendPixel(row + x * 4, src, mode);
        }
      }
    } else {
      ix0 = ix1 = iy0 = iy1 = 0;
    }
  }
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = target.Row(y);
    const bool insideRows = y >= iy0 && y < iy1;
    for (int x = x0; x < x1; ++x) {
      if (insideRows && x >= ix0 && x < ix1) {
        x = ix1 - 1;  // done above
        continue;
      }
      const float dx = x + 0.5f - p0.x, dy = y + 0.5f - p0.y;
      const float s = (dx * e2.y - dy * e2.x) * inv;
      const float t = (e1.x * dy - e1.y * dx) * inv;
      const float edge = std::min({s * h1, (1.0f - s) * h1, t * h2, (1.0f - t) * h2}) + 0.5f;
      if (edge <= 0.0f) continue;
      const float cover = std::min(1.0f, edge);
      float texel[4] = {255.0f, 255.0f, 255.0f, 255.0f};
      if (img) Sample(*img, uv.x + std::clamp(s, 0.0f, 1.0f) * uv.width,
                      uv.y + std::clamp(t, 0.0f, 1.0f) * uv.height, bilinear, texel);
      float src[4];
      for (int c = 0; c < 4; ++c) src[c] = texel[c] * tintP[c] * cover;
      uint8_t* p = row + x * 4;
      if (mode == BlendMode::Opaque) {
        for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(std::min(255.0f, src[c] + p[c] * (1.0f - cover) + 0.5f));
      } else {
        BlendPixel(p, src, mode);
      }
    }
  }
}

void FillRect(Image& target, const IntRect& rect, Color color, BlendMode mode) {
  const IntRect box = ClipTo(target, rect.IsEmpty() ? IntRect{0, 0, 0, 0} : rect);
  if (rect.IsEmpty() || box.IsEmpty()) return;
  const float a = std::clamp(color.a, 0.0f, 1.0f);
  const float src[4] = {std::clamp(color.r, 0.0f, 1.0f) * a * 255.0f, std::clamp(color.g, 0.0f, 1.0f) * a * 255.0f,
                        std::clamp(color.b, 0.0f, 1.0f) * a * 255.0f, a * 255.0f};
  if (mode == BlendMode::Opaque) {
    target.ClearRect(box, static_cast<uint8_t>(src[0] + 0.5f), static_cast<uint8_t>(src[1] + 0.5f),
                     static_cast<uint8_t>(src[2] + 0.5f), static_cast<uint8_t>(src[3] + 0.5f));
    return;
  }
  for (int y = box.y; y < box.y + box.height; ++y) {
    uint8_t* row = target.Row(y);
    for (int x = box.x; x < box.x + box.width; ++x) BlendPixel(row + x * 4, src, mode);
  }
}

void CompositeOver(Image& dst, const Image& src, const IntRect& rect) {
  const IntRect box = ClipTo(dst, rect);
  if (box.IsEmpty() || src.Width() < box.x + box.width || src.Height() < box.y + box.height) return;
  // Layers are mostly empty (strokes and UI cover little of the screen): runs of eight
  // transparent source pixels are skipped with one test.
  auto blend = [](uint8_t* d, const uint8_t* s) {
    const uint32_t sa = s[3];
    if (sa == 255) {
      std::memcpy(d, s, 4);
    } else if (sa != 0 || (s[0] | s[1] | s[2]) != 0) {
      const uint32_t k = 255 - sa;
      for (int c = 0; c < 4; ++c) {
        const uint32_t x = d[c] * k + 127;                    // below 65536
        const uint32_t scaled = (x + 1 + (x >> 8)) >> 8;      // x / 255, rounded down
        d[c] = static_cast<uint8_t>(std::min<uint32_t>(255, s[c] + scaled));
      }
    }
  };
  for (int y = box.y; y < box.y + box.height; ++y) {
    uint8_t* d = dst.Row(y) + static_cast<size_t>(box.x) * 4;
    const uint8_t* s = src.Row(y) + static_cast<size_t>(box.x) * 4;
    int i = 0;
    for (; i + 8 <= box.width; i += 8, d += 32, s += 32) {
      uint64_t w[4] = {0, 0, 0, 0};
      std::memcpy(w, s, 32);
      if ((w[0] | w[1] | w[2] | w[3]) == 0) continue;
      for (int k = 0; k < 8; ++k) blend(d + k * 4, s + k * 4);
    }
    for (; i < box.width; ++i, d += 4, s += 4) blend(d, s);
  }
}

}  // namespace engine::raster
