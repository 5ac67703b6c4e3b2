// StrokeRaster::SplitBands: rasterising a band from the strip's split must give the very bytes
// (coverage, position along the strip and texture row) and pixel counts of rasterising it from
// the whole strip, for long spirals, varying widths, strips drawn on from a later segment, and
// points that are far off, not finite or without width.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/StrokeRaster.h"

namespace engine {
namespace {

constexpr int kW = 300, kH = 360;

struct Case {
  std::string name;
  std::vector<StrokePoint> points;
  int firstSegment = 0;
  bool varies = false;  // colour and texture vary along it, so the along bytes are kept
};

std::vector<StrokePoint> Spiral(int n, float radius, float grow) {
  std::vector<StrokePoint> pts;
  for (int i = 0; i < n; ++i) {
    const float a = i * 0.05f, r = 10.0f + std::fmod(i * grow, 160.0f);
    pts.push_back({150.0f + std::cos(a) * r, 180.0f + std::sin(a) * r, radius,
                   static_cast<float>(i) / static_cast<float>(n - 1), i * 0.37f});
  }
  return pts;
}

std::vector<Case> Cases() {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Case> cases;
  cases.push_back({"spiral", Spiral(600, 8.0f, 0.4f), 0, false});
  cases.push_back({"spiral varying along", Spiral(400, 5.0f, 0.9f), 0, true});
  cases.push_back({"spiral drawn on", Spiral(500, 12.0f, 0.3f), 317, false});
  std::vector<StrokePoint> widths = Spiral(300, 1.0f, 1.1f);
  for (size_t i = 0; i < widths.size(); ++i)
    widths[i].radius = (i % 37 < 3) ? 0.0f : 0.2f + (i % 23);
  cases.push_back({"widths from none to 22", widths, 0, true});
  std::vector<StrokePoint> odd = Spiral(200, 6.0f, 0.8f);
  odd[20].y = nan;
  odd[50].x = inf;
  odd[51].y = -inf;
  odd[90].radius = nan;
  odd[120].y = 1e30f;
  odd[150] = odd[149];  // a doubled point
  odd[170].y = -500.0f;
  cases.push_back({"far, not finite and doubled points", odd, 0, false});
  cases.push_back({"a lone dot", {{100.0f, 100.0f, 9.0f, 0.0f, 0.0f}}, 0, false});
  return cases;
}

TEST(StrokeRasterSplitTest, BandsFromTheSplitMatchBandsFromTheWholeStrip) {
  const std::vector<float> profile = StrokeRaster::BuildProfile(nullptr, 8.0f);
  uint8_t along[StrokeRaster::kAlongSize * 4];
  for (int i = 0; i < StrokeRaster::kAlongSize * 4; ++i) along[i] = static_cast<uint8_t>(i * 7);
  for (const Case& c : Cases()) {
    // Bands of whole tiles, as the renderer makes them, and of a height that is no power of two.
    for (const int rowsPerBand : {StrokeCoverage::kTile, 2 * StrokeCoverage::kTile, 48}) {
      SCOPED_TRACE(c.name + ", rows per band " + std::to_string(rowsPerBand));
      StrokeStyle style;
      style.profile = profile.data();
      if (c.varies) {
        style.color1[0] = 200;
        style.uniform = false;
        style.along = along;
        style.tile = true;
      }
      const int n = static_cast<int>(c.points.size());
      const int bands = (kH + rowsPerBand - 1) / rowsPerBand;
      StrokeBands split;
      StrokeRaster::SplitBands(c.points.data(), n, c.firstSegment, style, rowsPerBand, bands,
                               split);
      StrokeCoverage whole, parts;
      whole.Reset(kW, kH);
      parts.Reset(kW, kH);
      uint64_t visitedWhole = 0, visitedParts = 0;
      for (int b = 0; b < bands; ++b) {
        const int y0 = b * rowsPerBand, y1 = std::min(kH, y0 + rowsPerBand);
        std::vector<int> touchedWhole, touchedParts;
        visitedWhole += StrokeRaster::Rasterise(whole, c.points.data(), n, c.firstSegment, style,
                                                y0, y1, touchedWhole);
        visitedParts += StrokeRaster::Rasterise(parts, c.points.data(), n, c.firstSegment, style,
                                                y0, y1, touchedParts, split, b);
        EXPECT_EQ(touchedWhole, touchedParts) << "band " << b;
      }
      EXPECT_EQ(visitedWhole, visitedParts);
      EXPECT_GT(visitedWhole, 0u);
      for (int i = 0; i < whole.TilesX() * whole.TilesY(); ++i) {
        const StrokeCoverage::Tile* a = whole.Get(i);
        const StrokeCoverage::Tile* b = parts.Get(i);
        ASSERT_EQ(a == nullptr, b == nullptr) << "tile " << i;
        if (!a) continue;
        EXPECT_EQ(0, std::memcmp(a->cov, b->cov, sizeof(a->cov))) << "tile " << i;
        EXPECT_EQ(a->rows, b->rows) << "tile " << i;
        const StrokeCoverage::Along* aa = whole.GetAlong(i);
        const StrokeCoverage::Along* ab = parts.GetAlong(i);
        ASSERT_EQ(aa == nullptr, ab == nullptr) << "tile " << i;
        if (aa) {
          EXPECT_EQ(0, std::memcmp(aa, ab, sizeof(*aa))) << "tile " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine
