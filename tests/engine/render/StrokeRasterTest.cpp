// StrokeRaster: the joint-clipped bands must give the same coverage as the maximum over
// round-capped segments (checked against a brute-force reference over sharp and gentle turns,
// at widths from 1 to 200 pixels), and drawing a strip in pieces must give the same coverage.
#include "engine/render/StrokeRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr int kW = 480, kH = 480;

// The glow-like profile: falls with the distance, as every width-symmetric glow does.
std::vector<float> Falling(float radius) { return StrokeRaster::BuildProfile(nullptr, radius); }

float Reference(const std::vector<StrokePoint>& pts, const std::vector<float>& profile, const StrokeStyle& style,
                float px, float py) {
  float best = 0.0f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const StrokePoint& a = pts[i];
    const StrokePoint& b = pts[i + 1];
    const float bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    float h = len2 > 0.0f ? ((px - a.x) * bx + (py - a.y) * by) / len2 : 0.0f;
    h = std::clamp(h, 0.0f, 1.0f);
    const float dx = px - a.x - h * bx, dy = py - a.y - h * by;
    const float r = std::max(a.radius, style.minRadius) + style.outerPad;
    const float q = (dx * dx + dy * dy) / (r * r);
    if (q >= 1.0f) continue;
    const float f = q * StrokeRaster::kProfileSize;
    const int k = static_cast<int>(f);
    best = std::max(best, profile[k] + (profile[k + 1] - profile[k]) * (f - k));
  }
  return best;
}

// A zigzag with sharp and gentle turns, a doubled point and a turn back on itself.
std::vector<StrokePoint> Path(float radius) {
  const float xy[][2] = {{60, 60}, {200, 90}, {215, 100}, {230, 120}, {230, 120}, {180, 300},
                         {420, 260}, {300, 250}, {330, 420}, {331, 421}, {120, 400}};
  std::vector<StrokePoint> pts;
  for (const auto& p : xy) pts.push_back({p[0], p[1], radius, 0.0f, 0.0f});
  return pts;
}

uint16_t CoverageAt(StrokeCoverage& c, int x, int y) {
  constexpr int T = StrokeCoverage::kTile;
  StrokeCoverage::Tile* t = c.Get((y / T) * c.TilesX() + x / T);
  return t ? t->cov[(y % T) * T + x % T] : 0;
}

TEST(StrokeRasterTest, ClippedBandsMatchRoundCappedSegmentsAtEveryWidth) {
  for (float width : {1.0f, 3.0f, 20.0f, 61.0f, 200.0f}) {
    const float radius = width * 0.5f;
    const std::vector<float> profile = Falling(radius);
    StrokeStyle style;
    style.profile = profile.data();
    style.monotone = StrokeRaster::IsFalling(profile);
    ASSERT_TRUE(style.monotone);
    const std::vector<StrokePoint> pts = Path(radius);
    StrokeCoverage cov;
    cov.Reset(kW, kH);
    std::vector<int> touched;
    // Two bands of rows, as the threads split them.
    StrokeRaster::Rasterise(cov, pts.data(), static_cast<int>(pts.size()), 0, style, 0, 224, touched);
    StrokeRaster::Rasterise(cov, pts.data(), static_cast<int>(pts.size()), 0, style, 224, kH, touched);
    int worst = 0;
    for (int y = 0; y < kH; y += 1)
      for (int x = 0; x < kW; x += 1) {
        const float ref = Reference(pts, profile, style, x + 0.5f, y + 0.5f);
        worst = std::max(worst, std::abs(static_cast<int>(std::lround(ref * 65535.0f)) - CoverageAt(cov, x, y)));
      }
    EXPECT_LE(worst, 40) << "width " << width;  // of 65535: rounding only, no gaps, no beads
  }
}

TEST(StrokeRasterTest, DrawingInPiecesGivesTheSameCoverage) {
  for (float width : {2.0f, 40.0f}) {
    const std::vector<float> profile = Falling(width * 0.5f);
    StrokeStyle style;
    style.profile = profile.data();
    const std::vector<StrokePoint> pts = Path(width * 0.5f);
    StrokeCoverage whole, pieces;
    whole.Reset(kW, kH);
    pieces.Reset(kW, kH);
    std::vector<int> touched;
    StrokeRaster::Rasterise(whole, pts.data(), static_cast<int>(pts.size()), 0, style, 0, kH, touched);
    touched.clear();
    for (int n = 2; n <= static_cast<int>(pts.size()); ++n)
      StrokeRaster::Rasterise(pieces, pts.data(), n, std::max(0, n - 2), style, 0, kH, touched);
    int worst = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) worst = std::max(worst, std::abs(CoverageAt(whole, x, y) - CoverageAt(pieces, x, y)));
    EXPECT_LE(worst, 2) << "width " << width;
  }
}

// A point far off the target (a stray input, an infinity) gives bounds that still cover the
// near point and whose right and top edges fit in an int, so intersecting them is safe.
TEST(StrokeRasterTest, BoundsOfAFarPointDoNotOverflow) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const float far : {3e9f, -3e9f, 1e30f, -1e30f, inf, -inf}) {
    SCOPED_TRACE(far);
    const std::vector<StrokePoint> pts = {{100.0f, 300.0f, 5.0f}, {far, 300.0f, 5.0f}};
    const IntRect r = StrokeRaster::Bounds(pts.data(), 2, 0, StrokeStyle{});
    EXPECT_GT(r.width, 0);
    EXPECT_GT(r.height, 0);
    EXPECT_LE(int64_t{r.x} + r.width, int64_t{std::numeric_limits<int>::max()});
    EXPECT_LE(r.x, 93);
    EXPECT_GE(int64_t{r.x} + r.width, 107);
  }
  const std::vector<StrokePoint> pts = {{100.0f, 300.0f, 5.0f}, {nan, nan, 5.0f}};
  const IntRect r = StrokeRaster::Bounds(pts.data(), 2, 0, StrokeStyle{});
  EXPECT_LE(int64_t{r.x} + r.width, int64_t{std::numeric_limits<int>::max()});
  EXPECT_LE(int64_t{r.y} + r.height, int64_t{std::numeric_limits<int>::max()});
}

}  // namespace
}  // namespace engine
