// StrokeRaster: round-capped segment bands into sparse coverage, and the coverage increase into
// a premultiplied layer. The distance test runs eight pixels at a time with GCC vector
// extensions (an AVX2 clone where the processor has it); the profile is looked up by squared
// distance, which needs no square root and is smooth for every profile that is even in the
// distance. Additive blending is integer and saturating, so pieces add up to the whole exactly.
#include "engine/render/StrokeRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture2D.h"

namespace engine {

typedef float v8f __attribute__((vector_size(32)));

void StrokeCoverage::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  tilesX_ = (width + kTile - 1) / kTile;
  tilesY_ = (height + kTile - 1) / kTile;
  tiles_.clear();
  tiles_.resize(static_cast<size_t>(tilesX_) * tilesY_);
  allocated_ = 0;
}

StrokeCoverage::Tile* StrokeCoverage::Touch(int index, std::vector<int>& touched) {
  std::unique_ptr<Tile>& slot = tiles_[static_cast<size_t>(index)];
  if (!slot) {
    slot.reset(new Tile);
    std::memset(slot.get(), 0, sizeof(Tile));
    // Bands never share a tile, so this count is only ever raced on by distinct tiles; it is
    // an estimate for memory reports, not a correctness matter.
    __atomic_add_fetch(&allocated_, 1, __ATOMIC_RELAXED);
  }
  if (!slot->touched) {
    slot->touched = true;
    touched.push_back(index);
  }
  return slot.get();
}

void StrokeCoverage::ClearTouched(std::vector<int>& touched) {
  for (int index : touched)
    if (Tile* t = tiles_[static_cast<size_t>(index)].get()) std::memset(t, 0, sizeof(Tile));
  touched.clear();
}

void StrokeCoverage::ReleaseTouched(std::vector<int>& touched) {
  for (int index : touched)
    if (Tile* t = tiles_[static_cast<size_t>(index)].get()) t->touched = false;
  touched.clear();
}

std::vector<float> StrokeRaster::BuildProfile(const Texture2D* texture, float radius) {
  std::vector<float> out(kProfileSize + 1, 0.0f);
  if (radius <= 0.0f) return out;
  const float minRadius = 0.75f;
  const float re = std::max(radius, minRadius);
  const float dim = std::min(1.0f, radius / re);
  const float outer = re + 0.5f;
  // The alpha across u, symmetric about the centre line, sampled finely once.
  constexpr int kFine = 512;
  float fine[kFine + 1];
  for (int i = 0; i <= kFine; ++i) {
    const float x = static_cast<float>(i) / kFine;
    float a = 1.0f;
    if (texture && texture->Width() > 0) {
      a = 0.5f * (texture->GetPixelBilinear(0.5f + 0.5f * x, 0.5f).a +
                  texture->GetPixelBilinear(0.5f - 0.5f * x, 0.5f).a);
    }
    fine[i] = i == kFine && texture ? std::min(a, fine[i > 0 ? i - 1 : 0]) : a;
  }
  auto P = [&](float s) {
    const float x = std::fabs(s) / re;
    if (x >= 1.0f) return 0.0f;
    const float f = x * kFine;
    const int i = std::min(kFine - 1, static_cast<int>(f));
    return fine[i] + (fine[i + 1] - fine[i]) * (f - i);
  };
  constexpr int kSamples = 24;
  for (int i = 0; i < kProfileSize; ++i) {
    const float d = std::sqrt(static_cast<float>(i) / kProfileSize) * outer;
    float sum = 0.0f;
    for (int k = 0; k < kSamples; ++k) sum += P(d - 0.5f + (k + 0.5f) / kSamples);
    out[static_cast<size_t>(i)] = std::clamp(dim * sum / kSamples, 0.0f, 1.0f);
  }
  out[kProfileSize] = 0.0f;
  return out;
}

bool StrokeRaster::IsFalling(const std::vector<float>& profile) {
  for (size_t i = 1; i < profile.size(); ++i)
    if (profile[i] > profile[i - 1] + 1e-6f) return false;
  return true;
}

IntRect StrokeRaster::Bounds(const StrokePoint* points, int count, int firstSegment,
                             const StrokeStyle& style) {
  if (count < 2 || firstSegment >= count - 1) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = std::max(0, firstSegment); i < count; ++i) {
    const StrokePoint& p = points[i];
    const float r = std::max(p.radius, style.minRadius) + style.outerPad + 1.0f;
    x0 = std::min(x0, p.x - r);
    y0 = std::min(y0, p.y - r);
    x1 = std::max(x1, p.x + r);
    y1 = std::max(y1, p.y + r);
  }
  const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
  return {ix0, iy0, static_cast<int>(std::ceil(x1)) - ix0, static_cast<int>(std::ceil(y1)) - iy0};
}

