// StrokeRaster: joint-clipped segment bands into sparse coverage, and the coverage increase into
// a premultiplied layer. For a profile that falls with the distance, bands plus outer wedges plus
// end caps give exactly the maximum over round-capped segments (a disc point inside either
// neighbouring band is covered at least as much by that band), and so does any piece-by-piece
// drawing of the strip. Each row of an element visits only the pixels between the edges of its
// shape there; pixel tests, profile lookups, the max-combine and blending run four pixels at a
// time with SSE2, and elsewhere pixel by pixel with the same arithmetic, so both give the same
// bytes. Additive blending is integer and saturating, so pieces add up exactly.
//
// Sections: 1. coverage tiles  2. profile and texture tables  3. element shapes and row spans
//           4. pixel spans  5. Rasterise  6. blending
#include "engine/render/StrokeRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/Texture2D.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// ---------------------------------------------------------------------------------------------
// 1. coverage tiles

TilePool& StrokeCoverage::TilePoolShared() {
  static TilePool* pool = new TilePool(sizeof(Tile));  // lives as long as the program
  return *pool;
}

TilePool& StrokeCoverage::AlongPoolShared() {
  static TilePool* pool = new TilePool(sizeof(Along));
  return *pool;
}

TilePool& StrokeCoverage::DrawnPoolShared() {
  static TilePool* pool = new TilePool(sizeof(uint16_t) * kTile * kTile);
  return *pool;
}

namespace {

// Drawn blocks a thread gave back, kept for its next touches: a band thread lists and unlists
// a few tiles job after job, and takes them back from here without the pool's lock. Plain data,
// so it stays usable while the thread ends; SpareFlush gives it back then.
struct DrawnSpare {
  static constexpr int kMax = 64;
  void* blocks[kMax];
  int count;
  bool closed;  // the thread is ending: blocks go straight to the pool
};
thread_local DrawnSpare t_spare = {};

void FlushSpare() {
  StrokeCoverage::DrawnPoolShared().Free(t_spare.blocks, static_cast<size_t>(t_spare.count));
  t_spare.count = 0;
}

struct SpareFlush {
  ~SpareFlush() {
    FlushSpare();
    t_spare.closed = true;
  }
};
thread_local SpareFlush t_spareFlush;

uint16_t* TakeDrawn() {
  if (t_spare.count > 0) return static_cast<uint16_t*>(t_spare.blocks[--t_spare.count]);
  bool zeroed = false;
  return static_cast<uint16_t*>(StrokeCoverage::DrawnPoolShared().Allocate(zeroed));
}

void GiveDrawn(std::vector<void*>& blocks) {
  (void)&t_spareFlush;  // made on first use, so that it flushes at the thread's end
  size_t k = 0;
  if (!t_spare.closed)
    for (; k < blocks.size() && t_spare.count < DrawnSpare::kMax; ++k)
      t_spare.blocks[t_spare.count++] = blocks[k];
  StrokeCoverage::DrawnPoolShared().Free(blocks.data() + k, blocks.size() - k);
}

}  // namespace

void StrokeCoverage::FlushThreadCaches() {
  FlushSpare();
  TilePoolShared().FlushThread();
  AlongPoolShared().FlushThread();
  DrawnPoolShared().FlushThread();
}

void StrokeCoverage::TrimPools() {
  TilePoolShared().Trim();
  AlongPoolShared().Trim();
  DrawnPoolShared().Trim();
}

StrokeCoverage::StrokeCoverage(StrokeCoverage&& other) noexcept { *this = std::move(other); }

StrokeCoverage& StrokeCoverage::operator=(StrokeCoverage&& other) noexcept {
  if (this == &other) return *this;
  Drop();
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  tilesX_ = std::exchange(other.tilesX_, 0);
  tilesY_ = std::exchange(other.tilesY_, 0);
  allocated_ = std::exchange(other.allocated_, 0);
  alongAllocated_ = std::exchange(other.alongAllocated_, 0);
  tiles_ = std::move(other.tiles_);
  alongs_ = std::move(other.alongs_);
  other.tiles_.clear();
  other.alongs_.clear();
  return *this;
}

StrokeCoverage::~StrokeCoverage() { Drop(); }

// Blocks go back in one call per pool, so a coverage of thousands of tiles locks twice (three
// times with tiles still listed).
void StrokeCoverage::Drop() {
  auto giveBack = [](auto& slots, TilePool& pool) {
    std::vector<void*> blocks;
    blocks.reserve(slots.size());
    for (auto* p : slots)
      if (p) blocks.push_back(p);
    pool.Free(blocks.data(), blocks.size());
  };
  if (allocated_ > 0) {
    std::vector<void*> drawn;
    for (Tile* t : tiles_)
      if (t && t->touched) drawn.push_back(t->drawn);
    DrawnPoolShared().Free(drawn.data(), drawn.size());
    giveBack(tiles_, TilePoolShared());
  }
  if (alongAllocated_ > 0) giveBack(alongs_, AlongPoolShared());
  tiles_.clear();
  alongs_.clear();
  allocated_ = 0;
  alongAllocated_ = 0;
}

void StrokeCoverage::Reset(int width, int height) {
  Drop();
  width_ = width;
  height_ = height;
  tilesX_ = (width + kTile - 1) / kTile;
  tilesY_ = (height + kTile - 1) / kTile;
  tiles_.assign(static_cast<size_t>(tilesX_) * tilesY_, nullptr);
  alongs_.assign(tiles_.size(), nullptr);
}

size_t StrokeCoverage::MemoryBytes() const {
  return allocated_ * TilePoolShared().BlockBytes() +
         alongAllocated_ * AlongPoolShared().BlockBytes() + tiles_.capacity() * sizeof(Tile*) +
         alongs_.capacity() * sizeof(Along*);
}

StrokeCoverage::Tile* StrokeCoverage::Touch(int index, std::vector<int>& touched) {
  Tile*& slot = tiles_[static_cast<size_t>(index)];
  if (!slot) {
    bool zeroed = false;
    slot = static_cast<Tile*>(TilePoolShared().Allocate(zeroed));
    if (!zeroed) std::memset(slot, 0, sizeof(Tile));
    // Bands never share a tile, so this count is only ever raced on by distinct tiles; it is
    // an estimate for memory reports, not a correctness matter.
    __atomic_add_fetch(&allocated_, 1, __ATOMIC_RELAXED);
  }
  if (!slot->touched) {
    // What the layer holds of this tile: all of its coverage, blended before it was unlisted.
    slot->drawn = TakeDrawn();
    std::memcpy(slot->drawn, slot->cov, sizeof(slot->cov));
    slot->touched = true;
    touched.push_back(index);
  }
  return slot;
}

StrokeCoverage::Along* StrokeCoverage::TouchAlong(int index) {
  Along*& slot = alongs_[static_cast<size_t>(index)];
  if (!slot) {
    bool zeroed = false;
    slot = static_cast<Along*>(AlongPoolShared().Allocate(zeroed));
    if (!zeroed) std::memset(slot, 0, sizeof(Along));
    __atomic_add_fetch(&alongAllocated_, 1, __ATOMIC_RELAXED);  // as allocated_ in Touch
  }
  return slot;
}

void StrokeCoverage::Unlist(std::vector<int>& touched) {
  thread_local std::vector<void*> drawn;
  drawn.clear();
  for (int index : touched) {
    Tile* t = tiles_[static_cast<size_t>(index)];
    if (!t || !t->touched) continue;
    drawn.push_back(t->drawn);
    t->drawn = nullptr;
    t->touched = false;
  }
  GiveDrawn(drawn);
  touched.clear();
}

void StrokeCoverage::ClearTouched(std::vector<int>& touched) {
  for (int index : touched) {
    if (Tile* t = tiles_[static_cast<size_t>(index)]) {
      std::memset(t->cov, 0, sizeof(t->cov));
      t->rows = 0;
    }
    if (Along* a = alongs_[static_cast<size_t>(index)]) std::memset(a, 0, sizeof(Along));
  }
  Unlist(touched);
}

