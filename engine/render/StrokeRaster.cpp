// StrokeRaster: joint-clipped segment bands into sparse coverage, and the coverage increase into
// a premultiplied layer. For a profile that falls with the distance, bands plus outer wedges plus
// end caps give exactly the maximum over round-capped segments (a disc point inside either
// neighbouring band is covered at least as much by that band), and so does any piece-by-piece
// drawing of the strip. Pixel tests and additive blending run eight pixels at a time with GCC
// vector extensions (an AVX2 clone where the processor has it); the profile is looked up by
// squared distance. Additive blending is integer and saturating, so pieces add up exactly.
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
      a = 0.0f;
      for (int row = 0; row < texture->Height(); ++row) {
        const float v = (row + 0.5f) / texture->Height();
        a = std::max(a, 0.5f * (texture->GetPixelBilinear(0.5f + 0.5f * x, v).a +
                                texture->GetPixelBilinear(0.5f - 0.5f * x, v).a));
      }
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

std::vector<uint8_t> StrokeRaster::BuildAlong(const Texture2D* texture, bool& varies) {
  std::vector<uint8_t> out(static_cast<size_t>(kAlongSize) * 4, 255);
  varies = false;
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return out;
  const int w = texture->Width(), h = texture->Height();
  // The profile's alpha across u is the largest over the rows; each row is measured against it.
  std::vector<float> across(static_cast<size_t>(w), 0.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) across[static_cast<size_t>(x)] = std::max(across[static_cast<size_t>(x)], texture->GetPixel(x, y).a);
  float acrossSum = 0.0f;
  for (float a : across) acrossSum += a;
  for (int i = 0; i < kAlongSize; ++i) {
    const float v = (i + 0.5f) / kAlongSize;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    for (int x = 0; x < w; ++x) {
      const Color c = texture->GetPixelBilinear((x + 0.5f) / w, v);
      r += c.r * c.a;
      g += c.g * c.a;
      b += c.b * c.a;
      a += c.a;
    }
    const float f = acrossSum > 0.0f ? std::min(1.0f, a / acrossSum) : 0.0f;
    const float inv = a > 0.0f ? 1.0f / a : 0.0f;
    const float rgb[3] = {r * inv, g * inv, b * inv};
    uint8_t* e = out.data() + static_cast<size_t>(i) * 4;
    for (int ch = 0; ch < 3; ++ch) e[ch] = static_cast<uint8_t>(std::lround(std::clamp(rgb[ch] * f, 0.0f, 1.0f) * 255.0f));
    e[3] = static_cast<uint8_t>(std::lround(f * 255.0f));
  }
  for (int i = 1; i < kAlongSize && !varies; ++i) varies = std::memcmp(out.data(), out.data() + i * 4, 4) != 0;
  return out;
}

bool StrokeRaster::IsFalling(const std::vector<float>& profile) {
  for (size_t i = 1; i < profile.size(); ++i)
    if (profile[i] > profile[i - 1] + 1e-6f) return false;
  return true;
}

IntRect StrokeRaster::Bounds(const StrokePoint* points, int count, int firstSegment,
                             const StrokeStyle& style) {
  if (count < 1 || firstSegment > std::max(0, count - 2)) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = std::max(0, firstSegment); i < count; ++i) {
    const StrokePoint& p = points[i];
    const float r = std::max(p.radius, style.minRadius) + style.outerPad + 1.0f;
    x0 = std::min(x0, p.x - r);
    y0 = std::min(y0, p.y - r);
    x1 = std::max(x1, p.x + r);
    y1 = std::max(y1, p.y + r);
  }
  // Clamped while still float: a point far off (or not finite) must not overflow the int
  // rectangle, whose width and height are differences of these. The caller intersects the
  // result with the target, so nothing that is drawn is lost.
  static constexpr float kFar = 1 << 28;
  const auto clamp = [](float v) { return v >= -kFar ? std::min(v, kFar) : -kFar; };
  const int ix0 = static_cast<int>(std::floor(clamp(x0)));
  const int iy0 = static_cast<int>(std::floor(clamp(y0)));
  return {ix0, iy0, static_cast<int>(std::ceil(clamp(x1))) - ix0,
          static_cast<int>(std::ceil(clamp(y1))) - iy0};
}

