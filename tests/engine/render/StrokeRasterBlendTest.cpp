// StrokeRaster::Blend: the coverage increase goes into the layer with exact integer arithmetic
// (checked pixel by pixel against the rules for every new and every old coverage value, at
// every position of a tile row, in every style), and only ever into the target's own pixels,
// even when the target is narrower than the coverage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/StrokeRaster.h"

namespace engine {
namespace {

constexpr int kT = StrokeCoverage::kTile;

// The blend rules for one pixel whose coverage rose from d to c: the strip's premultiplied
// colour (by t, then by texture row) times the coverage, rounded to the nearest byte, added as
// the increase over what was drawn, turning towards white above 39000 of 65535 by the strip's
// white core; alpha strips composite the increase over the pixel.
void Expected(uint8_t* p, uint32_t c, uint32_t d, uint32_t t, uint32_t v, const StrokeStyle& s) {
  const auto round65535 = [](uint32_t x) { return (x + 32767u) / 65535u; };
  uint32_t col[4];
  for (int ch = 0; ch < 4; ++ch) {
    col[ch] = s.uniform ? s.color0[ch] : (s.color0[ch] * (255 - t) + s.color1[ch] * t + 127) / 255;
    if (s.along) col[ch] = (col[ch] * s.along[v * 4 + ch] + 127) / 255;
  }
  if (s.mode == BlendMode::Additive) {
    const auto core = [](uint32_t x) {
      if (x <= 39000u) return 0u;
      const uint32_t e = std::min<uint32_t>(((x - 39000u) * 40464u) >> 14, 65535u);
      return (e * e) >> 16;
    };
    for (int ch = 0; ch < 4; ++ch) {
      uint32_t inc = round65535(col[ch] * c) - round65535(col[ch] * d);
      const uint32_t w = (col[3] > col[ch] ? col[3] - col[ch] : 0u) * s.whiteCore / 255u;
      inc += round65535(w * core(c)) - round65535(w * core(d));
      p[ch] = static_cast<uint8_t>(std::min<uint32_t>(255u, p[ch] + inc));
    }
    return;
  }
  if (col[3] == 0) return;
  const float a = col[3] / 255.0f;
  const float now = a * (c / 65535.0f), before = a * (d / 65535.0f);
  if (before >= 0.99999f) return;
  const float x = (now - before) / (1.0f - before);
  for (int ch = 0; ch < 4; ++ch)
    p[ch] = static_cast<uint8_t>(std::min(255.0f, col[ch] * (x / a) + p[ch] * (1.0f - x) + 0.5f));
}

TEST(StrokeRasterBlendTest, AddsExactlyTheCoverageIncreaseInEveryStyle) {
  std::vector<uint8_t> along(StrokeRaster::kAlongSize * 4);
  std::mt19937 rng(7);
  for (size_t i = 0; i < along.size(); i += 4) {
    along[i + 3] = static_cast<uint8_t>(rng() % 256);
    for (int ch = 0; ch < 3; ++ch)
      along[i + ch] = static_cast<uint8_t>(rng() % (along[i + 3] + 1u));
  }
  struct Case {
    const char* name;
    BlendMode mode;
    bool gradient;
    bool textured;
    uint8_t whiteCore;
  };
  const Case cases[] = {
      {"additive", BlendMode::Additive, false, false, 0},
      {"additive gradient", BlendMode::Additive, true, false, 0},
      {"additive textured", BlendMode::Additive, false, true, 0},
      {"additive white core", BlendMode::Additive, true, false, 200},
      {"alpha", BlendMode::Alpha, false, false, 0},
      {"alpha gradient textured", BlendMode::Alpha, true, true, 0},
  };
  // Every coverage rising from nothing, then every old coverage under full coverage, then random
  // pairs; 253 wide, so tile rows end in groups of four cut short.
  const int w = 253, h = 2 * 65536 / w + 2 * kT;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StrokeStyle style;
    const uint8_t c0[4] = {77, 128, 250, 250}, c1[4] = {200, 10, 60, 230};
    std::memcpy(style.color0, c0, 4);
    std::memcpy(style.color1, k.gradient ? c1 : c0, 4);
    style.uniform = !k.gradient;
    style.along = k.textured ? along.data() : nullptr;
    style.mode = k.mode;
    style.whiteCore = k.whiteCore;
    StrokeCoverage coverage;
    coverage.Reset(w, h);
    std::vector<int> touched;
    Image image(w, h), expected(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        StrokeCoverage::Tile* tile = coverage.Touch((y / kT) * coverage.TilesX() + x / kT, touched);
        StrokeCoverage::Along* at = coverage.TouchAlong((y / kT) * coverage.TilesX() + x / kT);
        const int i = (y % kT) * kT + x % kT;
        const int n = y * w + x;
        uint32_t c = n < 65536 ? n : n < 2 * 65536 ? 65535 : rng() % 65536;
        uint32_t d = n < 65536 ? 0 : n < 2 * 65536 ? n - 65536 : rng() % 65536;
        if (d > c) std::swap(c, d);
        tile->cov[i] = static_cast<uint16_t>(c);
        tile->drawn[i] = static_cast<uint16_t>(d);
        tile->rows |= 1u << (y % kT);
        at->t[i] = static_cast<uint8_t>(rng() % 256);
        at->v[i] = static_cast<uint8_t>(rng() % 256);
        uint8_t* p = image.Row(y) + x * 4;
        p[3] = static_cast<uint8_t>(rng() % 3 == 0 ? 255 : rng() % 256);
        for (int ch = 0; ch < 3; ++ch) p[ch] = static_cast<uint8_t>(rng() % (p[3] + 1u));
        std::memcpy(expected.Row(y) + x * 4, p, 4);
        if (c > d) Expected(expected.Row(y) + x * 4, c, d, at->t[i], at->v[i], style);
      }
    StrokeRaster::Blend(image, coverage, touched, style);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (std::memcmp(image.Row(y) + x * 4, expected.Row(y) + x * 4, 4) != 0 && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << ", " << y;
    EXPECT_EQ(wrong, 0);
    // Everything risen is now drawn: a second blend changes nothing.
    const Image once = image;
    StrokeRaster::Blend(image, coverage, touched, style);
    EXPECT_EQ(std::memcmp(image.Data(), once.Data(), image.ByteSize()), 0);
  }
}

// A layer narrower than the coverage (a strip gathered for a wider target) gets exactly the
// pixels it shares with the wider one, and nothing is written outside them.
TEST(StrokeRasterBlendTest, ANarrowerTargetGetsOnlyItsOwnPixels) {
  const std::vector<float> profile = StrokeRaster::BuildProfile(nullptr, 4.0f);
  const std::vector<StrokePoint> pts = {{2.0f, 6.0f, 4.0f, 0.0f, 0.0f},
                                        {94.0f, 6.0f, 4.0f, 1.0f, 0.0f}};
  for (BlendMode mode : {BlendMode::Additive, BlendMode::Alpha}) {
    for (int narrow : {16, 37}) {
      SCOPED_TRACE(testing::Message()
                   << (mode == BlendMode::Alpha ? "alpha " : "additive ") << narrow);
      StrokeStyle style;
      style.profile = profile.data();
      const uint8_t c[4] = {200, 100, 50, 255};
      std::memcpy(style.color0, c, 4);
      std::memcpy(style.color1, c, 4);
      style.mode = mode;
      Image images[2] = {Image(narrow, 64), Image(96, 64)};
      for (Image& image : images) {
        StrokeCoverage coverage;
        coverage.Reset(96, 64);
        std::vector<int> touched;
        StrokeRaster::Rasterise(coverage, pts.data(), 2, 0, style, 0, 64, touched);
        StrokeRaster::Blend(image, coverage, touched, style);
      }
      for (int y = 0; y < 64; ++y)
        EXPECT_EQ(std::memcmp(images[0].Row(y), images[1].Row(y), static_cast<size_t>(narrow) * 4),
                  0)
            << "row " << y;
    }
  }
}

}  // namespace
}  // namespace engine