namespace {

// A linear function of the pixel column along one row: f(x) = f0 + k * x, x the pixel centre.
struct Linear {
  float f0 = 0.0f;
  float k = 0.0f;
};

// Narrows [lo, hi] (pixel centres) to where lo' <= f(x) <= hi'. Conservative by one pixel: the
// exact test is made per pixel, so rounding here can never open a gap.
void Clip(float& lo, float& hi, Linear f, float fLo, float fHi) {
  if (std::fabs(f.k) < 1e-9f) {
    if (f.f0 < fLo - 1e-3f || f.f0 > fHi + 1e-3f) {
      lo = 1.0f;
      hi = -1.0f;
    }
    return;
  }
  float a = (fLo - f.f0) / f.k, b = (fHi - f.f0) / f.k;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a - 1.0f);
  hi = std::min(hi, b + 1.0f);
}

// What one pass over a row span evaluates, per pixel:
//   band:   0 <= s <= len2 (s = along the segment, unnormalised), q = e^2 / r(h)^2
//   vertex: the disc around v, q = |p - v|^2 / r^2, and optional half-planes
//           sPrev > len2Prev (beyond the previous segment) and sNext < 0 (before the next one).
struct Element {
  bool isBand = false;
  // Band: a, direction d = b - a, length squared, inverse length, outer radii, t at the ends.
  float ax = 0.0f, ay = 0.0f, dx = 0.0f, dy = 0.0f, len2 = 0.0f, invLen = 0.0f;
  float ra = 0.0f, rb = 0.0f, ta = 0.0f, tb = 0.0f;
  // Vertex: centre, radius, t, and the neighbouring segments for the half-plane tests.
  float vx = 0.0f, vy = 0.0f, r = 0.0f, t = 0.0f;
  bool usePrev = false, useNext = false;
  float pax = 0.0f, pay = 0.0f, pdx = 0.0f, pdy = 0.0f, plen2 = 0.0f;  // previous segment
  float ndx = 0.0f, ndy = 0.0f;                                        // next segment, from v
  float rowLo = 0.0f, rowHi = 0.0f;  // rows (pixel centres) it may reach
};

struct Writer {
  StrokeCoverage& coverage;
  std::vector<int>& touched;
  bool storeT;
};

// Evaluates one element over the pixels xs..xe-1 of row y, eight at a time.
__attribute__((target_clones("avx2", "default")))
uint64_t Span(const Element& el, const float* profile, int y, int xs, int xe, Writer& w) {
  constexpr int T = StrokeCoverage::kTile;
  const float py = y + 0.5f;
  const v8f iota = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f};
  const v8f zero = {};
  const v8f one = zero + 1.0f;
  const int tileRow = (y / T) * w.coverage.TilesX();
  const int inTileRow = (y % T) * T;
  uint64_t visited = 0;
  for (int x = xs; x < xe; x += 8) {
    visited += 8;
    const v8f px = static_cast<float>(x) + iota;
    v8f q, h;
    v8f inside;  // 1 where the pixel belongs to the element
    if (el.isBand) {
      const v8f rx = px - el.ax;
      const float ry = py - el.ay;
      const v8f s = rx * el.dx + ry * el.dy;
      const v8f e = (ry * el.dx - rx * el.dy) * el.invLen;
      h = s / el.len2;
      inside = (s >= zero) & (s <= el.len2) ? one : zero;
      if (el.ra == el.rb) {
        q = e * e * (1.0f / (el.ra * el.ra));
      } else {
        const v8f hc = h < zero ? zero : (h > one ? one : h);
        const v8f r = el.ra + (el.rb - el.ra) * hc;
        q = e * e / (r * r);
      }
    } else {
      const v8f rx = px - el.vx;
      const float ry = py - el.vy;
      q = (rx * rx + ry * ry) * (1.0f / (el.r * el.r));
      h = zero;
      inside = one;
      if (el.usePrev) {
        const v8f s = (px - el.pax) * el.pdx + (py - el.pay) * el.pdy;
        inside = s > el.plen2 ? inside : zero;
      }
      if (el.useNext) {
        const v8f s = rx * el.ndx + ry * el.ndy;
        inside = s < zero ? inside : zero;
      }
    }
    q = inside > zero ? q : one;
    bool any = false;
    for (int k = 0; k < 8; ++k) any |= q[k] < 1.0f;
    if (!any) continue;
    const v8f fi = q * static_cast<float>(StrokeRaster::kProfileSize);
    int tileIndex = -1;
    StrokeCoverage::Tile* tile = nullptr;
    for (int k = 0; k < 8; ++k) {
      const int xx = x + k;
      if (!(q[k] < 1.0f) || xx >= xe) continue;
      const int i = static_cast<int>(fi[k]);
      const float f = fi[k] - i;
      const float c = profile[i] + (profile[i + 1] - profile[i]) * f;
      const uint16_t cov = static_cast<uint16_t>(c * 65535.0f + 0.5f);
      if (cov == 0) continue;
      if (xx / T != tileIndex) {
        tileIndex = xx / T;
        tile = w.coverage.Touch(tileRow + tileIndex, w.touched);
      }
      const int at = inTileRow + (xx % T);
      if (cov > tile->cov[at]) {
        tile->cov[at] = cov;
        if (w.storeT) {
          float t = el.t;
          if (el.isBand) {
            const float hc = std::clamp(h[k], 0.0f, 1.0f);
            t = el.ta + (el.tb - el.ta) * hc;
          }
          tile->t[at] = static_cast<uint8_t>(t * 255.0f + 0.5f);
        }
      }
    }
  }
  return visited;
}

