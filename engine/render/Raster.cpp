// Raster: textured parallelograms, solid rectangles and layer compositing on premultiplied
// images. Single-threaded per call; callers split big work into row bands through the clip
// rectangle. Line strips have their own rasteriser (StrokeRaster).
// A quad's pixels all follow one float formula (coverage from the distances to its edges, a
// bilinear texel, tint, blend). The fast paths below compute exactly that formula, operation for
// operation, only hoisting what a row or a column shares and doing the four channels of a pixel
// in one SIMD register (IEEE single precision either way), so their bytes equal the plain loop's.
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Texture2D.h"

namespace engine::raster {
namespace {

IntRect ClipTo(const Image& target, IntRect clip) {
  IntRect full{0, 0, target.Width(), target.Height()};
  if (clip.IsEmpty()) return full;
  const int x0 = std::max(0, clip.x), y0 = std::max(0, clip.y);
  const int x1 = std::min(full.width, clip.x + clip.width);
  const int y1 = std::min(full.height, clip.y + clip.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---------------------------------------------------------------------------------------------
// Four floats, one per channel of a pixel: SSE2 where there is one, a plain array elsewhere.
// Every operation is one IEEE single-precision operation per lane in both forms.
#if defined(__SSE2__)
struct F4 {
  __m128 v;
};
inline F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline F4 operator-(F4 a, F4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline F4 operator*(F4 a, F4 b) { return {_mm_mul_ps(a.v, b.v)}; }
inline F4 Splat(float x) { return {_mm_set1_ps(x)}; }
inline F4 Set(const float c[4]) { return {_mm_loadu_ps(c)}; }
inline float Alpha(F4 a) {
  return _mm_cvtss_f32(_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(3, 3, 3, 3)));
}
// min(255, a) as std::min(255.0f, a) gives it (a when a < 255).
inline F4 Min255(F4 a) { return {_mm_min_ps(a.v, _mm_set1_ps(255.0f))}; }
inline F4 Load(const uint8_t* p) {
  int32_t word = 0;
  std::memcpy(&word, p, 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_cvtsi32_si128(word);
  return {_mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero))};
}
// Truncates each lane (all in 0..255) to a byte, as a cast of the float would.
inline void Store(uint8_t* p, F4 a) {
  const __m128i i = _mm_cvttps_epi32(a.v);
  const __m128i words = _mm_packs_epi32(i, i);
  const __m128i packed = _mm_packus_epi16(words, words);
  const int32_t word = _mm_cvtsi128_si32(packed);
  std::memcpy(p, &word, 4);
}
#else
struct F4 {
  float v[4];
};
inline F4 operator+(F4 a, F4 b) {
  return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
}
inline F4 operator-(F4 a, F4 b) {
  return {{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3]}};
}
inline F4 operator*(F4 a, F4 b) {
  return {{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}};
}
inline F4 Splat(float x) { return {{x, x, x, x}}; }
inline F4 Set(const float c[4]) { return {{c[0], c[1], c[2], c[3]}}; }
inline float Alpha(F4 a) { return a.v[3]; }
inline F4 Min255(F4 a) {
  F4 r{};
  for (int c = 0; c < 4; ++c) r.v[c] = std::min(255.0f, a.v[c]);
  return r;
}
inline F4 Load(const uint8_t* p) {
  return {{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
           static_cast<float>(p[3])}};
}
inline void Store(uint8_t* p, F4 a) {
  for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(a.v[c]);
}
#endif

inline bool IsZeroPixel(const uint8_t* p) {
  uint32_t word = 0;
  std::memcpy(&word, p, 4);
  return word == 0;
}

// Blends src (premultiplied, 0..255 floats) into the pixel: Alpha is src + dst * (1 - a / 255),
// Additive src + dst, both rounded and saturated. Over a transparent pixel, and under an
// opaque source, the destination term is exactly zero, so it is not computed.
inline void BlendPixel(uint8_t* p, F4 src, BlendMode mode) {
  if (IsZeroPixel(p)) {
    Store(p, Min255(src + Splat(0.5f)));
    return;
  }
  if (mode == BlendMode::Additive) {
    Store(p, Min255(Load(p) + src + Splat(0.5f)));
    return;
  }
  const float a = Alpha(src);
  if (a == 255.0f) {
    Store(p, Min255(src + Splat(0.5f)));
    return;
  }
  const float k = 1.0f - a / 255.0f;
  Store(p, Min255(src + Load(p) * Splat(k) + Splat(0.5f)));
}

// Opaque quads replace what is under them, keeping it only where the edge covers part of a pixel.
inline void PutPixel(uint8_t* p, F4 src, BlendMode mode, float cover) {
  if (mode == BlendMode::Opaque) {
    if (cover == 1.0f || IsZeroPixel(p))
      Store(p, Min255(src + Splat(0.5f)));
    else
      Store(p, Min255(src + Load(p) * Splat(1.0f - cover) + Splat(0.5f)));
  } else {
    BlendPixel(p, src, mode);
  }
}

// Where one axis of the texture is read: the two texels of a bilinear sample and the weight of
// the second (point sampling: one texel twice, weight 0, which gives that texel exactly).
struct Tap {
  int a = 0, b = 0;
  float t = 0.0f;
};

inline Tap TapFor(float u, int size, bool bilinear) {
  if (!bilinear) {
    const int x = std::clamp(static_cast<int>(std::floor(u * size)), 0, size - 1);
    return {x, x, 0.0f};
  }
  const float f = u * size - 0.5f;
  const int i = static_cast<int>(std::floor(f));
  return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), f - i};
}

