// StrokeRaster: the line-strip rasteriser. A strip's coverage is the maximum over its segments of
// a round-capped band's coverage (the glow profile across the width), drawn as bands without
// caps plus only the round parts no band covers (outer wedges of turns, the two ends), row spans
// computed from the shapes so only covered pixels are visited. Gathered in a sparse per-strip
// coverage buffer and blended once, so overlaps at joints never add twice.
// Blending adds only the increase of coverage since the last blend, which makes drawing a strip
// in pieces over many frames give the same bytes as drawing it at once. No threads here: the
// caller splits rows into bands (tile rows never straddle bands).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Raster.h"
#include "engine/render/TilePool.h"

namespace engine {

class Texture2D;

struct StrokePoint {
  float x = 0.0f;       // pixels from the lower-left
  float y = 0.0f;
  float radius = 0.0f;  // half the width, pixels
  float t = 0.0f;       // 0..1 along the strip, for the colour gradient
  float v = 0.0f;       // texture coordinate along the strip (repeats every 1 when tiled)
};

// Sparse coverage of one strip: 32x32 tiles made on first touch. Which segment covers a pixel
// (its place along the strip and texture row) matters only to strips whose colour or texture
// varies along them, so that lives in a second block per tile, made only for those. What was
// blended already is the coverage a tile had when it was listed as touched: a drawn block holds
// that copy only while the tile is listed (the rasterising and blending of one job), so a kept
// coverage costs one block per tile, and a thread reuses the same few drawn blocks job after
// job. Tiles, along and drawn blocks come from shared pools (TilePool): a thread that touched
// tiles hands its unused cached blocks back with FlushThreadCaches, and TrimPools gives freed
// memory back.
class StrokeCoverage {
 public:
  static constexpr int kTile = 32;
  struct alignas(64) Tile {
    uint16_t cov[kTile * kTile];  // coverage gathered so far, 0..65535
    uint16_t* drawn;  // while listed: kTile * kTile coverages already blended into the layer
    uint32_t rows;    // bit y: row y has coverage not yet blended
    bool touched;     // listed in the touched list of its band
  };
  struct Along {
    uint8_t t[kTile * kTile];  // position along the strip of the covering segment
    uint8_t v[kTile * kTile];  // texture row (of kAlongSize) of the covering segment
  };
  StrokeCoverage() = default;
  StrokeCoverage(const StrokeCoverage&) = delete;
  StrokeCoverage& operator=(const StrokeCoverage&) = delete;
  StrokeCoverage(StrokeCoverage&& other) noexcept;
  StrokeCoverage& operator=(StrokeCoverage&& other) noexcept;
  ~StrokeCoverage();
  void Reset(int width, int height);  // sized for a layer; drops all tiles
  // Both unlist the tiles, after their blend: coverage not blended by then counts as drawn.
  void ClearTouched(std::vector<int>& touched);    // zeroes the listed tiles and along blocks
  void ReleaseTouched(std::vector<int>& touched);  // keeps their coverage
  int TilesX() const { return tilesX_; }
  int TilesY() const { return tilesY_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Tile* Get(int index) { return tiles_[static_cast<size_t>(index)]; }
  // Makes the tile and lists it; a tile newly listed copies its coverage as drawn.
  Tile* Touch(int index, std::vector<int>& touched);
  // The tile's along block: null until made; TouchAlong makes it (zeroed) on first use.
  Along* GetAlong(int index) { return alongs_[static_cast<size_t>(index)]; }
  Along* TouchAlong(int index);
  size_t MemoryBytes() const;
  // The pools every coverage takes its blocks from.
  static TilePool& TilePoolShared();
  static TilePool& AlongPoolShared();
  static TilePool& DrawnPoolShared();
  // Gives the calling thread's cached blocks back to the pools; for threads that touched tiles
  // and are done for now, so no slab stays in use for blocks no one uses.
  static void FlushThreadCaches();
  // Gives back to the system the pages of pool slabs left wholly free since the call before
  // (TilePool::Trim); once a frame.
  static void TrimPools();

 private:
  void Drop();                             // gives every block back
  void Unlist(std::vector<int>& touched);  // gives the listed tiles' drawn blocks back

  int width_ = 0;
  int height_ = 0;
  int tilesX_ = 0;
  int tilesY_ = 0;
  size_t allocated_ = 0;
  size_t alongAllocated_ = 0;
  std::vector<Tile*> tiles_;    // by tile index, null until touched
  std::vector<Along*> alongs_;  // by tile index
};

struct StrokeStyle {
  const float* profile = nullptr;  // kProfileSize + 1 coverages over (distance / outer radius)^2 in 0..1
  float outerPad = 0.5f;           // pixels the profile reaches beyond the radius
  float minRadius = 0.75f;         // thinner strips widen to this and dim to match
  uint8_t color0[4] = {};          // premultiplied colour at t = 0 (r, g, b, a)
  uint8_t color1[4] = {};          // and at t = 1
  bool uniform = true;             // color0 == color1
  bool monotone = true;            // the profile never rises with the distance (see Rasterise)
  const uint8_t* along = nullptr;  // kAlongSize premultiplied RGBA factors by texture row; null: none
  bool tile = false;               // v repeats (Tile); otherwise it is clamped to 0..1 (Stretch)
  BlendMode mode = BlendMode::Additive;
  // Additive only: how far the densest part of the band turns towards white (0 none, 255 full
  // white where the coverage is full), which reads as a glowing core in any colour.
  uint8_t whiteCore = 0;
};

// What SplitBands finds: per band b, the segments segs[segStart[b]..segStart[b + 1]) (by the
// index of their first point) and the vertices verts[vertStart[b]..vertStart[b + 1]).
struct StrokeBands {
  int rowsPerBand = 0;
  int bands = 0;
  float far = 0.0f;  // the widest reach of any point, as Rasterise's first look takes it
  std::vector<int> segStart, vertStart;
  std::vector<int> segs, verts;
};

class StrokeRaster {
 public:
  static constexpr int kProfileSize = 1024;
  static constexpr int kAlongSize = 256;
  // The coverage profile of a band of the given half width in pixels for a texture's alpha
  // across u (its largest over v; null texture: a solid band), smoothed over one pixel. Cached
  // by the caller.
  static std::vector<float> BuildProfile(const Texture2D* texture, float radius);
  // How the texture varies along the strip: for each of kAlongSize rows v, its colour averaged
  // across u and its alpha relative to the profile's, premultiplied RGBA bytes. The strip's
  // colour is multiplied by the entry of the segment that covers a pixel most. varies: false
  // when every row is the same (the caller may then fold entry 0 into the strip's colour).
  static std::vector<uint8_t> BuildAlong(const Texture2D* texture, bool& varies);
  // True when the profile never rises with the distance, so joints need only their outer wedge.
  static bool IsFalling(const std::vector<float>& profile);
  // Rasterises segments [firstSegment, count - 1) into coverage, rows y0..y1-1 only; tiles
  // touched are appended to touched. A lone point (count 1) is a round dot: the whole disc of
  // its width with the profile and texture row of the strip's start. Returns the number of
  // pixels evaluated.
  static uint64_t Rasterise(StrokeCoverage& coverage, const StrokePoint* points, int count,
                            int firstSegment, const StrokeStyle& style, int y0, int y1,
                            std::vector<int>& touched);
  // The segments and vertices of segments [firstSegment, count - 1) that may reach each band
  // b of rows [b rowsPerBand, (b + 1) rowsPerBand), b < bands, in the strip's order: found once
  // for all bands, where each band's own look would go over the whole strip.
  static void SplitBands(const StrokePoint* points, int count, int firstSegment,
                         const StrokeStyle& style, int rowsPerBand, int bands, StrokeBands& out);
  // Rasterise for the rows y0..y1-1 of one band of split (made by SplitBands for the same
  // points and style), with the same result.
  static uint64_t Rasterise(StrokeCoverage& coverage, const StrokePoint* points, int count,
                            int firstSegment, const StrokeStyle& style, int y0, int y1,
                            std::vector<int>& touched, const StrokeBands& split, int band);
  // Blends the coverage increase of the touched tiles into target and marks it drawn.
  static void Blend(Image& target, StrokeCoverage& coverage, const std::vector<int>& touched,
                    const StrokeStyle& style);
  // The pixel bounds of segments [firstSegment, count - 1), or of a lone point's dot.
  static IntRect Bounds(const StrokePoint* points, int count, int firstSegment,
                        const StrokeStyle& style);
};

}  // namespace engine