void StrokeCoverage::ReleaseTouched(std::vector<int>& touched) { Unlist(touched); }

// ---------------------------------------------------------------------------------------------
// 2. profile and texture tables

// How many of the texture's rows the tables must sample: one when every row is the same (a
// glow), since bilinear sampling then gives exactly the same colour at every v.
static int RowsToSample(const Texture2D* texture) {
  const int w = texture->Width(), h = texture->Height();
  const std::vector<Color32>& px = texture->GetPixels32();
  if (h <= 1 || px.size() != static_cast<size_t>(w) * h) return h;
  for (int y = 1; y < h; ++y)
    if (!std::equal(px.begin(), px.begin() + w, px.begin() + static_cast<ptrdiff_t>(y) * w))
      return h;
  return 1;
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
  const int rows = texture && texture->Width() > 0 ? RowsToSample(texture) : 0;
  for (int i = 0; i <= kFine; ++i) {
    const float x = static_cast<float>(i) / kFine;
    float a = 1.0f;
    if (texture && texture->Width() > 0) {
      a = 0.0f;
      for (int row = 0; row < rows; ++row) {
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
    for (int x = 0; x < w; ++x)
      across[static_cast<size_t>(x)] =
          std::max(across[static_cast<size_t>(x)], texture->GetPixel(x, y).a);
  float acrossSum = 0.0f;
  for (float a : across) acrossSum += a;
  const int entries = RowsToSample(texture) == 1 ? 1 : kAlongSize;
  for (int i = 0; i < entries; ++i) {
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
    for (int ch = 0; ch < 3; ++ch)
      e[ch] = static_cast<uint8_t>(std::lround(std::clamp(rgb[ch] * f, 0.0f, 1.0f) * 255.0f));
    e[3] = static_cast<uint8_t>(std::lround(f * 255.0f));
  }
  for (int i = entries; i < kAlongSize; ++i) std::memcpy(out.data() + i * 4, out.data(), 4);
  for (int i = 1; i < kAlongSize && !varies; ++i)
    varies = std::memcmp(out.data(), out.data() + i * 4, 4) != 0;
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

// ---------------------------------------------------------------------------------------------
// 3. element shapes and row spans

namespace {

constexpr int kTile = StrokeCoverage::kTile;
constexpr int kTileShift = 5;  // rows and columns are never negative here: x >> 5 is x / kTile
static_assert(kTile == 1 << kTileShift);

// floor and ceil of values well inside the int range (spans are clamped to the target first),
// without the slow general rounding of the x86-64 baseline.
inline int FloorInt(float v) {
  const int i = static_cast<int>(v);
  return i - (static_cast<float>(i) > v);
}
inline int CeilInt(float v) {
  const int i = static_cast<int>(v);
  return i + (static_cast<float>(i) < v);
}

// One straight edge pair of an element as bounds on a pixel's offset x from the element's
// origin along a row: fLo <= ry m + k x <= fHi, ry the row's offset. Worked out once per element
// as bounds linear in ry, conservative by a tenth of a pixel; the caller widens fLo and fHi by
// the rounding of its per-pixel test. The exact test is made per pixel, so this never opens a
// gap.
struct Edge {
  bool flat = false;  // k about zero: a row is inside or outside as a whole
  float m = 0.0f, fLo = 0.0f, fHi = 0.0f;
  float lo0 = 0.0f, hi0 = 0.0f, slope = 0.0f;  // x in [lo0, hi0] + ry slope

  void Set(float mIn, float k, float fLoIn, float fHiIn) {
    m = mIn;
    fLo = fLoIn;
    fHi = fHiIn;
    flat = std::fabs(k) < 1e-9f;
    if (flat) return;
    const float inv = 1.0f / k;
    const float a = fLo * inv, b = fHi * inv;
    lo0 = std::min(a, b) - 0.1f;
    hi0 = std::max(a, b) + 0.1f;
    slope = -m * inv;
  }
  // Narrows [lo, hi] for the row ry; false when the row is outside.
  bool Narrow(float ry, float& lo, float& hi) const {
    if (flat) {
      const float f0 = ry * m;
      return !(f0 < fLo - 1e-3f || f0 > fHi + 1e-3f);
    }
    const float shift = ry * slope;
    lo = std::max(lo, lo0 + shift);
    hi = std::min(hi, hi0 + shift);
    return true;
  }
};

// What one pass over a row span evaluates, per pixel:
//   band:   0 <= s <= len2 (s = along the segment, unnormalised), q = e^2 / r(h)^2
//   vertex: the disc around v, q = |p - v|^2 / r^2, and optional half-planes
//           sPrev > len2Prev (beyond the previous segment) and sNext < 0 (before the next one).
// Everything a row needs beyond that is worked out once per element, reciprocals included.
struct Element {
  bool isBand = false;
  // Band: a, direction d = b - a, length squared, inverse length, outer radii, t at the ends.
  float ax = 0.0f, ay = 0.0f, dx = 0.0f, dy = 0.0f, len2 = 0.0f, invLen = 0.0f;
  float ra = 0.0f, rb = 0.0f, ta = 0.0f, tb = 0.0f, va = 0.0f, vb = 0.0f;
  float rmax = 0.0f;    // the larger outer radius
  float invRa2 = 0.0f;  // 1 / ra^2, the band's q scale when both radii are equal
  // Vertex: centre, radius, t, and the neighbouring segments for the half-plane tests.
  float vx = 0.0f, vy = 0.0f, r = 0.0f, t = 0.0f, v = 0.0f;
  float invR2 = 0.0f;  // 1 / r^2
  bool usePrev = false, useNext = false;
  float pax = 0.0f, pay = 0.0f, pdx = 0.0f, pdy = 0.0f, plen2 = 0.0f;  // previous segment
  float ndx = 0.0f, ndy = 0.0f;                                        // next segment, from v
  float rowLo = 0.0f, rowHi = 0.0f;  // rows (pixel centres) it may reach
  // The row spans: a band's s and e, a vertex's half-planes (those it uses).
  Edge edges[2];
  int edgeCount = 0;
};

// Per-pixel tests made in float are off by a few units in the last place of the products they
// sum; a thousandth of a percent of the terms' size is a wide allowance for that.
constexpr float kRounding = 1e-5f;

void PrepareBand(Element& el) {
  const float len = std::sqrt(el.len2);
  el.invLen = 1.0f / len;
  el.rmax = std::max(el.ra, el.rb);
  el.invRa2 = 1.0f / (el.ra * el.ra);
  // s = x dx + ry dy in [0, len2]; e = (ry dx - x dy) / len in [-rmax, rmax].
  const float tolS = kRounding * len * (len + el.rmax), tolE = kRounding * (len + el.rmax);
  el.edges[0].Set(el.dy, el.dx, -tolS, el.len2 + tolS);
  el.edges[1].Set(el.dx * el.invLen, -el.dy * el.invLen, -el.rmax - tolE, el.rmax + tolE);
  el.edgeCount = 2;
  // The band is a rectangle (a trapezoid inside it when the radii differ) whose sides reach
  // rmax |dx| / len above and below the segment's ends: its rows, with a margin for rounding.
  const float reach = el.rmax * std::fabs(el.dx) * el.invLen + 0.25f;
  el.rowLo = std::max(el.rowLo, std::min(el.ay, el.ay + el.dy) - reach);
  el.rowHi = std::min(el.rowHi, std::max(el.ay, el.ay + el.dy) + reach);
}

void PrepareVertex(Element& el) {
  el.invR2 = 1.0f / (el.r * el.r);
  // Beyond the previous segment: x pdx + ry pdy > 0; before the next: x ndx + ry ndy < 0.
  if (el.usePrev) {
    const float plen = std::sqrt(el.plen2);
    el.edges[el.edgeCount++].Set(el.pdy, el.pdx, -kRounding * plen * (plen + el.r), 1e30f);
  }
  if (el.useNext) {
    const float nlen = std::sqrt(el.ndx * el.ndx + el.ndy * el.ndy);
    el.edges[el.edgeCount++].Set(el.ndy, el.ndx, -1e30f, kRounding * nlen * (nlen + el.r));
  }
}

// Where an element's pixels go. Keeps the tile written last, since consecutive groups and rows
// mostly stay in it.
struct Writer {
  StrokeCoverage& coverage;
  std::vector<int>& touched;
  bool storeT;
  bool storeV;
  bool tileV;
  int tileIndex = -1;
  StrokeCoverage::Tile* tile = nullptr;
  StrokeCoverage::Along* along = nullptr;  // of tileIndex, once asked for

  StrokeCoverage::Tile* Tile(int index) {
    if (index != tileIndex) {
      tileIndex = index;
      along = nullptr;
      tile = coverage.Get(index);
      if (!tile || !tile->touched) tile = coverage.Touch(index, touched);
    }
    return tile;
  }
  // The along block of the tile last asked for.
  StrokeCoverage::Along* Along() {
    if (!along) along = coverage.TouchAlong(tileIndex);
    return along;
  }
};

// The pixels xs..xe-1 of row y that the element may cover: the row's stretch between the
// edges of its shape. False when there are none. Spans are found relative to the element's
// origin, which keeps them well conditioned far from the lower-left corner.
template <bool kBand>
bool RowSpan(const Element& el, int y, int width, int& xs, int& xe) {
  const float py = y + 0.5f;
  const float ry = py - (kBand ? el.ay : el.vy);
  float lo = -1e30f, hi = 1e30f;
  if (!kBand) {
    const float d2 = el.r * el.r - ry * ry;
    if (d2 <= 0.0f) return false;
    const float half = std::sqrt(d2);
    lo = -half - 0.1f;
    hi = half + 0.1f;
  }
  for (int k = 0; k < el.edgeCount; ++k)
    if (!el.edges[k].Narrow(ry, lo, hi)) return false;
  // Clamped while still float (and false for a point that is not finite), so the casts below
  // are safe.
  const float ox = kBand ? el.ax : el.vx;
  lo = std::max(ox + lo, -2.0f);
  hi = std::min(ox + hi, width + 2.0f);
  if (!(hi >= lo)) return false;
  // The pixels whose centres x + 0.5 lie in [lo, hi].
  xs = std::max(0, CeilInt(lo - 0.5f));
  xe = std::min(width, FloorInt(hi - 0.5f) + 1);
  return xs < xe;
}

uint8_t AlongRow(float v, bool tile) {
  v = tile ? v - std::floor(v) : std::clamp(v, 0.0f, 1.0f);
  return static_cast<uint8_t>(
      std::min(StrokeRaster::kAlongSize - 1, static_cast<int>(v * StrokeRaster::kAlongSize)));
}

// The position along the strip (t) and texture row (v) of the element at a pixel whose
// coverage it raised, in the tile last written; h is the pixel's place along a band, 0..1 once
// clamped.
void StoreAlong(const Element& el, float h, int at, Writer& w) {
  StrokeCoverage::Along* along = w.Along();
  const float hc = std::clamp(h, 0.0f, 1.0f);
  if (w.storeT) {
    const float t = el.isBand ? el.ta + (el.tb - el.ta) * hc : el.t;
    along->t[at] = static_cast<uint8_t>(t * 255.0f + 0.5f);
  }
  if (w.storeV) along->v[at] = AlongRow(el.isBand ? el.va + (el.vb - el.va) * hc : el.v, w.tileV);
}

// A joint's outer wedge: the directions u from the vertex with u . dPrev > 0 and u . dNext < 0,
// an angular sector as wide as the turn. Narrows the element's rows to the sector's; false
// when it is empty (a straight joint).
bool WedgeRows(Element& el) {
  auto inSector = [&](float ux, float uy) {
    return ux * el.pdx + uy * el.pdy > 0.0f && ux * el.ndx + uy * el.ndy < 0.0f;
  };
  // The side of a boundary ray that stays in.
  auto onEdge = [&](float ux, float uy, float ox, float oy) { return ux * ox + uy * oy <= 0.0f; };
  // The boundary rays: perpendicular to one direction, on the sector's side of the other.
  float ax = -el.pdy, ay = el.pdx;
  if (!onEdge(ax, ay, el.ndx, el.ndy)) ax = -ax, ay = -ay;
  float bx = -el.ndy, by = el.ndx;
  if (bx * el.pdx + by * el.pdy < 0.0f) bx = -bx, by = -by;
  const float cross = el.pdx * el.ndy - el.pdy * el.ndx;
  const float dot = el.pdx * el.ndx + el.pdy * el.ndy;
  const float l1 = std::sqrt(el.pdx * el.pdx + el.pdy * el.pdy),
              l2 = std::sqrt(el.ndx * el.ndx + el.ndy * el.ndy);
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

// ---------------------------------------------------------------------------------------------
// 4. pixel spans: the exact per-pixel test, the profile lookup and the max-combine

#if defined(__SSE2__)

// The element's terms in all four lanes, set up once for all its rows.
struct Lanes {
  __m128 origin, dx, dy, len2, invLen, invRa2, ra, rSlope;  // band
  __m128 invR2, pax, pdx, plen2, ndx;                       // vertex
  bool uniformRadius, needH;
  explicit Lanes(const Element& el, const Writer& w)
      : origin(_mm_set1_ps(el.isBand ? el.ax : el.vx)),
        dx(_mm_set1_ps(el.dx)),
        dy(_mm_set1_ps(el.dy)),
        len2(_mm_set1_ps(el.len2)),
        invLen(_mm_set1_ps(el.invLen)),
        invRa2(_mm_set1_ps(el.invRa2)),
        ra(_mm_set1_ps(el.ra)),
        rSlope(_mm_set1_ps(el.rb - el.ra)),
        invR2(_mm_set1_ps(el.invR2)),
        pax(_mm_set1_ps(el.pax)),
        pdx(_mm_set1_ps(el.pdx)),
        plen2(_mm_set1_ps(el.plen2)),
        ndx(_mm_set1_ps(el.ndx)),
        uniformRadius(el.ra == el.rb),
        needH(el.isBand && (w.storeT || w.storeV || el.ra != el.rb)) {}
};

// Where a group of four that would start at column x starts: there, unless it would reach into
// the next tile; then it ends at the tile's edge.
inline int GroupAt(int x) { return (x & (kTile - 1)) > kTile - 4 ? (x | (kTile - 1)) + 1 - 4 : x; }

// Evaluates one element over the pixels xs..xe-1 of row y, four at a time in groups that start
// at xs, so a short span takes as few groups as it can, and never straddle two tiles (GroupAt).
// A group pulled back to a tile's edge evaluates again pixels the group before did: the element
// raises nothing there the second time, so the bytes are those of one evaluation each. The
// arithmetic is the scalar version's, operation for operation, so the two give the same bytes.
template <bool kBand>
void Span(const Element& el, const Lanes& L, const float* profile, int y, int xs, int xe,
          Writer& w) {
  const float py = y + 0.5f;
  const int tileRow = (y >> kTileShift) * w.coverage.TilesX();
  const int inTileRow = (y & (kTile - 1)) * kTile;
  const uint32_t rowBit = 1u << (y & (kTile - 1));
  const __m128 iota = _mm_setr_ps(0.5f, 1.5f, 2.5f, 3.5f);
  const __m128 zero = _mm_setzero_ps();
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128i zeroI = _mm_setzero_si128();
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
  const __m128i before = _mm_set1_epi32(xs - 1), end = _mm_set1_epi32(xe);
  const float ry = py - (kBand ? el.ay : el.vy);
  // The row's terms.
  const __m128 ryDy = _mm_set1_ps(ry * el.dy), ryDx = _mm_set1_ps(ry * el.dx);
  const __m128 ry2 = _mm_set1_ps(ry * ry);
  const __m128 prevRow = _mm_set1_ps((py - el.pay) * el.pdy), nextRow = _mm_set1_ps(ry * el.ndy);
  for (int x = GroupAt(xs); x < xe; x = GroupAt(x + 4)) {
    const __m128 px = _mm_add_ps(_mm_set1_ps(static_cast<float>(x)), iota);
    const __m128i xi = _mm_add_epi32(_mm_set1_epi32(x), lanes);
    const __m128 inSpan =
        _mm_castsi128_ps(_mm_and_si128(_mm_cmpgt_epi32(xi, before), _mm_cmplt_epi32(xi, end)));
    const __m128 rx = _mm_sub_ps(px, L.origin);
    __m128 q = zero, h = zero, inside = zero;
    if (kBand) {
      const __m128 s = _mm_add_ps(_mm_mul_ps(rx, L.dx), ryDy);
      const __m128 e = _mm_mul_ps(_mm_sub_ps(ryDx, _mm_mul_ps(rx, L.dy)), L.invLen);
      inside = _mm_and_ps(_mm_cmpge_ps(s, zero), _mm_cmple_ps(s, L.len2));
      if (L.needH) h = _mm_div_ps(s, L.len2);
      if (L.uniformRadius) {
        q = _mm_mul_ps(_mm_mul_ps(e, e), L.invRa2);
      } else {
        const __m128 hc = _mm_min_ps(_mm_max_ps(h, zero), one);
        const __m128 r = _mm_add_ps(L.ra, _mm_mul_ps(L.rSlope, hc));
        q = _mm_div_ps(_mm_mul_ps(e, e), _mm_mul_ps(r, r));
      }
    } else {
      q = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(rx, rx), ry2), L.invR2);
      inside = _mm_castsi128_ps(_mm_cmpeq_epi32(zeroI, zeroI));
      if (el.usePrev) {
        const __m128 s = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(px, L.pax), L.pdx), prevRow);
        inside = _mm_and_ps(inside, _mm_cmpgt_ps(s, L.plen2));
      }
      if (el.useNext) {
        const __m128 s = _mm_add_ps(_mm_mul_ps(rx, L.ndx), nextRow);
        inside = _mm_and_ps(inside, _mm_cmplt_ps(s, zero));
      }
    }
    q = _mm_or_ps(_mm_and_ps(inside, q), _mm_andnot_ps(inside, one));
    const __m128 valid = _mm_and_ps(_mm_cmplt_ps(q, one), inSpan);
    if (_mm_movemask_ps(valid) == 0) continue;
    // The profile at q, interpolated; lanes outside look up entry 0 and are dropped.
    const __m128 fi = _mm_mul_ps(_mm_and_ps(valid, q), _mm_set1_ps(StrokeRaster::kProfileSize));
    const __m128i i = _mm_cvttps_epi32(fi);
    const __m128 f = _mm_sub_ps(fi, _mm_cvtepi32_ps(i));
    alignas(16) int index[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(index), i);
    auto pair = [&](int k) {  // profile[i], profile[i + 1]
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(profile + index[k]));
    };
    const __m128 p01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0), pair(1)));
    const __m128 p23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2), pair(3)));
    const __m128 p0 = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 p1 = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 c = _mm_add_ps(p0, _mm_mul_ps(_mm_sub_ps(p1, p0), f));
    __m128i cov =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, _mm_set1_ps(65535.0f)), _mm_set1_ps(0.5f)));
    cov = _mm_and_si128(cov, _mm_castps_si128(valid));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(cov, zeroI)) == 0xffff) continue;
    // 0..65535 to unsigned 16 bits, through the signed pack.
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i cov16 =
        _mm_add_epi16(_mm_packs_epi32(_mm_sub_epi32(cov, bias), bias), _mm_set1_epi16(-32768));
    StrokeCoverage::Tile* tile = w.Tile(tileRow + (x >> kTileShift));
    const int at = inTileRow + (x & (kTile - 1));
    const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tile->cov + at));
    const __m128i rise = _mm_subs_epu16(cov16, old);
    const int risen = ~_mm_movemask_epi8(_mm_cmpeq_epi16(rise, zeroI)) & 0xff;
    if (risen == 0) continue;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(tile->cov + at), _mm_adds_epu16(rise, old));
    tile->rows |= rowBit;
    if (w.storeT || w.storeV) {
      alignas(16) float hs[4];
      _mm_store_ps(hs, h);
      for (int k = 0; k < 4; ++k)
        if (risen & (1 << (2 * k))) StoreAlong(el, hs[k], at + k, w);
    }
  }
}