// Everything a quad's pixels share.
struct Setup {
  Vector2 p0, p1, p3;
  Vector2 e1, e2;    // p1 - p0, p3 - p0
  float inv = 0.0f;  // 1 / det
  float h1 = 0.0f;   // pixels across s
  float h2 = 0.0f;   // pixels across t
  Rect uv;
  const Image* img = nullptr;
  bool bilinear = true;
  float tintP[4] = {0, 0, 0, 0};  // premultiplied tint, 0..1
  BlendMode mode = BlendMode::Alpha;
};

// The coverage of one pixel from its s and t (edge distances in pixels, clamped at 1), 0 outside.
inline float EdgeOf(float sEdge, float tEdge) {
  const float edge = std::min(sEdge, tEdge) + 0.5f;
  return edge <= 0.0f ? 0.0f : std::min(1.0f, edge);
}
inline float SideEdge(float s, float h) { return std::min(s * h, (1.0f - s) * h); }

// Shades and blends one pixel from its coverage and its texture taps (unused without a texture).
inline void ShadePixel(uint8_t* p, const Setup& q, F4 tint, F4 white, float cover, const Tap& tx,
                       const uint8_t* r0, const uint8_t* r1, float ty) {
  if (!q.img) {
    PutPixel(p, white * Splat(cover), q.mode, cover);
    return;
  }
  const uint8_t* a = r0 + tx.a * 4;
  const uint8_t* b = r0 + tx.b * 4;
  const uint8_t* c = r1 + tx.a * 4;
  const uint8_t* d = r1 + tx.b * 4;
  // Four transparent texels give a zero source, which leaves every byte as it is (alpha and
  // additive blending; opaque quads still scale what is under them).
  if (q.mode != BlendMode::Opaque && IsZeroPixel(a) && IsZeroPixel(b) && IsZeroPixel(c) &&
      IsZeroPixel(d))
    return;
  const F4 wx = Splat(tx.t);
  const F4 la = Load(a), lc = Load(c);
  const F4 top = la + (Load(b) - la) * wx;
  const F4 bottom = lc + (Load(d) - lc) * wx;
  const F4 texel = top + (bottom - top) * Splat(ty);
  PutPixel(p, texel * tint * Splat(cover), q.mode, cover);
}

// One texture row interpolated across, column by column of a quad (the top or the bottom of
// its bilinear samples): a stretched texture reads the same rows for several output rows.
struct LerpedRow {
  int row = -1;  // texture row, -1 for none
  std::vector<F4> values;
  std::vector<uint8_t> clear;  // both texels transparent, so the value is exactly zero
};

