// Image: a premultiplied RGBA8 pixel buffer, rows bottom-up (row 0 is the lowest, as screen
// points are), the unit of every layer, render texture and of the screen itself. Bytes of a
// pixel in memory order: r, g, b, a. Not a texture asset: see Texture2D for that.
#pragma once

#include <cstddef>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct IntRect {
  int x = 0;  // lower-left, pixels
  int y = 0;
  int width = 0;
  int height = 0;
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const IntRect&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height);
  void Resize(int width, int height);  // contents become transparent
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
  const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
  uint8_t* Data() { return pixels_.data(); }
  const uint8_t* Data() const { return pixels_.data(); }
  size_t ByteSize() const { return pixels_.size(); }
  void Clear(uint8_t r = 0, uint8_t g = 0, uint8_t b = 0, uint8_t a = 0);
  void ClearRect(const IntRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