#else

struct Lanes {
  Lanes(const Element&, const Writer&) {}
};

// Evaluates one element over the pixels xs..xe-1 of row y.
template <bool kBand>
void Span(const Element& el, const Lanes&, const float* profile, int y, int xs, int xe, Writer& w) {
  const float py = y + 0.5f;
  const int tileRow = (y >> kTileShift) * w.coverage.TilesX();
  const int inTileRow = (y & (kTile - 1)) * kTile;
  const uint32_t rowBit = 1u << (y & (kTile - 1));
  const float ry = py - (kBand ? el.ay : el.vy);
  for (int x = xs; x < xe; ++x) {
    const float px = static_cast<float>(x) + 0.5f;
    const float rx = px - (kBand ? el.ax : el.vx);
    float q = 0.0f, h = 0.0f;
    bool inside = true;
    if (kBand) {
      const float s = rx * el.dx + ry * el.dy;
      const float e = (ry * el.dx - rx * el.dy) * el.invLen;
      inside = s >= 0.0f && s <= el.len2;
      h = s / el.len2;
      if (el.ra == el.rb) {
        q = e * e * el.invRa2;
      } else {
        const float r = el.ra + (el.rb - el.ra) * std::clamp(h, 0.0f, 1.0f);
        q = e * e / (r * r);
      }
    } else {
      q = (rx * rx + ry * ry) * el.invR2;
      if (el.usePrev) inside = (px - el.pax) * el.pdx + (py - el.pay) * el.pdy > el.plen2;
      if (el.useNext) inside = inside && rx * el.ndx + ry * el.ndy < 0.0f;
    }
    if (!inside || !(q < 1.0f)) continue;
    const float fi = q * static_cast<float>(StrokeRaster::kProfileSize);
    const int i = static_cast<int>(fi);
    const float f = fi - static_cast<float>(i);
    const float c = profile[i] + (profile[i + 1] - profile[i]) * f;
    const uint16_t cov = static_cast<uint16_t>(c * 65535.0f + 0.5f);
    if (cov == 0) continue;
    StrokeCoverage::Tile* tile = w.Tile(tileRow + (x >> kTileShift));
    const int at = inTileRow + (x & (kTile - 1));
    if (cov <= tile->cov[at]) continue;
    tile->cov[at] = cov;
    tile->rows |= rowBit;
    if (w.storeT || w.storeV) StoreAlong(el, h, at, w);
  }
}