namespace {

// A linear function of the pixel column along one row: f(x) = f0 + k * x, x the pixel centre.
struct Linear {
  float f0 = 0.0f;
  float k = 0.0f;
};

// Narrows [lo, hi] (pixel centres) to where fLo <= f(x) <= fHi. Conservative by a tenth of a
// pixel: the exact test is made per pixel, so rounding here can never open a gap.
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
  lo = std::max(lo, a - 0.1f);
  hi = std::min(hi, b + 0.1f);
}

// What one pass over a row span evaluates, per pixel:
//   band:   0 <= s <= len2 (s = along the segment, unnormalised), q = e^2 / r(h)^2
//   vertex: the disc around v, q = |p - v|^2 / r^2, and optional half-planes
//           sPrev > len2Prev (beyond the previous segment) and sNext < 0 (before the next one).
struct Element {
  bool isBand = false;
  // Band: a, direction d = b - a, length squared, inverse length, outer radii, t at the ends.
  float ax = 0.0f, ay = 0.0f, dx = 0.0f, dy = 0.0f, len2 = 0.0f, invLen = 0.0f;
  float ra = 0.0f, rb = 0.0f, ta = 0.0f, tb = 0.0f, va = 0.0f, vb = 0.0f;
  // Vertex: centre, radius, t, and the neighbouring segments for the half-plane tests.
  float vx = 0.0f, vy = 0.0f, r = 0.0f, t = 0.0f, v = 0.0f;
  bool usePrev = false, useNext = false;
  float pax = 0.0f, pay = 0.0f, pdx = 0.0f, pdy = 0.0f, plen2 = 0.0f;  // previous segment
  float ndx = 0.0f, ndy = 0.0f;                                        // next segment, from v
  float rowLo = 0.0f, rowHi = 0.0f;  // rows (pixel centres) it may reach
};

struct Writer {
  StrokeCoverage& coverage;
  std::vector<int>& touched;
  bool storeT;
  bool storeV;
  bool tileV;
};

uint8_t AlongRow(float v, bool tile) {
  v = tile ? v - std::floor(v) : std::clamp(v, 0.0f, 1.0f);
  return static_cast<uint8_t>(std::min(StrokeRaster::kAlongSize - 1, static_cast<int>(v * StrokeRaster::kAlongSize)));
}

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
  const uint32_t rowBit = 1u << (y % T);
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
      inside = ((s >= zero) & (s <= el.len2)) ? one : zero;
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
        tile->rows |= rowBit;
        if (w.storeT) {
          float t = el.t;
          if (el.isBand) {
            const float hc = std::clamp(h[k], 0.0f, 1.0f);
            t = el.ta + (el.tb - el.ta) * hc;
          }
          tile->t[at] = static_cast<uint8_t>(t * 255.0f + 0.5f);
        }
        if (w.storeV) {
          float v = el.v;
          if (el.isBand) v = el.va + (el.vb - el.va) * std::clamp(h[k], 0.0f, 1.0f);
          tile->v[at] = AlongRow(v, w.tileV);
        }
      }
    }
  }
  return visited;
}

// A joint's outer wedge: the directions u from the vertex with u . dPrev > 0 and u . dNext < 0,
// an angular sector as wide as the turn. Narrows the element's rows to the sector's; false
// when it is empty (a straight joint).
bool WedgeRows(Element& el) {
  auto inSector = [&](float ux, float uy) { return ux * el.pdx + uy * el.pdy > 0.0f && ux * el.ndx + uy * el.ndy < 0.0f; };
  auto onEdge = [&](float ux, float uy, float ox, float oy) {  // the side of a boundary ray that stays in
    return ux * ox + uy * oy <= 0.0f;
  };
  // The boundary rays: perpendicular to one direction, on the sector's side of the other.
  float ax = -el.pdy, ay = el.pdx;
  if (!onEdge(ax, ay, el.ndx, el.ndy)) ax = -ax, ay = -ay;
  float bx = -el.ndy, by = el.ndx;
  if (bx * el.pdx + by * el.pdy < 0.0f) bx = -bx, by = -by;
  const float cross = el.pdx * el.ndy - el.pdy * el.ndx;
  const float dot = el.pdx * el.ndx + el.pdy * el.ndy;
  const float l1 = std::sqrt(el.pdx * el.pdx + el.pdy * el.pdy), l2 = std::sqrt(el.ndx * el.ndx + el.ndy * el.ndy);
  if (std::fabs(cross) <= 1e-6f * l1 * l2 && dot > 0.0f) return false;  // straight on
  if (dot <= 0.0f) return true;  // a turn of 90 degrees or more: the disc's rows will do
  const float ia = 1.0f / std::max(1e-12f, std::sqrt(ax * ax + ay * ay));
  const float ib = 1.0f / std::max(1e-12f, std::sqrt(bx * bx + by * by));
  float lo = std::min({0.0f, ay * ia, by * ib}), hi = std::max({0.0f, ay * ia, by * ib});
  if (inSector(0.0f, 1.0f)) hi = 1.0f;
  if (inSector(0.0f, -1.0f)) lo = -1.0f;
  el.rowLo = el.vy + lo * el.r - 1.0f;
  el.rowHi = el.vy + hi * el.r + 1.0f;
  return true;
}

