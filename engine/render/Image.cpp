// Image: the premultiplied RGBA8 buffer behind every layer. Plain storage and clears; drawing
// into it is the rasteriser's business (Raster.h), not this file's.
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Sizes one flat byte vector and fills rectangles of it. Both clears end in ClearRect, which clips
// to the buffer first, so a rectangle may hang over an edge or miss the image altogether.
Image::Image(int width, int height) { Resize(width, height); }

void Image::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Assigning, unlike a plain resize, overwrites old pixels even when the size stays the same.
  // Pointers taken earlier from Row or Data may dangle afterwards.
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

void Image::Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  ClearRect({0, 0, width_, height_}, r, g, b, a);
}

void Image::ClearRect(const IntRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const int x0 = std::max(0, rect.x);
  const int y0 = std::max(0, rect.y);
  const int x1 = std::min(width_, rect.x + rect.width);
  const int y1 = std::min(height_, rect.y + rect.height);
  if (x0 >= x1 || y0 >= y1) return;
  const bool zero = (r | g | b | a) == 0;
  // Red takes the low byte, so on a little-endian machine memcpy lays down r, g, b, a.
  const uint32_t value = static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
                         (static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(a) << 24);
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = Row(y) + static_cast<size_t>(x0) * 4;
    const size_t count = static_cast<size_t>(x1 - x0);
    if (zero) {
      std::memset(row, 0, count * 4);
    } else {
      for (size_t i = 0; i < count; ++i) std::memcpy(row + i * 4, &value, 4);
    }
  }
}

}  // namespace engine