#endif

// Rows y0..y1-1 of one element: the span of each row from the element's shape, then Span.
// Returns the number of pixels in the spans.
template <bool kBand>
uint64_t DrawRows(const Element& el, const float* profile, int y0, int y1, Writer& w) {
  const int W = w.coverage.Width();
  // The element's rows clamped to the target while still float, so a far-off one casts safely.
  const float rows = static_cast<float>(w.coverage.Height());
  const float rowLoF = std::floor(std::clamp(el.rowLo, -1.0f, rows));
  const float rowHiF = std::ceil(std::clamp(el.rowHi, -1.0f, rows));
  const int rowLo = std::max({y0, 0, static_cast<int>(rowLoF)});
  const int rowHi = std::min({y1, w.coverage.Height(), static_cast<int>(rowHiF) + 1});
  if (rowLo >= rowHi) return 0;
  const Lanes lanes(el, w);
  uint64_t visited = 0;
  for (int y = rowLo; y < rowHi; ++y) {
    int xs = 0, xe = 0;
    if (!RowSpan<kBand>(el, y, W, xs, xe)) continue;
    Span<kBand>(el, lanes, profile, y, xs, xe, w);
    visited += static_cast<uint64_t>(xe - xs);
  }
  return visited;
}

// Which points of a strip lie below lo or at or above hi, 64 to a word (bit k: the point
// first + k). The rows of one call are usually a small part of the strip, and the bands and
// vertices of far points are passed over a word at a time.
struct Sides {
  std::vector<uint64_t> below, above;
  int words = 0;

