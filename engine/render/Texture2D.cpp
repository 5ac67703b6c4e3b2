// Texture2D: straight-alpha CPU pixels and their premultiplied copy for drawing. Reading back a
// render texture un-premultiplies; nothing here draws.
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Keeps two copies of a picture: pixels_, which the pixel getters, setters and EncodeToPNG use,
// and premultiplied_, which Apply rewrites from it. Edits through SetPixel, SetPixels32 or
// ReadPixels therefore need an Apply before Premultiplied shows them. Both LoadImage overloads
// decode and hand over to LoadPicture, which applies by itself. Negative sizes become zero, giving
// an empty texture that reads as clear.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_), premultiplied_(width_, height_) {}

Color Texture2D::GetPixel(int x, int y) const {
  // With no pixels the upper clamp bound could be -1, below the lower one, which std::clamp does
  // not allow.
  if (pixels_.empty()) return Color::Clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x].ToColor();
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (pixels_.empty()) return Color::Clear();
  // Texel centres sit at (i + 0.5) / width; edges clamp.
  const float fx = u * width_ - 0.5f;
  const float fy = v * height_ - 0.5f;
  // Floor rather than a plain cast, which rounds towards zero: u = 0 gives fx = -0.5, so x0 = -1
  // and tx = 0.5, and GetPixel clamps column -1 to 0.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0;
  const float ty = fy - y0;
  const Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
  const Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
  auto lerp = [](const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t};
  };
  return lerp(lerp(c00, c10, tx), lerp(c01, c11, tx), ty);
}

void Texture2D::SetPixel(int x, int y, Color c) {
  // Writes outside the picture are dropped, whereas GetPixel clamps them to the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = Color32::FromColor(c);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != pixels_.size()) return;
  pixels_ = pixels;
}

void Texture2D::ReadPixels(const IntRect& source, int destX, int destY) {
  const RenderTexture* rt = RenderTexture::active.Get();
  if (!rt) return;
  const Image& img = rt->GetImage();
  for (int y = 0; y < source.height; ++y) {
    const int sy = source.y + y, dy = destY + y;
    if (sy < 0 || sy >= img.Height() || dy < 0 || dy >= height_) continue;
    const uint8_t* row = img.Row(sy);
    for (int x = 0; x < source.width; ++x) {
      const int sx = source.x + x, dx = destX + x;
      if (sx < 0 || sx >= img.Width() || dx < 0 || dx >= width_) continue;
      const uint8_t* p = row + static_cast<size_t>(sx) * 4;
      Color32 out{0, 0, 0, p[3]};
      // Zero alpha cannot be divided by; such a pixel stays transparent black.
      if (p[3] > 0) {
        auto un = [&](uint8_t c) {
          // Adding half the alpha rounds to nearest: c = 64 at alpha 128 gives 16384 / 128 = 128.
          // The cap handles a channel larger than its alpha.
          return static_cast<uint8_t>(std::min(255, (c * 255 + p[3] / 2) / p[3]));
        };
        out.r = un(p[0]);
        out.g = un(p[1]);
        out.b = un(p[2]);
      }
      pixels_[static_cast<size_t>(dy) * width_ + dx] = out;
    }
  }
}

void Texture2D::Apply() {
  if (premultiplied_.Width() != width_ || premultiplied_.Height() != height_)
    premultiplied_.Resize(width_, height_);
  uint8_t* out = premultiplied_.Data();
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Color32 c = pixels_[i];
    // Rounded division by 255: 128 at alpha 128 gives 16511 / 255 = 64.
    out[i * 4 + 0] = static_cast<uint8_t>((c.r * c.a + 127) / 255);
    out[i * 4 + 1] = static_cast<uint8_t>((c.g * c.a + 127) / 255);
    out[i * 4 + 2] = static_cast<uint8_t>((c.b * c.a + 127) / 255);
    out[i * 4 + 3] = c.a;
  }
  ++revision_;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& pngBytes) {
  std::optional<PngPicture> picture = Png::Decode(pngBytes);
  if (!picture) return false;
  LoadPicture(std::move(*picture));
  return true;
}

// The picture must hold width * height pixels, since Apply and GetPixel index by that size.
void Texture2D::LoadPicture(PngPicture&& picture) {
  width_ = picture.width;
  height_ = picture.height;
  pixels_ = std::move(picture.pixels);
  Apply();
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& pngBytes, const std::string& name,
                          std::string& error) {
  std::optional<PngPicture> picture = Png::Decode(pngBytes, name, error);
  if (!picture) return false;
  LoadPicture(std::move(*picture));
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return Png::Encode(pixels_, width_, height_); }

}  // namespace engine