// Per-thread scratch for the per-column values of one quad.
struct Columns {
  std::vector<float> a, b;
  std::vector<Tap> taps;
  LerpedRow rows[2];
};
Columns& Scratch() {
  thread_local Columns columns;
  return columns;
}

// Texture row `row` interpolated across the quad's n columns, from the cache unless it is not
// there; never evicts `keep`.
const LerpedRow& Lerped(Columns& cols, const Image& img, int row, int n, const LerpedRow* keep) {
  for (const LerpedRow& r : cols.rows)
    if (r.row == row) return r;
  LerpedRow& r = keep == &cols.rows[0] ? cols.rows[1] : cols.rows[0];
  r.row = row;
  r.values.resize(static_cast<size_t>(n));
  r.clear.resize(static_cast<size_t>(n));
  const uint8_t* src = img.Row(row);
  // Between two equal texels the value is that texel exactly (a + 0 * t), and runs of one
  // colour (a panel's middle) convert it once.
  uint32_t lastWord = 0;
  F4 last = Splat(0.0f);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    const Tap& t = cols.taps[i];
    uint32_t wa = 0, wb = 0;
    std::memcpy(&wa, src + t.a * 4, 4);
    std::memcpy(&wb, src + t.b * 4, 4);
    r.clear[i] = (wa | wb) == 0;
    if (wa == wb) {
      if (wa != lastWord) {
        lastWord = wa;
        last = Load(src + t.a * 4);
      }
      r.values[i] = last;
      continue;
    }
    const F4 la = Load(src + t.a * 4);
    r.values[i] = la + (Load(src + t.b * 4) - la) * Splat(t.t);
  }
  return r;
}

// An axis-aligned quad: s depends on the column only and t on the row only, so both (and the
// texture taps they give) are computed once per column and once per row, and each texture row
// is interpolated across once for all the output rows that read it.
void DrawAxisAligned(Image& target, const Setup& q, int x0, int x1, int y0, int y1) {
  const int n = x1 - x0;
  Columns& cols = Scratch();
  cols.a.resize(static_cast<size_t>(n));
  cols.taps.resize(static_cast<size_t>(n));
  const int tw = q.img ? q.img->Width() : 1, th = q.img ? q.img->Height() : 1;
  cols.rows[0].row = cols.rows[1].row = -1;
  for (int i = 0; i < n; ++i) {
    const float dx = (x0 + i) + 0.5f - q.p0.x;
    const float s = (dx * q.e2.y) * q.inv;
    cols.a[static_cast<size_t>(i)] = SideEdge(s, q.h1);
    if (q.img)
      cols.taps[static_cast<size_t>(i)] =
          TapFor(q.uv.x + std::clamp(s, 0.0f, 1.0f) * q.uv.width, tw, q.bilinear);
  }
  const F4 tint = Set(q.tintP);
  const F4 white = Splat(255.0f) * tint;
  // A solid quad's pixels wholly inside it take the tint directly; only its rim is shaded.
  int ix0 = 0, ix1 = 0, iy0 = 0, iy1 = 0;
  if (!q.img && q.mode != BlendMode::Opaque) {
    ix0 = std::max(x0, static_cast<int>(std::ceil(std::min(q.p0.x, q.p1.x) + 0.5f)));
    ix1 = std::min(x1, static_cast<int>(std::floor(std::max(q.p0.x, q.p1.x) - 0.5f)));
    iy0 = std::max(y0, static_cast<int>(std::ceil(std::min(q.p0.y, q.p3.y) + 0.5f)));
    iy1 = std::min(y1, static_cast<int>(std::floor(std::max(q.p0.y, q.p3.y) - 0.5f)));
    if (ix1 <= ix0 || iy1 <= iy0) ix0 = ix1 = iy0 = iy1 = 0;
  }
  uint8_t solid[4] = {0, 0, 0, 0};
  for (int c = 0; c < 4; ++c)
    solid[c] = static_cast<uint8_t>(std::min(255.0f, 255.0f * q.tintP[c] + 0.5f));
  const bool opaqueSolid = q.mode == BlendMode::Alpha && solid[3] == 255;
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = target.Row(y);
    const float dy = y + 0.5f - q.p0.y;
    const float t = (q.e1.x * dy) * q.inv;
    const float tEdge = SideEdge(t, q.h2);
    if (q.img) {
      const Tap ty = TapFor(q.uv.y + std::clamp(t, 0.0f, 1.0f) * q.uv.height, th, q.bilinear);
      const LerpedRow& top = Lerped(cols, *q.img, ty.a, n, nullptr);
      const LerpedRow& bottom = Lerped(cols, *q.img, ty.b, n, &top);
      const F4 wy = Splat(ty.t);
      for (int i = 0; i < n; ++i) {
        const size_t c = static_cast<size_t>(i);
        const float cover = EdgeOf(cols.a[c], tEdge);
        if (cover <= 0.0f) continue;
        // Transparent texels give a zero source, which leaves alpha and additive blends as
        // they are.
        if (top.clear[c] && bottom.clear[c] && q.mode != BlendMode::Opaque) continue;
        const F4 texel = top.values[c] + (bottom.values[c] - top.values[c]) * wy;
        PutPixel(row + (x0 + i) * 4, texel * tint * Splat(cover), q.mode, cover);
      }
      continue;
    }
    const bool insideRow = y >= iy0 && y < iy1;
    for (int i = 0; i < n; ++i) {
      const int x = x0 + i;
      if (insideRow && x >= ix0 && x < ix1) {
        if (opaqueSolid) {
          for (int k = ix0; k < ix1; ++k) std::memcpy(row + k * 4, solid, 4);
        } else {
          for (int k = ix0; k < ix1; ++k) BlendPixel(row + k * 4, white, q.mode);
        }
        i = ix1 - x0 - 1;
        continue;
      }
      const float cover = EdgeOf(cols.a[static_cast<size_t>(i)], tEdge);
      if (cover > 0.0f) PutPixel(row + x * 4, white * Splat(cover), q.mode, cover);
    }
  }
}