  void Find(const StrokePoint* points, int first, int count, float lo, float hi) {
    const int n = count - first;
    words = (n + 63) / 64;
    below.assign(static_cast<size_t>(words), 0);
    above.assign(static_cast<size_t>(words), 0);
    for (int wi = 0; wi < words; ++wi) {
      const StrokePoint* p = points + first + wi * 64;
      const int m = std::min(64, n - wi * 64);
      uint64_t b = 0, a = 0;
      for (int k = 0; k < m; ++k) {
        b |= uint64_t{p[k].y < lo} << k;
        a |= uint64_t{p[k].y >= hi} << k;
      }
      below[static_cast<size_t>(wi)] = b;
      above[static_cast<size_t>(wi)] = a;
    }
  }
  // Of word wi: the segments (k, k + 1) with both ends on the same far side.
  uint64_t AwaySegments(int wi) const {
    const size_t i = static_cast<size_t>(wi);
    const bool last = wi + 1 == words;
    const uint64_t bNext = (below[i] >> 1) | (last ? 0 : below[i + 1] << 63);
    const uint64_t aNext = (above[i] >> 1) | (last ? 0 : above[i + 1] << 63);
    return (below[i] & bNext) | (above[i] & aNext);
  }
  uint64_t Far(int wi) const {
    return below[static_cast<size_t>(wi)] | above[static_cast<size_t>(wi)];
  }
};

