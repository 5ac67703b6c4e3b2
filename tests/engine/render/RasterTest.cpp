// raster::DrawQuad and CompositeOver against the plain per-pixel loops they replaced (kept here
// as the references): byte for byte over axis-aligned, mirrored, rotated, thin and off-image
// quads, solid and textured (bilinear and point), every blend mode, clipped and not, and over
// layers of transparent, opaque and partly covered pixels; and a quad drawn in row bands gives
// the same bytes as drawn whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Draws the same random input with the slow Reference functions and with the raster ones, then
// compares the images through FirstDifference. ReferenceDrawQuad narrows its area with
// ReferenceClip, takes texels from ReferenceSample and hands most pixels to ReferenceBlend. The
// last two tests need no reference: they compare raster::DrawQuad with itself and with QuadBounds.
// Generators have fixed seeds, so a failure repeats. Since whole bytes are compared, even
// reordering float operations in a reference can change what the tests expect.
IntRect ReferenceClip(const Image& target, IntRect clip) {
  IntRect full{0, 0, target.Width(), target.Height()};
  // An empty clip stands for no clip at all, so the whole image is returned.
  if (clip.IsEmpty()) return full;
  const int x0 = std::max(0, clip.x), y0 = std::max(0, clip.y);
  const int x1 = std::min(full.width, clip.x + clip.width),
            y1 = std::min(full.height, clip.y + clip.height);
  // A clip wholly off the image gives a size of 0, never a negative one: x = -10 with width 5 ends
  // at -5, left of x0 = 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// src is premultiplied and on a 0 to 255 scale, not yet rounded. Every mode but Additive is
// blended as Alpha here, so ReferenceDrawQuad must deal with Opaque itself.
void ReferenceBlend(uint8_t* p, const float src[4], BlendMode mode) {
  if (mode == BlendMode::Additive) {
    for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(std::min(255.0f, p[c] + src[c] + 0.5f));
  } else {
    // With source 64, alpha 128 and 200 below, k is about 0.498 and the sum 64 + 99.6 + 0.5
    // truncates to 164. Adding 0.5 turns the truncating cast into rounding, and the cap at 255
    // keeps the cast in range.
    const float k = 1.0f - src[3] / 255.0f;
    for (int c = 0; c < 4; ++c)
      p[c] = static_cast<uint8_t>(std::min(255.0f, src[c] + p[c] * k + 0.5f));
  }
}

void ReferenceSample(const Image& img, float u, float v, bool bilinear, float out[4]) {
  const int w = img.Width(), h = img.Height();
  if (!bilinear) {
    // u = 1 gives index w, one past the last texel, so the clamp is needed.
    const int x = std::clamp(static_cast<int>(std::floor(u * w)), 0, w - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v * h)), 0, h - 1);
    const uint8_t* p = img.Row(y) + x * 4;
    for (int c = 0; c < 4; ++c) out[c] = p[c];
    return;
  }
  // Texel centres lie at half positions. With w = 4 and u = 0.5, fx is 1.5, an equal mix of texels
  // 1 and 2.
  const float fx = u * w - 0.5f, fy = v * h - 0.5f;
  // floor, not a plain cast, because fx can be negative: -0.5 gives x0 = -1, both neighbours clamp
  // to 0 and the border texel is used in full.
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