// Rows y0..y1-1 of one element: the span of each row from the element's shape, then Span.
uint64_t DrawElement(const Element& el, const float* profile, int y0, int y1, Writer& w) {
  const int W = w.coverage.Width();
  const int rowLo = std::max({y0, 0, static_cast<int>(std::floor(el.rowLo))});
  const int rowHi = std::min({y1, w.coverage.Height(), static_cast<int>(std::ceil(el.rowHi)) + 1});
  uint64_t visited = 0;
  for (int y = rowLo; y < rowHi; ++y) {
    const float py = y + 0.5f;
    float lo = -1e30f, hi = 1e30f;
    if (el.isBand) {
      const float rmax = std::max(el.ra, el.rb);
      const float ry = py - el.ay;
      // s = (x - ax) dx + ry dy in [0, len2]; e = (ry dx - (x - ax) dy) / len in [-rmax, rmax].
      Clip(lo, hi, {-el.ax * el.dx + ry * el.dy, el.dx}, 0.0f, el.len2);
      Clip(lo, hi, {(ry * el.dx + el.ax * el.dy) * el.invLen, -el.dy * el.invLen}, -rmax, rmax);
    } else {
      const float ry = py - el.vy;
      const float d2 = el.r * el.r - ry * ry;
      if (d2 <= 0.0f) continue;
      const float half = std::sqrt(d2);
      lo = el.vx - half - 1.0f;
      hi = el.vx + half + 1.0f;
      if (el.usePrev) Clip(lo, hi, {-el.pax * el.pdx + (py - el.pay) * el.pdy, el.pdx}, el.plen2, 1e30f);
      if (el.useNext) Clip(lo, hi, {-el.vx * el.ndx + ry * el.ndy, el.ndx}, -1e30f, 0.0f);
    }
    lo = std::max(lo, -2.0f);
    hi = std::min(hi, W + 2.0f);
    if (!(hi >= lo)) continue;
    const int xs = std::max(0, static_cast<int>(std::floor(lo - 0.5f)));
    const int xe = std::min(W, static_cast<int>(std::ceil(hi - 0.5f)) + 1);
    if (xs >= xe) continue;
    visited += Span(el, profile, y, xs, xe, w);
  }
  return visited;
}

}  // namespace