// The widest radius of points [first, count), in four independent runs.
float Widest(const StrokePoint* points, int first, int count) {
  float wide[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int i = first;
  for (; i + 4 <= count; i += 4)
    for (int k = 0; k < 4; ++k) wide[k] = std::max(wide[k], points[i + k].radius);
  for (; i < count; ++i) wide[0] = std::max(wide[0], points[i].radius);
  return std::max(std::max(wide[0], wide[1]), std::max(wide[2], wide[3]));
}

uint64_t DrawElement(const Element& el, const float* profile, int y0, int y1, Writer& w) {
  return el.isBand ? DrawRows<true>(el, profile, y0, y1, w)
                   : DrawRows<false>(el, profile, y0, y1, w);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 5. Rasterise

namespace {

// One strip's elements over rows y0..y1-1: Segment and Vertex draw the band of a segment and
// the round part of a vertex when they reach the rows, and pass over them otherwise.
struct Drawer {
  const StrokePoint* points;
  int count;
  int firstSegment;
  const StrokeStyle& style;
  int y0, y1;
  Writer w;
  float lo, hi;  // rows beyond the widest reach of any point (below lo, at or above hi)
  uint64_t visited = 0;

  float Outer(const StrokePoint& p) const {
    return std::max(p.radius, style.minRadius) + style.outerPad;
  }
  bool Degenerate(int i) const {
    const float dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y;
    return dx * dx + dy * dy < 1e-8f;
  }
  bool Visible(const Element& el) const { return el.rowLo - 1.0f < y1 && el.rowHi + 1.0f >= y0; }
  bool Far(const StrokePoint& p) const { return p.y < lo || p.y >= hi; }

  // Bands: one per segment, without caps.
  void Segment(int i) {
    const StrokePoint& a = points[i];
    const StrokePoint& b = points[i + 1];
    if ((a.y < lo && b.y < lo) || (a.y >= hi && b.y >= hi)) return;
    const float reach = std::max(a.radius, b.radius) + style.minRadius + style.outerPad + 1.0f;
    if (std::min(a.y, b.y) - reach >= y1 || std::max(a.y, b.y) + reach < y0) return;
    if ((a.radius <= 0.0f && b.radius <= 0.0f) || Degenerate(i)) return;
    Element el;
    el.isBand = true;
    el.ax = a.x;
    el.ay = a.y;
    el.dx = b.x - a.x;
    el.dy = b.y - a.y;
    el.len2 = el.dx * el.dx + el.dy * el.dy;
    el.ra = Outer(a);
    el.rb = Outer(b);
    el.ta = a.t;
    el.tb = b.t;
    el.va = a.v;
    el.vb = b.v;
    const float rmax = std::max(el.ra, el.rb);
    el.rowLo = std::min(a.y, b.y) - rmax;
    el.rowHi = std::max(a.y, b.y) + rmax;
    if (!Visible(el)) return;
    PrepareBand(el);
    visited += DrawElement(el, style.profile, y0, y1, w);
  }

  // Vertices: the round part of a joint that no band covers (the outside of a turn), and round
  // caps at the two ends. A profile that is not falling with the distance gets whole discs, so
  // that the picture stays the maximum over round-capped segments either way.
  void Vertex(int j) {
    const int lastVertex = count - 1;
    if (j == 0 && firstSegment > 0) return;
    // A texture that varies along the strip gets flat ends: a round end cap drawn before the
    // next segment exists would keep its texture row where that segment later lies. A lone
    // point is a whole disc all the same, so a tap shows.
    if (style.along && count > 1 && (j == 0 || j == lastVertex)) return;
    const StrokePoint& v = points[j];
    if (Far(v)) return;
    const float reach = v.radius + style.minRadius + style.outerPad + 1.0f;
    if (v.y - reach >= y1 || v.y + reach < y0) return;
    if (v.radius <= 0.0f && count > 1) {
      // Both neighbours thin to nothing here: the bands carry all there is.
      bool thick = false;
      if (j > 0) thick |= points[j - 1].radius > 0.0f;
      if (j < lastVertex) thick |= points[j + 1].radius > 0.0f;
      if (!thick) return;
    }
    Element el;
    el.vx = v.x;
    el.vy = v.y;
    el.r = Outer(v);
    el.t = v.t;
    el.v = v.v;
    el.rowLo = v.y - el.r;
    el.rowHi = v.y + el.r;
    if (!Visible(el)) return;
    const bool clip = style.monotone;
    if (j > 0 && !Degenerate(j - 1) && (clip || j == lastVertex)) {
      el.usePrev = true;
      el.pax = points[j - 1].x;
      el.pay = points[j - 1].y;
      el.pdx = v.x - el.pax;
      el.pdy = v.y - el.pay;
      el.plen2 = el.pdx * el.pdx + el.pdy * el.pdy;
    }
    if (j < lastVertex && !Degenerate(j) && (clip || j == 0)) {
      el.useNext = true;
      el.ndx = points[j + 1].x - v.x;
      el.ndy = points[j + 1].y - v.y;
    }
    if (el.usePrev && el.useNext && !WedgeRows(el)) return;
    PrepareVertex(el);
    visited += DrawElement(el, style.profile, y0, y1, w);
  }
};

// The widest reach of any point of [first, count) from its centre line, and more.
float FarReach(const StrokePoint* points, int first, int count, const StrokeStyle& style) {
  return Widest(points, first, count) + style.minRadius + style.outerPad + 1.0f;
}

}  // namespace

uint64_t StrokeRaster::Rasterise(StrokeCoverage& coverage, const StrokePoint* points, int count,
                                 int firstSegment, const StrokeStyle& style, int y0, int y1,
                                 std::vector<int>& touched) {
  firstSegment = std::max(0, firstSegment);
  if (firstSegment >= count) return 0;
  // A first look with the widest reach of any point: what lies beyond it from the rows is
  // passed over a word at a time.
  const float far = FarReach(points, firstSegment, count, style);
  const Writer w{coverage, touched, !style.uniform, style.along != nullptr, style.tile};
  Drawer d{points, count, firstSegment, style, y0, y1, w, y0 - far, y1 + far};
  thread_local Sides sides;
  sides.Find(points, firstSegment, count, d.lo, d.hi);
  const int n = count - firstSegment;
  for (int wi = 0; wi < sides.words; ++wi) {
    const int base = wi * 64;
    const int segments = std::min(64, n - 1 - base);  // segments (k, k + 1) in this word
    if (segments <= 0) break;
    uint64_t look = ~sides.AwaySegments(wi) & (segments >= 64 ? ~0ull : (1ull << segments) - 1);
    for (; look; look &= look - 1) d.Segment(firstSegment + base + __builtin_ctzll(look));
  }
  for (int wi = 0; wi < sides.words; ++wi) {
    const int base = wi * 64;
    const int m = std::min(64, n - base);
    uint64_t near = ~sides.Far(wi) & (m >= 64 ? ~0ull : (1ull << m) - 1);
    for (; near; near &= near - 1) d.Vertex(firstSegment + base + __builtin_ctzll(near));
  }
  return d.visited;
}

void StrokeRaster::SplitBands(const StrokePoint* points, int count, int firstSegment,
                              const StrokeStyle& style, int rowsPerBand, int bands,
                              StrokeBands& out) {
  firstSegment = std::max(0, firstSegment);
  out.rowsPerBand = rowsPerBand;
  out.bands = bands;
  out.segStart.assign(static_cast<size_t>(bands) + 1, 0);
  out.vertStart.assign(static_cast<size_t>(bands) + 1, 0);
  out.segs.clear();
  out.verts.clear();
  if (firstSegment >= count || bands <= 0) return;
  out.far = FarReach(points, firstSegment, count, style);
  // The bands whose rows [b R, (b + 1) R) an element of rows from lo to hi may reach: those a
  // band's own test (lo >= y1 or hi < y0 passes it over) does not rule out. Not a number
  // rules out nothing. For v >= 0, floor(v / R) is floor(v) / R in integers; values beyond
  // the last band are clamped first, so the cast is safe.
  const float rows = static_cast<float>(bands) * static_cast<float>(rowsPerBand);
  const int shift = (rowsPerBand & (rowsPerBand - 1)) == 0 ? __builtin_ctz(rowsPerBand) : -1;
  auto bandOf = [&](float v) {
    const int row = FloorInt(v);
    return shift >= 0 ? row >> shift : row / rowsPerBand;
  };
  auto first = [&](float lo) {
    if (!(lo >= 0.0f)) return 0;
    return lo >= rows ? bands : bandOf(lo);
  };
  auto last = [&](float hi) {
    if (hi != hi || hi >= rows) return bands - 1;
    return hi >= 0.0f ? bandOf(hi) : -1;
  };
  // The reaches as the Drawer works them out, rounding included.
  auto segmentRange = [&](int i, int& b0, int& b1) {
    const StrokePoint& a = points[i];
    const StrokePoint& b = points[i + 1];
    const float reach = std::max(a.radius, b.radius) + style.minRadius + style.outerPad + 1.0f;
    b0 = first(std::min(a.y, b.y) - reach);
    b1 = last(std::max(a.y, b.y) + reach);
  };
  auto vertexRange = [&](int j, int& b0, int& b1) {
    const float reach = points[j].radius + style.minRadius + style.outerPad + 1.0f;
    b0 = first(points[j].y - reach);
    b1 = last(points[j].y + reach);
  };
  // Counted, then placed: each band's list stays in the strip's order. The ranges found while
  // counting are kept for placing.
  thread_local std::vector<std::pair<int, int>> ranges;
  thread_local std::vector<int> at;
  auto fill = [&](int from, int to, auto range, std::vector<int>& start, std::vector<int>& list) {
    ranges.resize(static_cast<size_t>(std::max(0, to - from)));
    for (int i = from; i < to; ++i) {
      int b0 = 0, b1 = 0;
      range(i, b0, b1);
      ranges[static_cast<size_t>(i - from)] = {b0, b1};
      for (int b = b0; b <= b1; ++b) ++start[static_cast<size_t>(b) + 1];
    }
    for (int b = 0; b < bands; ++b)
      start[static_cast<size_t>(b) + 1] += start[static_cast<size_t>(b)];
    list.resize(static_cast<size_t>(start[static_cast<size_t>(bands)]));
    at.assign(start.begin(), start.end() - 1);
    for (int i = from; i < to; ++i) {
      const auto [b0, b1] = ranges[static_cast<size_t>(i - from)];
      for (int b = b0; b <= b1; ++b) list[static_cast<size_t>(at[static_cast<size_t>(b)]++)] = i;
    }
  };
  fill(firstSegment, count - 1, segmentRange, out.segStart, out.segs);
  fill(firstSegment, count, vertexRange, out.vertStart, out.verts);
}

uint64_t StrokeRaster::Rasterise(StrokeCoverage& coverage, const StrokePoint* points, int count,
                                 int firstSegment, const StrokeStyle& style, int y0, int y1,
                                 std::vector<int>& touched, const StrokeBands& split, int band) {
  firstSegment = std::max(0, firstSegment);
  if (firstSegment >= count || band < 0 || band >= split.bands) return 0;
  const Writer w{coverage, touched, !style.uniform, style.along != nullptr, style.tile};
  Drawer d{points, count, firstSegment, style, y0, y1, w, y0 - split.far, y1 + split.far};
  const size_t b = static_cast<size_t>(band);
  for (int k = split.segStart[b]; k < split.segStart[b + 1]; ++k)
    d.Segment(split.segs[static_cast<size_t>(k)]);
  for (int k = split.vertStart[b]; k < split.vertStart[b + 1]; ++k)
    d.Vertex(split.verts[static_cast<size_t>(k)]);
  return d.visited;
}

// ---------------------------------------------------------------------------------------------
// 6. blending

namespace {

// The white core: above kCoreStart of full coverage a band turns towards white, by the share of
// what the colour lacks of white; a function of coverage alone, so pieces still add up exactly.
constexpr uint32_t kCoreStart = 39000;  // of 65535
constexpr uint32_t kCoreScale = 40464;  // 65535 / (65535 - kCoreStart), 14 fraction bits
// x / 255 rounded down, exact for x below 65536.
inline uint32_t Div255(uint32_t x) { return (x + 1u + (x >> 8)) >> 8; }
// x / 65535 rounded down, exact for x below 2^24.
inline uint32_t Div65535(uint32_t x) { return (x + 1u + (x >> 16)) >> 16; }
inline uint32_t CoreAmount(uint32_t c) {
  if (c <= kCoreStart) return 0u;
  // Eased in (squared), so the core melts into the halo without an edge.
  const uint32_t t = std::min<uint32_t>(((c - kCoreStart) * kCoreScale) >> 14, 65535u);
  return (t * t) >> 16;
}
// col is a premultiplied channel and alpha the strip's alpha, which is its premultiplied white.
inline uint32_t WhiteCoreIncrease(uint32_t col, uint32_t alpha, uint32_t c, uint32_t d,
                                  uint32_t whiteCore) {
  const uint32_t w = Div255((alpha > col ? alpha - col : 0u) * whiteCore);
  return Div65535(w * CoreAmount(c) + 32767u) - Div65535(w * CoreAmount(d) + 32767u);
}

// One pixel whose coverage rose from d to c: its colour (the strip's, by t and by texture row)
// blended in by the increase. The vector versions below compute exactly this.
void BlendPixel(uint8_t* p, uint32_t c, uint32_t d, uint32_t t, uint32_t vrow,
                const StrokeStyle& style) {
  uint32_t col[4];
  for (int ch = 0; ch < 4; ++ch) {
    col[ch] = style.color0[ch];
    if (!style.uniform)
      col[ch] = Div255(style.color0[ch] * (255u - t) + style.color1[ch] * t + 127u);
    if (style.along) col[ch] = Div255(col[ch] * style.along[vrow * 4 + ch] + 127u);
  }
  if (style.mode == BlendMode::Additive) {
    for (int ch = 0; ch < 4; ++ch) {
      uint32_t inc = Div65535(col[ch] * c + 32767u) - Div65535(col[ch] * d + 32767u);
      if (style.whiteCore != 0) inc += WhiteCoreIncrease(col[ch], col[3], c, d, style.whiteCore);
      p[ch] = static_cast<uint8_t>(std::min<uint32_t>(255, p[ch] + inc));
    }
    return;
  }
  if (col[3] == 0) return;
  const float A = col[3] / 255.0f;
  const float af = A * (c / 65535.0f), a1 = A * (d / 65535.0f);
  if (a1 >= 0.99999f) return;
  const float x = (af - a1) / (1.0f - a1);
  const float s = x / A;
  for (int ch = 0; ch < 4; ++ch) {
    const float v = col[ch] * s + p[ch] * (1.0f - x);
    p[ch] = static_cast<uint8_t>(std::min(255.0f, v + 0.5f));
  }
}

#if defined(__SSE2__)

// The pixels of one tile row whose coverage rose since the last blend.
uint32_t RisenMask(const uint16_t* cov, const uint16_t* drawn) {
  const __m128i zero = _mm_setzero_si128();
  uint32_t same = 0;  // bit x: coverage x has not risen
  for (int k = 0; k < 2; ++k) {
    auto eq = [&](int at) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cov + at));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(drawn + at));
      return _mm_cmpeq_epi16(_mm_subs_epu16(c, d), zero);
    };
    const __m128i lo = eq(16 * k), hi = eq(16 * k + 8);
    same |= static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(lo, hi))) << (16 * k);
  }
  return ~same;
}