// The quad drawing every golden image was made with: one float formula per pixel.
void ReferenceDrawQuad(Image& target, Vector2 p0, Vector2 p1, Vector2 p3, const Texture2D* texture,
                       Rect uv, Color tint, BlendMode mode, IntRect clip) {
  const IntRect box = ReferenceClip(target, clip);
  if (box.IsEmpty()) return;
  // Each pixel centre is later written as p0 + s * e1 + t * e2; it lies inside the quad when s and
  // t are both within 0 to 1.
  const Vector2 e1 = p1 - p0, e2 = p3 - p0;
  const float det = e1.x * e2.y - e1.y * e2.x;
  // A quad without area has no s and t, and 1 / det below would blow up.
  if (std::fabs(det) < 1e-8f) return;
  // Area divided by one side gives the distance to the opposite side, so s * h1 and t * h2 are in
  // pixels. An upright quad 10 wide and 4 high has det 40, h1 = 40 / 4 = 10 and h2 = 40 / 10 = 4.
  const float h1 = std::fabs(det) / std::max(1e-6f, e2.Length());
  const float h2 = std::fabs(det) / std::max(1e-6f, e1.Length());
  const Vector2 p2 = p1 + e2;
  // Coverage reaches half a pixel past the edges, so the box is widened by one; pixels it holds
  // needlessly are dropped by the edge test.
  const float minX = std::min({p0.x, p1.x, p2.x, p3.x}) - 1.0f,
              maxX = std::max({p0.x, p1.x, p2.x, p3.x}) + 1.0f;
  const float minY = std::min({p0.y, p1.y, p2.y, p3.y}) - 1.0f,
              maxY = std::max({p0.y, p1.y, p2.y, p3.y}) + 1.0f;
  const int x0 = std::max(box.x, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(box.x + box.width, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(box.y, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(box.y + box.height, static_cast<int>(std::ceil(maxY)));
  const float inv = 1.0f / det;
  // The tint is clamped first and then premultiplied, to match the premultiplied texels it scales.
  const float ta = std::clamp(tint.a, 0.0f, 1.0f);
  const float tintP[4] = {std::clamp(tint.r, 0.0f, 1.0f) * ta, std::clamp(tint.g, 0.0f, 1.0f) * ta,
                          std::clamp(tint.b, 0.0f, 1.0f) * ta, ta};
  const Image* img =
      texture && texture->Premultiplied().Width() > 0 ? &texture->Premultiplied() : nullptr;
  const bool bilinear = !texture || texture->filterMode == FilterMode::Bilinear;
  int ix0 = 0, ix1 = 0, iy0 = 0, iy1 = 0;
  // In an upright quad of one colour the inner pixels all get the same source, so they are filled
  // here without the edge formula. The loop further down then draws only the rim.
  if (!img && e1.y == 0.0f && e2.x == 0.0f && mode != BlendMode::Opaque) {
    // Takes only pixels whose centre is at least one pixel inside, where coverage is certainly
    // full. For x from 10 to 20 this gives 11 up to but not including 19. min and max keep it
    // right for mirrored quads.
    ix0 = std::max(x0, static_cast<int>(std::ceil(std::min(p0.x, p1.x) + 0.5f)));
    ix1 = std::min(x1, static_cast<int>(std::floor(std::max(p0.x, p1.x) - 0.5f)));
    iy0 = std::max(y0, static_cast<int>(std::ceil(std::min(p0.y, p3.y) + 0.5f)));
    iy1 = std::min(y1, static_cast<int>(std::floor(std::max(p0.y, p3.y) - 0.5f)));
    if (ix1 > ix0 && iy1 > iy0) {
      float src[4];
      for (int c = 0; c < 4; ++c) src[c] = 255.0f * tintP[c];
      uint8_t solid[4];
      for (int c = 0; c < 4; ++c) solid[c] = static_cast<uint8_t>(std::min(255.0f, src[c] + 0.5f));
      // The rounded alpha decides: a tint alpha of 0.999 gives 254.7 + 0.5, which truncates to
      // 255, so the pixel is replaced outright.
      const bool opaque = mode == BlendMode::Alpha && solid[3] == 255;
      for (int y = iy0; y < iy1; ++y) {
        uint8_t* row = target.Row(y);
        for (int x = ix0; x < ix1; ++x) {
          if (opaque)
            std::memcpy(row + x * 4, solid, 4);
          else
            ReferenceBlend(row + x * 4, src, mode);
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
        // Jumps to the last filled pixel, and the loop's own step moves past it. Without the jump
        // these pixels would be blended twice.
        x = ix1 - 1;
        continue;
      }
      const float dx = x + 0.5f - p0.x, dy = y + 0.5f - p0.y;
      // Solves for s and t by Cramer's rule at the pixel's centre, hence the 0.5. The sign of det
      // is carried by inv, so mirrored quads still get 0 to 1 inside.
      const float s = (dx * e2.y - dy * e2.x) * inv;
      const float t = (e1.x * dy - e1.y * dx) * inv;
      // Distance in pixels to the nearest edge, negative outside, plus a half: a centre on the
      // edge gets coverage 0.5, one half a pixel outside gets 0, one half a pixel inside gets 1.
      const float edge = std::min({s * h1, (1.0f - s) * h1, t * h2, (1.0f - t) * h2}) + 0.5f;
      if (edge <= 0.0f) continue;
      const float cover = std::min(1.0f, edge);
      float texel[4] = {255.0f, 255.0f, 255.0f, 255.0f};
      // Rim pixels can have s or t slightly outside 0 to 1; clamping keeps them from reading
      // beyond the uv rectangle.
      if (img)
        ReferenceSample(*img, uv.x + std::clamp(s, 0.0f, 1.0f) * uv.width,
                        uv.y + std::clamp(t, 0.0f, 1.0f) * uv.height, bilinear, texel);
      float src[4];
      for (int c = 0; c < 4; ++c) src[c] = texel[c] * tintP[c] * cover;
      uint8_t* p = row + x * 4;
      // Opaque ignores the source alpha and mixes by coverage alone, so a fully covered pixel is
      // replaced even by a transparent texel.
      if (mode == BlendMode::Opaque) {
        for (int c = 0; c < 4; ++c)
          p[c] = static_cast<uint8_t>(std::min(255.0f, src[c] + p[c] * (1.0f - cover) + 0.5f));
      } else {
        ReferenceBlend(p, src, mode);
      }
    }
  }
}

// The layer compositing every golden image was made with.
void ReferenceCompositeOver(Image& dst, const Image& src, const IntRect& rect) {
  // The box is clipped to dst only and src is read at the same coordinates, so src must be at
  // least as large as the area drawn.
  const IntRect box = ReferenceClip(dst, rect);
  for (int y = box.y; y < box.y + box.height; ++y)
    for (int x = box.x; x < box.x + box.width; ++x) {
      uint8_t* d = dst.Row(y) + x * 4;
      const uint8_t* s = src.Row(y) + x * 4;
      const uint32_t sa = s[3];
      if (sa == 255) {
        std::memcpy(d, s, 4);
      } else if (sa != 0 || (s[0] | s[1] | s[2]) != 0) {
        // Alpha 0 with some colour also comes here: k is 255, the pixel below stays whole and the
        // colour is added on top.
        const uint32_t k = 255 - sa;
        for (int c = 0; c < 4; ++c) {
          const uint32_t v = d[c] * k + 127;
          // Divides by 255 with rounding, in integers only. For d = 200 and k = 127, v is 25527
          // and (25527 + 1 + 99) >> 8 is 100, where the exact quotient is 99.6. The cap matters
          // for sources whose colour exceeds their alpha.
          d[c] = static_cast<uint8_t>(std::min<uint32_t>(255, s[c] + ((v + 1 + (v >> 8)) >> 8)));
        }
      }
    }
}

constexpr int kW = 97, kH = 83;

// A texture with transparent holes, soft edges and opaque texels, as icons and glyphs have.
Texture2D MakeTexture(std::mt19937& rng, int w, int h, FilterMode filter) {
  Texture2D t(w, h);
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
  for (Color32& c : px) {
    const int k = kind(rng);
    const uint8_t a = k == 0 ? 0 : k == 1 ? 255 : static_cast<uint8_t>(byte(rng));
    c = {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
         static_cast<uint8_t>(byte(rng)), a};
  }
  t.SetPixels32(px);
  t.filterMode = filter;
  // Drawing reads Premultiplied(), so Apply has to follow the new pixels.
  t.Apply();
  return t;
}

Image RandomImage(std::mt19937& rng) {
  Image img(kW, kH);
  std::uniform_int_distribution<int> byte(0, 255);
  for (size_t i = 0; i < img.ByteSize(); ++i) img.Data()[i] = static_cast<uint8_t>(byte(rng));
  return img;
}

// p1 and p3 are the corners next to p0; the fourth is p1 + p3 - p0, which makes every Quad a
// parallelogram.
struct Quad {
  Vector2 p0, p1, p3;
  Rect uv{0, 0, 1, 1};
  Color tint{1, 1, 1, 1};
};

// Quads of one family, with random placement.
Quad MakeQuad(std::mt19937& rng, const std::string& family, float largest = 70.0f) {
  // Positions run past the picture on both sides, so some quads are cut by its border. One
  // generator feeds everything, so an added or removed draw changes all later quads.
  std::uniform_real_distribution<float> pos(-20.0f, kW + 10.0f), size(0.3f, largest),
      unit(0.0f, 1.0f);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
  Quad q;
  const Vector2 o{pos(rng), pos(rng) * kH / kW};
  if (family == "large") {  // over the whole picture, upright or turned
    const float a = unit(rng) < 0.5f ? 0.0f : angle(rng), w = 150.0f + size(rng),
                h = 150.0f + size(rng);
    const Vector2 c{kW * 0.5f + unit(rng) * 10.0f, kH * 0.5f + unit(rng) * 10.0f};
    const Vector2 ex{std::cos(a) * w, std::sin(a) * w}, ey{-std::sin(a) * h, std::cos(a) * h};
    q.p0 = {c.x - (ex.x + ey.x) * 0.5f, c.y - (ex.y + ey.y) * 0.5f};
    q.p1 = a == 0.0f ? Vector2{q.p0.x + w, q.p0.y} : Vector2{q.p0.x + ex.x, q.p0.y + ex.y};
    q.p3 = a == 0.0f ? Vector2{q.p0.x, q.p0.y + h} : Vector2{q.p0.x + ey.x, q.p0.y + ey.y};
  } else if (family == "axis" || family == "mirrored" || family == "thin" || family == "integer") {
    float w = size(rng), h = size(rng);
    Vector2 p = o;
    // At 0.01 to 1.51 pixels wide there is never an inner pixel, so the reference draws these by
    // the edge formula alone.
    if (family == "thin") w = unit(rng) * 1.5f + 0.01f;
    if (family == "integer") {  // text: whole-pixel corners and sizes
      p = {std::round(p.x), std::round(p.y)};
      // The added 1 keeps a size that rounds to 0 from giving a quad without area.
      w = std::round(w) + 1.0f;
      h = std::round(h) + 1.0f;
    }
    if (family == "mirrored") {
      if (unit(rng) < 0.5f)
        w = -w;
      else
        h = -h;
    }
    q.p0 = p;
    q.p1 = {p.x + w, p.y};
    q.p3 = {p.x, p.y + h};
  } else {  // rotated (and sometimes sheared) parallelograms
    const float a = angle(rng), w = size(rng), h = size(rng);
    const float shear = family == "sheared" ? unit(rng) - 0.5f : 0.0f;
    q.p0 = o;
    q.p1 = {o.x + std::cos(a) * w, o.y + std::sin(a) * w};
    // Without shear the sides are at right angles; with it the angle is off by up to half a
    // radian.
    q.p3 = {o.x - std::sin(a + shear) * h, o.y + std::cos(a + shear) * h};
  }
  if (unit(rng) < 0.5f) {
    const float u0 = unit(rng) * 0.5f, v0 = unit(rng) * 0.5f;
    // Start plus size can reach 1.1, so some quads sample past the texture's end and rely on the
    // clamping there.
    q.uv = {u0, v0, unit(rng) * 0.5f + 0.1f, unit(rng) * 0.5f + 0.1f};
  }
  if (unit(rng) < 0.7f)
    q.tint = {unit(rng) * 1.2f, unit(rng), unit(rng), unit(rng) < 0.3f ? 1.0f : unit(rng) * 1.1f};
  return q;
}

// Returns a byte index, not a pixel index, or -1 for equal images; b must be at least as large as
// a.
int FirstDifference(const Image& a, const Image& b) {
  for (size_t i = 0; i < a.ByteSize(); ++i)
    if (a.Data()[i] != b.Data()[i]) return static_cast<int>(i);
  return -1;
}

TEST(RasterTest, DrawQuadGivesTheReferenceBytes) {
  std::mt19937 rng(20240611);
  const Texture2D bilinear = MakeTexture(rng, 13, 7, FilterMode::Bilinear);
  const Texture2D point = MakeTexture(rng, 9, 16, FilterMode::Point);
  const Texture2D* textures[] = {nullptr, &bilinear, &point};
  const char* families[] = {"axis", "mirrored", "thin", "integer", "rotated", "sheared", "large"};
  const BlendMode modes[] = {BlendMode::Alpha, BlendMode::Additive, BlendMode::Opaque};
  std::uniform_int_distribution<int> coord(-10, kW), extent(0, 60), coin(0, 2);
  // Rounding shows where a value lands next to a half: many small quads per picture for the
  // rims, where coverage is partial, and quads over the whole picture for the texels.
  for (const char* family : families)
    for (const Texture2D* tex : textures)
      for (BlendMode mode : modes)
        for (int round = 0; round < 8; ++round) {
          Image expected = RandomImage(rng);
          Image actual = expected;
          const int count = std::string(family) == "large" ? 4 : 24;
          // The quads pile up on one picture, and the assert stops at the first that differs,
          // before later ones can hide its cause.
          for (int k = 0; k < count; ++k) {
            const Quad q = MakeQuad(rng, family, k % 4 == 0 ? 70.0f : 12.0f);
            IntRect clip;
            if (coin(rng) == 0) clip = {coord(rng), coord(rng), extent(rng), extent(rng)};
            ReferenceDrawQuad(expected, q.p0, q.p1, q.p3, tex, q.uv, q.tint, mode, clip);
            raster::DrawQuad(actual, q.p0, q.p1, q.p3, tex, q.uv, q.tint, mode, clip);
            // Byte 1000 is pixel 250, channel 0; at 97 pixels a row that is x = 56, y = 2.
            const int at = FirstDifference(expected, actual);
            ASSERT_EQ(at, -1) << family << (tex ? tex == &point ? " point" : " bilinear" : " solid")
                              << " mode " << static_cast<int>(mode) << " round " << round
                              << " quad " << k << ": pixel (" << at / 4 % kW << ", " << at / 4 / kW
                              << ") channel " << at % 4 << " p0 (" << q.p0.x << ", " << q.p0.y
                              << ") p1 (" << q.p1.x << ", " << q.p1.y << ") p3 (" << q.p3.x << ", "
                              << q.p3.y << ")";
          }
        }
}

TEST(RasterTest, CompositeOverGivesTheReferenceBytes) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> byte(0, 255), kind(0, 4), coord(-5, kW), extent(0, kW + 10);
  for (int round = 0; round < 40; ++round) {
    // Sources with runs of transparent pixels, opaque ones, glow (colour without alpha) and
    // anything between; premultiplied or not, the bytes must match.
    Image src(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        uint8_t* p = src.Row(y) + x * 4;
        // Blocks of 9 by 5 pixels are forced transparent to form the runs, and round shifts them;
        // elsewhere the kind is random for each pixel.
        const int k = (x / 9 + y / 5 + round) % 5 == 0 ? 0 : kind(rng);
        for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(byte(rng));
        if (k == 0) std::memset(p, 0, 4);
        if (k == 1) p[3] = 255;
        if (k == 2) p[3] = 0;
      }
    Image expected = RandomImage(rng);
    Image actual = expected;
    const IntRect rect = round % 4 == 0 ? IntRect{0, 0, kW, kH}
                                        : IntRect{coord(rng), coord(rng), extent(rng), extent(rng)};
    ReferenceCompositeOver(expected, src, rect);
    raster::CompositeOver(actual, src, rect);
    ASSERT_EQ(FirstDifference(expected, actual), -1) << "round " << round;
  }
}

TEST(RasterTest, QuadDrawnInRowBandsEqualsQuadDrawnWhole) {
  std::mt19937 rng(7);
  const Texture2D tex = MakeTexture(rng, 11, 11, FilterMode::Bilinear);
  for (const char* family : {"axis", "rotated"})
    for (const Texture2D* t : {static_cast<const Texture2D*>(nullptr), &tex})
      for (int round = 0; round < 10; ++round) {
        const Quad q = MakeQuad(rng, family);
        Image whole = RandomImage(rng);
        Image banded = whole;
        raster::DrawQuad(whole, q.p0, q.p1, q.p3, t, q.uv, q.tint, BlendMode::Alpha);
        // The bands do not overlap, so each pixel is blended once. The last starts at row 80 and
        // reaches past the picture's 83 rows, which the clip has to cut.
        for (int y = 0; y < kH; y += 5)
          raster::DrawQuad(banded, q.p0, q.p1, q.p3, t, q.uv, q.tint, BlendMode::Alpha,
                           {0, y, kW, 5});
        EXPECT_EQ(FirstDifference(whole, banded), -1) << family << " round " << round;
      }
}

TEST(RasterTest, QuadBoundsHoldEveryPixelDrawn) {
  std::mt19937 rng(11);
  for (const char* family : {"axis", "thin", "rotated", "sheared"})
    for (int round = 0; round < 20; ++round) {
      const Quad q = MakeQuad(rng, family);
      Image img(kW, kH);
      // Opaque white leaves the coverage in the alpha channel, so a non-zero alpha shows that the
      // pixel was drawn. This relies on a new Image starting with alpha 0.
      raster::DrawQuad(img, q.p0, q.p1, q.p3, nullptr, q.uv, {1, 1, 1, 1}, BlendMode::Alpha);
      const IntRect b = raster::QuadBounds(q.p0, q.p1, q.p3);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool inside = x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
          // Only pixels outside the bounds are checked, so bounds larger than necessary also pass.
          if (!inside) {
            ASSERT_EQ(img.Row(y)[x * 4 + 3], 0)
                << family << " round " << round << " at " << x << ", " << y;
          }
        }
    }
}

}  // namespace
}  // namespace engine