uint64_t StrokeRaster::Rasterise(StrokeCoverage& coverage, const StrokePoint* points, int count,
                                 int firstSegment, const StrokeStyle& style, int y0, int y1,
                                 std::vector<int>& touched) {
  uint64_t visited = 0;
  if (count < 1) return 0;
  firstSegment = std::max(0, firstSegment);
  Writer w{coverage, touched, !style.uniform};
  auto outer = [&](const StrokePoint& p) { return std::max(p.radius, style.minRadius) + style.outerPad; };
  auto degenerate = [&](int i) {
    const float dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y;
    return dx * dx + dy * dy < 1e-8f;
  };
  auto visible = [&](const Element& el) { return el.rowLo - 1.0f < y1 && el.rowHi + 1.0f >= y0; };
  // Bands: one per segment, without caps.
  for (int i = firstSegment; i + 1 < count; ++i) {
    const StrokePoint& a = points[i];
    const StrokePoint& b = points[i + 1];
    if ((a.radius <= 0.0f && b.radius <= 0.0f) || degenerate(i)) continue;
    Element el;
    el.isBand = true;
    el.ax = a.x;
    el.ay = a.y;
    el.dx = b.x - a.x;
    el.dy = b.y - a.y;
    el.len2 = el.dx * el.dx + el.dy * el.dy;
    el.invLen = 1.0f / std::sqrt(el.len2);
    el.ra = outer(a);
    el.rb = outer(b);
    el.ta = a.t;
    el.tb = b.t;
    const float rmax = std::max(el.ra, el.rb);
    el.rowLo = std::min(a.y, b.y) - rmax;
    el.rowHi = std::max(a.y, b.y) + rmax;
    if (visible(el)) visited += DrawElement(el, style.profile, y0, y1, w);
  }
  // Vertices: the round part of a joint that no band covers (the outside of a turn), and round
  // caps at the two ends. A profile that is not falling with the distance gets whole discs, so
  // that the picture stays the maximum over round-capped segments either way.
  const int lastVertex = count - 1;
  for (int j = std::max(firstSegment, 0); j <= lastVertex; ++j) {
    if (j == 0 && firstSegment > 0) continue;
    const StrokePoint& v = points[j];
    if (v.radius <= 0.0f && count > 1) {
      // Both neighbours thin to nothing here: the bands carry all there is.
      bool thick = false;
      if (j > 0) thick |= points[j - 1].radius > 0.0f;
      if (j < lastVertex) thick |= points[j + 1].radius > 0.0f;
      if (!thick) continue;
    }
    Element el;
    el.vx = v.x;
    el.vy = v.y;
    el.r = outer(v);
    el.t = v.t;
    el.rowLo = v.y - el.r;
    el.rowHi = v.y + el.r;
    if (!visible(el)) continue;
    const bool clip = style.monotone;
    if (j > 0 && !degenerate(j - 1) && (clip || j == lastVertex)) {
      el.usePrev = true;
      el.pax = points[j - 1].x;
      el.pay = points[j - 1].y;
      el.pdx = v.x - el.pax;
      el.pdy = v.y - el.pay;
      el.plen2 = el.pdx * el.pdx + el.pdy * el.pdy;
    }
    if (j < lastVertex && !degenerate(j) && (clip || j == 0)) {
      el.useNext = true;
      el.ndx = points[j + 1].x - v.x;
      el.ndy = points[j + 1].y - v.y;
    }
    visited += DrawElement(el, style.profile, y0, y1, w);
  }
  return visited;
}

void StrokeRaster::Blend(Image& target, StrokeCoverage& coverage, const std::vector<int>& touched,
                         const StrokeStyle& style) {
  constexpr int T = StrokeCoverage::kTile;
  const int W = std::min(target.Width(), coverage.Width());
  const int H = std::min(target.Height(), coverage.Height());
  for (int index : touched) {
    StrokeCoverage::Tile* tile = coverage.Get(index);
    if (!tile) continue;
    const int tx = (index % coverage.TilesX()) * T, ty = (index / coverage.TilesX()) * T;
    for (int yy = 0; yy < T && ty + yy < H; ++yy) {
      uint8_t* row = target.Row(ty + yy) + static_cast<size_t>(tx) * 4;
      const int n = std::min(T, W - tx);
      for (int xx = 0; xx < n; ++xx) {
        const int k = yy * T + xx;
        const uint32_t c = tile->cov[k], d = tile->drawn[k];
        if (c <= d) continue;
        tile->drawn[k] = static_cast<uint16_t>(c);
        uint32_t col[4];
        if (style.uniform) {
          for (int ch = 0; ch < 4; ++ch) col[ch] = style.color0[ch];
        } else {
          const uint32_t t = tile->t[k];
          for (int ch = 0; ch < 4; ++ch)
            col[ch] = (style.color0[ch] * (255 - t) + style.color1[ch] * t + 127) / 255;
        }
        uint8_t* p = row + xx * 4;
        if (style.mode == BlendMode::Additive) {
          for (int ch = 0; ch < 4; ++ch) {
            const uint32_t inc = (col[ch] * c + 32767) / 65535 - (col[ch] * d + 32767) / 65535;
            p[ch] = static_cast<uint8_t>(std::min<uint32_t>(255, p[ch] + inc));
          }
        } else {
          if (col[3] == 0) continue;
          const float A = col[3] / 255.0f;
          const float af = A * (c / 65535.0f), a1 = A * (d / 65535.0f);
          if (a1 >= 0.99999f) continue;
          const float x = (af - a1) / (1.0f - a1);
          const float s = x / A;
          for (int ch = 0; ch < 4; ++ch) {
            const float v = col[ch] * s + p[ch] * (1.0f - x);
            p[ch] = static_cast<uint8_t>(std::min(255.0f, v + 0.5f));
          }
        }
      }
    }
  }
}

}  // namespace engine