// Any other parallelogram: the products that depend on the column alone are computed once per
// quad, those of the row once per row, and each row only visits the span the quad can cover
// (found in double precision with a margin far wider than any float error, then every pixel of
// it is decided by the exact test).
void DrawGeneral(Image& target, const Setup& q, int x0, int x1, int y0, int y1) {
  const int n = x1 - x0;
  Columns& cols = Scratch();
  cols.a.resize(static_cast<size_t>(n));
  cols.b.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float dx = (x0 + i) + 0.5f - q.p0.x;
    cols.a[static_cast<size_t>(i)] = dx * q.e2.y;
    cols.b[static_cast<size_t>(i)] = q.e1.y * dx;
  }
  const int tw = q.img ? q.img->Width() : 1, th = q.img ? q.img->Height() : 1;
  const F4 tint = Set(q.tintP);
  const F4 white = Splat(255.0f) * tint;
  // s and t as linear functions of the pixel centre, and how far outside [0, 1] each may be for
  // a pixel that still has some coverage.
  const double inv = q.inv;
  const double reach = std::fabs(q.e1.x) + std::fabs(q.e1.y) + std::fabs(q.e2.x) +
                       std::fabs(q.e2.y) + std::fabs(q.p0.x) + std::fabs(q.p0.y) + std::abs(x0) +
                       std::abs(x1) + std::abs(y0) + std::abs(y1);
  const double margin = 0.05 + 1e-5 * reach;  // pixels
  const double sOut = (0.5 + margin) / std::max(1e-30, static_cast<double>(q.h1));
  const double tOut = (0.5 + margin) / std::max(1e-30, static_cast<double>(q.h2));
  const double sSlope = static_cast<double>(q.e2.y) * inv,
               tSlope = -static_cast<double>(q.e1.y) * inv;
  for (int y = y0; y < y1; ++y) {
    const float dy = y + 0.5f - q.p0.y;
    const float rowB = dy * q.e2.x;
    const float rowC = q.e1.x * dy;
    // The span: s(px) = sSlope * px + sBase, t likewise, px the pixel centre's x.
    const double sBase =
        (-static_cast<double>(q.p0.x) * q.e2.y - static_cast<double>(dy) * q.e2.x) * inv;
    const double tBase =
        (static_cast<double>(dy) * q.e1.x + static_cast<double>(q.e1.y) * q.p0.x) * inv;
    double lo = x0, hi = x1;
    auto limit = [&](double slope, double base, double from, double to) {
      if (std::fabs(slope) < 1e-12) {
        if (base < from || base > to) hi = lo - 1.0;
        return;
      }
      double a = (from - base) / slope, b = (to - base) / slope;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    limit(sSlope, sBase, -sOut, 1.0 + sOut);
    limit(tSlope, tBase, -tOut, 1.0 + tOut);
    if (hi < lo) continue;
    const int xs = std::max(x0, static_cast<int>(std::floor(lo - 0.5)) - 1);
    const int xe = std::min(x1, static_cast<int>(std::ceil(hi - 0.5)) + 2);
    uint8_t* row = target.Row(y);
    for (int x = xs; x < xe; ++x) {
      const size_t i = static_cast<size_t>(x - x0);
      const float s = (cols.a[i] - rowB) * q.inv;
      const float t = (rowC - cols.b[i]) * q.inv;
      const float cover = EdgeOf(SideEdge(s, q.h1), SideEdge(t, q.h2));
      if (cover <= 0.0f) continue;
      Tap tx, ty;
      const uint8_t* r0 = nullptr;
      const uint8_t* r1 = nullptr;
      if (q.img) {
        tx = TapFor(q.uv.x + std::clamp(s, 0.0f, 1.0f) * q.uv.width, tw, q.bilinear);
        ty = TapFor(q.uv.y + std::clamp(t, 0.0f, 1.0f) * q.uv.height, th, q.bilinear);
        r0 = q.img->Row(ty.a);
        r1 = q.img->Row(ty.b);
      }
      ShadePixel(row + x * 4, q, tint, white, cover, tx, r0, r1, ty.t);
    }
  }
}

}  // namespace