// Rows y0..y1-1 of one element: the span of each row from the element's shape, then Span.
uint64_t DrawElement(const Element& el, const float* profile, int y0, int y1, Writer& w) {
  const int W = w.coverage.Width();
  // The element's rows clamped to the target while still float, so a far-off one casts safely.
  const float rows = static_cast<float>(w.coverage.Height());
  const float rowLoF = std::floor(std::clamp(el.rowLo, -1.0f, rows));
  const float rowHiF = std::ceil(std::clamp(el.rowHi, -1.0f, rows));
  const int rowLo = std::max({y0, 0, static_cast<int>(rowLoF)});
  const int rowHi = std::min({y1, w.coverage.Height(), static_cast<int>(rowHiF) + 1});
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
      lo = el.vx - half - 0.1f;
      hi = el.vx + half + 0.1f;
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
  Writer w{coverage, touched, !style.uniform, style.along != nullptr, style.tile};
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
    const float reach = std::max(a.radius, b.radius) + style.minRadius + style.outerPad + 1.0f;
    if (std::min(a.y, b.y) - reach >= y1 || std::max(a.y, b.y) + reach < y0) continue;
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
    el.va = a.v;
    el.vb = b.v;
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
    // A texture that varies along the strip gets flat ends: a round end cap drawn before the
    // next segment exists would keep its texture row where that segment later lies. A lone
    // point is a whole disc all the same, so a tap shows.
    if (style.along && count > 1 && (j == 0 || j == lastVertex)) continue;
    const StrokePoint& v = points[j];
    const float reach = v.radius + style.minRadius + style.outerPad + 1.0f;
    if (v.y - reach >= y1 || v.y + reach < y0) continue;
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
    el.v = v.v;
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
    if (el.usePrev && el.useNext && !WedgeRows(el)) continue;
    visited += DrawElement(el, style.profile, y0, y1, w);
  }
  return visited;
}

// The white core: above kCoreStart of full coverage a band turns towards white, by the share of
// what the colour lacks of white; a function of coverage alone, so pieces still add up exactly.
static constexpr uint32_t kCoreStart = 39000;  // of 65535
static constexpr uint32_t kCoreScale = 40464;  // 65535 / (65535 - kCoreStart), 14 fraction bits
// x / 255 rounded down, exact for x below 65536; the same in the scalar and vector paths.
static inline uint32_t Div255(uint32_t x) { return (x + 1u + (x >> 8)) >> 8; }
// x / 65535 rounded down, exact for x below 2^24.
static inline uint32_t Div65535(uint32_t x) { return (x + 1u + (x >> 16)) >> 16; }
static inline uint32_t CoreAmount(uint32_t c) {
  if (c <= kCoreStart) return 0u;
  // Eased in (squared), so the core melts into the halo without an edge.
  const uint32_t t = std::min<uint32_t>(((c - kCoreStart) * kCoreScale) >> 14, 65535u);
  return (t * t) >> 16;
}
// col is a premultiplied channel and alpha the strip's alpha, which is its premultiplied white.
static inline uint32_t WhiteCoreIncrease(uint32_t col, uint32_t alpha, uint32_t c, uint32_t d, uint32_t whiteCore) {
  const uint32_t w = Div255((alpha > col ? alpha - col : 0u) * whiteCore);
  return Div65535(w * CoreAmount(c) + 32767u) - Div65535(w * CoreAmount(d) + 32767u);
}