// Four 16-bit values (the low half of v) spread over the four channels of two pixels each:
// lo = v0 v0 v0 v0 v1 v1 v1 v1, hi = v2 ... v3.
inline void Spread(__m128i v, __m128i& lo, __m128i& hi) {
  const __m128i pairs = _mm_unpacklo_epi16(v, v);
  lo = _mm_unpacklo_epi32(pairs, pairs);
  hi = _mm_unpackhi_epi32(pairs, pairs);
}

// Div255 of 16-bit lanes below 65280.
inline __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                        8);
}

// Div65535(a * b + 32767) of 16-bit lanes, a * b below 2^24 - 32767, from the two 16-bit halves
// of the product: adding 32767 carries into the high half where the low one is 32769 or more,
// and (x + 1 + (x >> 16)) >> 16 is the high half plus one where low + high + 1 carries.
inline __m128i MulDiv65535(__m128i a, __m128i b) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_mullo_epi16(a, b), hi = _mm_mulhi_epu16(a, b);
  const __m128i carry = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_set1_epi16(-32767), lo), zero);
  const __m128i lo2 = _mm_add_epi16(lo, _mm_set1_epi16(32767));
  const __m128i hi2 = _mm_sub_epi16(hi, carry);
  const __m128i notHi = _mm_xor_si128(hi2, _mm_set1_epi16(-1));  // 65535 - hi2
  return _mm_sub_epi16(hi2, _mm_cmpeq_epi16(_mm_subs_epu16(notHi, lo2), zero));
}

// CoreAmount of 16-bit lanes: ((c - kCoreStart) * kCoreScale) >> 14 stays below 65535, so it
// needs no clamp, and its square's high half is the amount.
inline __m128i CoreAmountx8(__m128i c) {
  const __m128i over = _mm_subs_epu16(c, _mm_set1_epi16(static_cast<int16_t>(kCoreStart)));
  const __m128i scale = _mm_set1_epi16(static_cast<int16_t>(kCoreScale));
  const __m128i lo = _mm_mullo_epi16(over, scale), hi = _mm_mulhi_epu16(over, scale);
  const __m128i t = _mm_or_si128(_mm_slli_epi16(hi, 2), _mm_srli_epi16(lo, 14));
  return _mm_mulhi_epu16(t, t);
}

// The premultiplied colours of four pixels, as 16-bit channels of two pixels per register.
struct Colours {
  __m128i lo, hi;
};

Colours PixelColours(const StrokeStyle& style, const uint8_t* tpos, const uint8_t* vrow) {
  const __m128i zero = _mm_setzero_si128();
  auto channels = [&](const uint8_t* c) {
    uint32_t packed = 0;
    std::memcpy(&packed, c, 4);
    const __m128i b = _mm_set1_epi32(static_cast<int>(packed));
    return _mm_unpacklo_epi8(b, zero);
  };
  const __m128i c0 = channels(style.color0);
  Colours out{c0, c0};
  if (!style.uniform) {
    const __m128i c1 = channels(style.color1);
    uint32_t t4 = 0;
    std::memcpy(&t4, tpos, 4);
    __m128i tLo, tHi;
    Spread(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t4)), zero), tLo, tHi);
    const __m128i k255 = _mm_set1_epi16(255), k127 = _mm_set1_epi16(127);
    auto mix = [&](__m128i t) {
      const __m128i m = _mm_add_epi16(_mm_mullo_epi16(c0, _mm_sub_epi16(k255, t)),
                                      _mm_add_epi16(_mm_mullo_epi16(c1, t), k127));
      return Div255x8(m);
    };
    out.lo = mix(tLo);
    out.hi = mix(tHi);
  }
  if (style.along) {
    uint32_t e[4] = {};
    for (int k = 0; k < 4; ++k) std::memcpy(&e[k], style.along + vrow[k] * 4, 4);
    const __m128i a = _mm_setr_epi32(static_cast<int>(e[0]), static_cast<int>(e[1]),
                                     static_cast<int>(e[2]), static_cast<int>(e[3]));
    const __m128i k127 = _mm_set1_epi16(127);
    out.lo = Div255x8(_mm_add_epi16(_mm_mullo_epi16(out.lo, _mm_unpacklo_epi8(a, zero)), k127));
    out.hi = Div255x8(_mm_add_epi16(_mm_mullo_epi16(out.hi, _mm_unpackhi_epi8(a, zero)), k127));
  }
  return out;
}

// Additive blending of four pixels whose coverage rose from d to c (pixels that did not rise
// add exactly nothing). Groups drawn for the first time (d all zero) skip the old terms, which
// are zero then.
inline __m128i AddFour(__m128i px, __m128i c4, __m128i d4, const Colours& col, uint32_t whiteCore) {
  const __m128i zero = _mm_setzero_si128();
  const bool fresh = _mm_movemask_epi8(_mm_cmpeq_epi16(d4, zero)) == 0xffff;
  __m128i cLo, cHi, dLo, dHi;
  Spread(c4, cLo, cHi);
  __m128i incLo = MulDiv65535(col.lo, cLo), incHi = MulDiv65535(col.hi, cHi);
  if (!fresh) {
    Spread(d4, dLo, dHi);
    incLo = _mm_sub_epi16(incLo, MulDiv65535(col.lo, dLo));
    incHi = _mm_sub_epi16(incHi, MulDiv65535(col.hi, dHi));
  }
  px = _mm_adds_epu8(px, _mm_packus_epi16(incLo, incHi));
  if (whiteCore == 0) return px;
  // Towards white by what each channel lacks of the alpha, at the new and the old coverage.
  const __m128i wc = _mm_set1_epi16(static_cast<int16_t>(whiteCore));
  auto white = [&](__m128i colour) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(colour, 0xff), 0xff);
    return Div255x8(_mm_mullo_epi16(_mm_subs_epu16(alpha, colour), wc));
  };
  const __m128i wLo = white(col.lo), wHi = white(col.hi);
  __m128i kcLo, kcHi, kdLo, kdHi;
  Spread(CoreAmountx8(c4), kcLo, kcHi);
  __m128i wIncLo = MulDiv65535(wLo, kcLo), wIncHi = MulDiv65535(wHi, kcHi);
  if (!fresh) {
    Spread(CoreAmountx8(d4), kdLo, kdHi);
    wIncLo = _mm_sub_epi16(wIncLo, MulDiv65535(wLo, kdLo));
    wIncHi = _mm_sub_epi16(wIncHi, MulDiv65535(wHi, kdHi));
  }
  return _mm_adds_epu8(px, _mm_packus_epi16(wIncLo, wIncHi));
}