IntRect QuadBounds(Vector2 p0, Vector2 p1, Vector2 p3) {
  const Vector2 p2 = p1 + (p3 - p0);
  const float minX = std::min({p0.x, p1.x, p2.x, p3.x}) - 1.0f,
              maxX = std::max({p0.x, p1.x, p2.x, p3.x}) + 1.0f;
  const float minY = std::min({p0.y, p1.y, p2.y, p3.y}) - 1.0f,
              maxY = std::max({p0.y, p1.y, p2.y, p3.y}) + 1.0f;
  const int x0 = static_cast<int>(std::floor(minX)), x1 = static_cast<int>(std::ceil(maxX));
  const int y0 = static_cast<int>(std::floor(minY)), y1 = static_cast<int>(std::ceil(maxY));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawQuad(Image& target, Vector2 p0, Vector2 p1, Vector2 p3, const Texture2D* texture, Rect uv,
              Color tint, BlendMode mode, IntRect clip) {
  const IntRect box = ClipTo(target, clip);
  if (box.IsEmpty()) return;
  Setup q;
  q.p0 = p0;
  q.p1 = p1;
  q.p3 = p3;
  q.e1 = p1 - p0;
  q.e2 = p3 - p0;
  const float det = q.e1.x * q.e2.y - q.e1.y * q.e2.x;
  if (std::fabs(det) < 1e-8f) return;
  q.h1 = std::fabs(det) / std::max(1e-6f, q.e2.Length());
  q.h2 = std::fabs(det) / std::max(1e-6f, q.e1.Length());
  const IntRect bounds = QuadBounds(p0, p1, p3);
  const int x0 = std::max(box.x, bounds.x),
            x1 = std::min(box.x + box.width, bounds.x + bounds.width);
  const int y0 = std::max(box.y, bounds.y),
            y1 = std::min(box.y + box.height, bounds.y + bounds.height);
  if (x1 <= x0 || y1 <= y0) return;
  q.inv = 1.0f / det;
  const float ta = std::clamp(tint.a, 0.0f, 1.0f);
  q.tintP[0] = std::clamp(tint.r, 0.0f, 1.0f) * ta;
  q.tintP[1] = std::clamp(tint.g, 0.0f, 1.0f) * ta;
  q.tintP[2] = std::clamp(tint.b, 0.0f, 1.0f) * ta;
  q.tintP[3] = ta;
  q.img = texture && texture->Premultiplied().Width() > 0 ? &texture->Premultiplied() : nullptr;
  q.bilinear = !texture || texture->filterMode == FilterMode::Bilinear;
  q.uv = uv;
  q.mode = mode;
  if (q.e1.y == 0.0f && q.e2.x == 0.0f)
    DrawAxisAligned(target, q, x0, x1, y0, y1);
  else
    DrawGeneral(target, q, x0, x1, y0, y1);
}

void FillRect(Image& target, const IntRect& rect, Color color, BlendMode mode) {
  const IntRect box = ClipTo(target, rect.IsEmpty() ? IntRect{0, 0, 0, 0} : rect);
  if (rect.IsEmpty() || box.IsEmpty()) return;
  const float a = std::clamp(color.a, 0.0f, 1.0f);
  const float src[4] = {std::clamp(color.r, 0.0f, 1.0f) * a * 255.0f,
                        std::clamp(color.g, 0.0f, 1.0f) * a * 255.0f,
                        std::clamp(color.b, 0.0f, 1.0f) * a * 255.0f, a * 255.0f};
  if (mode == BlendMode::Opaque) {
    target.ClearRect(box, static_cast<uint8_t>(src[0] + 0.5f), static_cast<uint8_t>(src[1] + 0.5f),
                     static_cast<uint8_t>(src[2] + 0.5f), static_cast<uint8_t>(src[3] + 0.5f));
    return;
  }
  const F4 s = Set(src);
  for (int y = box.y; y < box.y + box.height; ++y) {
    uint8_t* row = target.Row(y);
    for (int x = box.x; x < box.x + box.width; ++x) BlendPixel(row + x * 4, s, mode);
  }
}

void CompositeOver(Image& dst, const Image& src, const IntRect& rect) {
  const IntRect box = ClipTo(dst, rect);
  if (box.IsEmpty() || src.Width() < box.x + box.width || src.Height() < box.y + box.height) return;
  // d = s + d * (255 - sa) / 255 in integers: x = d * (255 - sa) + 127 stays below 65536, and
  // (x + 1 + (x >> 8)) >> 8 is x / 255 rounded down. An opaque source gives s, a transparent
  // one d, so the formula needs no cases.
  auto blend = [](uint8_t* d, const uint8_t* s) {
    const uint32_t k = 255 - static_cast<uint32_t>(s[3]);
    for (int c = 0; c < 4; ++c) {
      const uint32_t x = d[c] * k + 127;
      const uint32_t scaled = (x + 1 + (x >> 8)) >> 8;
      d[c] = static_cast<uint8_t>(std::min<uint32_t>(255, s[c] + scaled));
    }
  };
#if defined(__SSE2__)
  // Two pixels per half register, in 16-bit lanes, the same integer steps.
  auto blendHalf = [](__m128i s16, __m128i d16) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(d16, k), _mm_set1_epi16(127));
    const __m128i scaled =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    return _mm_add_epi16(s16, scaled);
  };
  auto blend4 = [&](uint8_t* d, const uint8_t* s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i lo = blendHalf(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = blendHalf(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));  // saturates at 255
  };
#endif
  for (int y = box.y; y < box.y + box.height; ++y) {
    uint8_t* d = dst.Row(y) + static_cast<size_t>(box.x) * 4;
    const uint8_t* s = src.Row(y) + static_cast<size_t>(box.x) * 4;
    int i = 0;
    // Layers are mostly empty (strokes and UI cover little of the screen): runs of eight
    // transparent source pixels are skipped with one test.
    for (; i + 8 <= box.width; i += 8, d += 32, s += 32) {
      uint64_t w[4] = {0, 0, 0, 0};
      std::memcpy(w, s, 32);
      if ((w[0] | w[1] | w[2] | w[3]) == 0) continue;
#if defined(__SSE2__)
      blend4(d, s);
      blend4(d + 16, s + 16);
#else
      for (int k = 0; k < 8; ++k) blend(d + k * 4, s + k * 4);
#endif
    }
    for (; i < box.width; ++i, d += 4, s += 4) blend(d, s);
  }
}

}  // namespace engine::raster