// The pixels of one tile row whose coverage rose since the last blend, 32 at a time.
__attribute__((target_clones("avx2", "default")))
static uint32_t RisenMask(const uint16_t* cov, const uint16_t* drawn) {
  typedef uint16_t v16u __attribute__((vector_size(32)));
  v16u c0 = {}, c1 = {}, d0 = {}, d1 = {};
  std::memcpy(&c0, cov, 32);
  std::memcpy(&c1, cov + 16, 32);
  std::memcpy(&d0, drawn, 32);
  std::memcpy(&d1, drawn + 16, 32);
  const v16u g0 = c0 > d0, g1 = c1 > d1;
  // Lanes are all ones or all zeros; fold them into bits without indexing the vectors by a
  // loop variable (which the sanitizer build's warnings take for uninitialised reads).
  uint16_t a[16] = {}, b[16] = {};
  std::memcpy(a, &g0, 32);
  std::memcpy(b, &g1, 32);
  uint32_t mask = 0;
  for (int k = 0; k < 16; ++k) mask |= ((a[k] & 1u) << k) | ((b[k] & 1u) << (k + 16));
  return mask;
}

// Additive blending of one tile row (n pixels, up to 32) whose coverage rose: eight pixels at a
// time; pixels whose coverage did not rise add exactly nothing, so no mask is needed.
__attribute__((target_clones("avx2", "default")))
static void BlendRowAdditive(uint8_t* row, const uint16_t* cov, uint16_t* drawn, const uint8_t* tpos,
                             const uint8_t* vrow, int n, const StrokeStyle& style) {
  typedef uint32_t v8u __attribute__((vector_size(32)));
  typedef uint16_t v8s __attribute__((vector_size(16)));
  typedef uint8_t v8b __attribute__((vector_size(8)));
  int x = 0;
  const uint32_t whiteCore = style.whiteCore;
  for (; x + 8 <= n && !style.along; x += 8) {
    v8s cs = {}, ds = {};
    std::memcpy(&cs, cov + x, 16);
    std::memcpy(&ds, drawn + x, 16);
    const v8u c = __builtin_convertvector(cs, v8u), d = __builtin_convertvector(ds, v8u);
    v8u t = {};
    if (!style.uniform) {
      v8b tb = {};
      std::memcpy(&tb, tpos + x, 8);
      t = __builtin_convertvector(tb, v8u);
    }
    v8u px = {};
    std::memcpy(&px, row + x * 4, 32);
    v8u col[4] = {};
    for (int ch = 0; ch < 4; ++ch) {
      if (style.uniform) {
        col[ch] = v8u{} + static_cast<uint32_t>(style.color0[ch]);
      } else {
        const v8u m = style.color0[ch] * (255u - t) + style.color1[ch] * t + 127u;
        col[ch] = (m + 1u + (m >> 8)) >> 8;
      }
    }
    // The white core's amounts at the new and the old coverage (see CoreAmount).
    v8u coreC = {}, coreD = {};
    if (whiteCore != 0) {
      const v8u dc = (c - kCoreStart) & (v8u)(c > kCoreStart), dd = (d - kCoreStart) & (v8u)(d > kCoreStart);
      v8u tc = (dc * kCoreScale) >> 14, td = (dd * kCoreScale) >> 14;
      tc = tc > 65535u ? 65535u : tc;
      td = td > 65535u ? 65535u : td;
      coreC = (tc * tc) >> 16;
      coreD = (td * td) >> 16;
    }
    v8u out = {};
    for (int ch = 0; ch < 4; ++ch) {
      const v8u a = col[ch] * c + 32767u, b = col[ch] * d + 32767u;
      v8u inc = ((a + 1u + (a >> 16)) >> 16) - ((b + 1u + (b >> 16)) >> 16);
      if (whiteCore != 0) {
        const v8u gap = (col[3] - col[ch]) & (v8u)(col[3] > col[ch]);
        const v8u wx = gap * whiteCore;
        const v8u w = (wx + 1u + (wx >> 8)) >> 8;
        const v8u wa = w * coreC + 32767u, wb = w * coreD + 32767u;
        inc += ((wa + 1u + (wa >> 16)) >> 16) - ((wb + 1u + (wb >> 16)) >> 16);
      }
      v8u sum = ((px >> (8 * ch)) & 255u) + inc;
      sum = sum > 255u ? 255u : sum;
      out |= sum << (8 * ch);
    }
    std::memcpy(row + x * 4, &out, 32);
    std::memcpy(drawn + x, cov + x, 16);
  }
  for (; x < n; ++x) {
    const uint32_t c = cov[x], d = drawn[x];
    if (c <= d) continue;
    drawn[x] = static_cast<uint16_t>(c);
    uint8_t* p = row + x * 4;
    uint32_t col[4];
    for (int ch = 0; ch < 4; ++ch) {
      col[ch] = style.color0[ch];
      if (!style.uniform) col[ch] = (style.color0[ch] * (255u - tpos[x]) + style.color1[ch] * tpos[x] + 127u) / 255u;
      if (style.along) col[ch] = (col[ch] * style.along[vrow[x] * 4 + ch] + 127u) / 255u;
    }
    for (int ch = 0; ch < 4; ++ch) {
      uint32_t inc = Div65535(col[ch] * c + 32767u) - Div65535(col[ch] * d + 32767u);
      if (style.whiteCore != 0) inc += WhiteCoreIncrease(col[ch], col[3], c, d, style.whiteCore);
      p[ch] = static_cast<uint8_t>(std::min<uint32_t>(255, p[ch] + inc));
    }
  }
}