// Alpha blending of four pixels whose coverage rose from d to c; lanes not in risen (a bit per
// pixel) keep their bytes.
inline __m128i OverFour(__m128i px, __m128i c4, __m128i d4, const Colours& col, int risen) {
  const __m128i zero = _mm_setzero_si128();
  const __m128 zeroF = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  // Per pixel, one lane each: the colour's alpha and the coverages as fractions.
  const __m128i alpha16 = _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(_mm_srli_epi64(col.lo, 48)),
                     _mm_castsi128_ps(_mm_srli_epi64(col.hi, 48)), _MM_SHUFFLE(2, 0, 2, 0)));
  const __m128 A = _mm_div_ps(_mm_cvtepi32_ps(alpha16), _mm_set1_ps(255.0f));
  const __m128 k65535 = _mm_set1_ps(65535.0f);
  const __m128 af =
      _mm_mul_ps(A, _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(c4, zero)), k65535));
  const __m128 a1 =
      _mm_mul_ps(A, _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(d4, zero)), k65535));
  const __m128 x = _mm_div_ps(_mm_sub_ps(af, a1), _mm_sub_ps(one, a1));
  const __m128 s = _mm_div_ps(x, A);
  const __m128 keepX = _mm_sub_ps(one, x);
  const __m128i lanes = _mm_setr_epi32(1, 2, 4, 8);
  const __m128i chosen = _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(risen), lanes), lanes);
  const __m128 change =
      _mm_andnot_ps(_mm_or_ps(_mm_cmpeq_ps(A, zeroF), _mm_cmpge_ps(a1, _mm_set1_ps(0.99999f))),
                    _mm_castsi128_ps(chosen));
  const __m128i pLo = _mm_unpacklo_epi8(px, zero), pHi = _mm_unpackhi_epi8(px, zero);
  alignas(16) float sk[4], xk[4];
  _mm_store_ps(sk, s);
  _mm_store_ps(xk, keepX);
  __m128i out[4];
  for (int k = 0; k < 4; ++k) {
    const __m128i p16 = k < 2 ? pLo : pHi, c16 = k < 2 ? col.lo : col.hi;
    const __m128i p32 = k % 2 == 0 ? _mm_unpacklo_epi16(p16, zero) : _mm_unpackhi_epi16(p16, zero);
    const __m128i c32 = k % 2 == 0 ? _mm_unpacklo_epi16(c16, zero) : _mm_unpackhi_epi16(c16, zero);
    const __m128 v = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(c32), _mm_set1_ps(sk[k])),
                                _mm_mul_ps(_mm_cvtepi32_ps(p32), _mm_set1_ps(xk[k])));
    out[k] = _mm_cvttps_epi32(_mm_min_ps(_mm_add_ps(v, _mm_set1_ps(0.5f)), _mm_set1_ps(255.0f)));
  }
  const __m128i blended =
      _mm_packus_epi16(_mm_packs_epi32(out[0], out[1]), _mm_packs_epi32(out[2], out[3]));
  const __m128i m = _mm_castps_si128(change);
  return _mm_or_si128(_mm_and_si128(m, blended), _mm_andnot_si128(m, px));
}

// Blends one tile row: the risen pixels among its first n, four at a time.
void BlendRow(uint8_t* row, const uint16_t* cov, uint16_t* drawn, const uint8_t* tpos,
              const uint8_t* vrow, uint32_t risen, int n, const StrokeStyle& style) {
  const bool additive = style.mode == BlendMode::Additive;
  const bool perPixel = !style.uniform || style.along;
  const Colours fixed = perPixel ? Colours{} : PixelColours(style, tpos, vrow);
  while (risen) {
    const int x = __builtin_ctz(risen) & ~3;
    const int group = static_cast<int>((risen >> x) & 15u);
    risen &= ~(15u << x);
    if (x + 4 > n) {  // the target's right edge inside the group
      for (int k = 0; x + k < n; ++k) {
        if (!(group & (1 << k))) continue;
        BlendPixel(row + (x + k) * 4, cov[x + k], drawn[x + k], tpos[x + k], vrow[x + k], style);
        drawn[x + k] = cov[x + k];
      }
      continue;
    }
    const Colours col = perPixel ? PixelColours(style, tpos + x, vrow + x) : fixed;
    const __m128i c4 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cov + x));
    const __m128i d4 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(drawn + x));
    __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
    px = additive ? AddFour(px, c4, d4, col, style.whiteCore) : OverFour(px, c4, d4, col, group);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x * 4), px);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(drawn + x), c4);
  }
}

#else

uint32_t RisenMask(const uint16_t* cov, const uint16_t* drawn) {
  uint32_t mask = 0;
  for (int k = 0; k < kTile; ++k) mask |= static_cast<uint32_t>(cov[k] > drawn[k]) << k;
  return mask;
}

void BlendRow(uint8_t* row, const uint16_t* cov, uint16_t* drawn, const uint8_t* tpos,
              const uint8_t* vrow, uint32_t risen, int n, const StrokeStyle& style) {
  for (int x = 0; x < n; ++x) {
    if (!(risen & (1u << x))) continue;
    BlendPixel(row + x * 4, cov[x], drawn[x], tpos[x], vrow[x], style);
    drawn[x] = cov[x];
  }
}

#endif

}  // namespace

static const StrokeCoverage::Along kNoAlong = {};

void StrokeRaster::Blend(Image& target, StrokeCoverage& coverage, const std::vector<int>& touched,
                         const StrokeStyle& style) {
  const int W = std::min(target.Width(), coverage.Width());
  const int H = std::min(target.Height(), coverage.Height());
  for (int index : touched) {
    StrokeCoverage::Tile* tile = coverage.Get(index);
    if (!tile) continue;
    // A tile no varying strip wrote to reads as t = v = 0.
    const StrokeCoverage::Along* along = coverage.GetAlong(index);
    if (!along) along = &kNoAlong;
    const int tx = (index % coverage.TilesX()) * kTile, ty = (index / coverage.TilesX()) * kTile;
    const int n = std::min(kTile, W - tx);
    uint32_t rows = tile->rows;
    tile->rows = 0;
    if (n <= 0) continue;  // beyond the target's right edge
    const uint32_t keep = n >= 32 ? 0xffffffffu : (1u << n) - 1u;
    while (rows) {
      const int yy = __builtin_ctz(rows);
      rows &= rows - 1;
      if (ty + yy >= H) break;
      const int at = yy * kTile;
      const uint32_t risen = RisenMask(tile->cov + at, tile->drawn + at) & keep;
      if (!risen) continue;
      uint8_t* row = target.Row(ty + yy) + static_cast<size_t>(tx) * 4;
      BlendRow(row, tile->cov + at, tile->drawn + at, along->t + at, along->v + at, risen, n,
               style);
    }
  }
}

}  // namespace engine