void StrokeRaster::Blend(Image& target, StrokeCoverage& coverage, const std::vector<int>& touched,
                         const StrokeStyle& style) {
  constexpr int T = StrokeCoverage::kTile;
  const int W = std::min(target.Width(), coverage.Width());
  const int H = std::min(target.Height(), coverage.Height());
  // x / 65535 rounded down, exact for x below 2^24 (coverage times a byte).
  auto div = [](uint32_t x) { return (x + 1 + (x >> 16)) >> 16; };
  for (int index : touched) {
    StrokeCoverage::Tile* tile = coverage.Get(index);
    if (!tile) continue;
    const int tx = (index % coverage.TilesX()) * T, ty = (index / coverage.TilesX()) * T;
    const int n = std::min(T, W - tx);
    const uint32_t keep = n >= 32 ? 0xffffffffu : (1u << n) - 1u;
    uint32_t rows = tile->rows;
    tile->rows = 0;
    while (rows) {
      const int yy = __builtin_ctz(rows);
      rows &= rows - 1;
      if (ty + yy >= H) break;
      uint32_t risen = RisenMask(tile->cov + yy * T, tile->drawn + yy * T) & keep;
      if (!risen) continue;
      uint8_t* row = target.Row(ty + yy) + static_cast<size_t>(tx) * 4;
      if (style.mode == BlendMode::Additive) {
        BlendRowAdditive(row, tile->cov + yy * T, tile->drawn + yy * T, tile->t + yy * T, tile->v + yy * T, n,
                         style);
        continue;
      }
      while (risen) {
        const int xx = __builtin_ctz(risen);
        risen &= risen - 1;
        const int k = yy * T + xx;
        const uint32_t c = tile->cov[k], d = tile->drawn[k];
        tile->drawn[k] = static_cast<uint16_t>(c);
        uint32_t col[4];
        if (style.uniform) {
          for (int ch = 0; ch < 4; ++ch) col[ch] = style.color0[ch];
        } else {
          const uint32_t t = tile->t[k];
          for (int ch = 0; ch < 4; ++ch)
            col[ch] = (style.color0[ch] * (255 - t) + style.color1[ch] * t + 127) / 255;
        }
        if (style.along)
          for (int ch = 0; ch < 4; ++ch) col[ch] = (col[ch] * style.along[tile->v[k] * 4 + ch] + 127u) / 255u;
        uint8_t* p = row + xx * 4;
        if (style.mode == BlendMode::Additive) {
          for (int ch = 0; ch < 4; ++ch) {
            const uint32_t inc = div(col[ch] * c + 32767) - div(col[ch] * d + 32767) +
                                 (style.whiteCore ? WhiteCoreIncrease(col[ch], col[3], c, d, style.whiteCore) : 0u);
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
