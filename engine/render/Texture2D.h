// Texture2D: a picture asset with pixel access. Pixels are straight-alpha RGBA8, (0, 0) is the
// lower-left corner. SetPixel/SetPixels32 change the CPU copy; Apply makes them visible to
// drawing. LoadImage/EncodeToPNG go through engine/render/Png.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class RenderTexture;
struct PngPicture;

class Texture2D : public Object {
 public:
  Texture2D(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

  Color GetPixel(int x, int y) const;  // clamped to the edges
  Color GetPixelBilinear(float u, float v) const;  // u, v in 0..1
  void SetPixel(int x, int y, Color c);
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  void SetPixels32(const std::vector<Color32>& pixels);  // must hold Width() * Height() pixels
  // Copies a rectangle of the active render texture (RenderTexture::active) into this texture at
  // (destX, destY); the parts that do not fit are dropped. Nothing happens with no active one.
  void ReadPixels(const IntRect& source, int destX, int destY);
  void Apply();  // publishes the CPU pixels to drawing (premultiplies once)
  // Replaces size and pixels with a decoded PNG; false (texture unchanged) when it cannot.
  bool LoadImage(const std::vector<uint8_t>& pngBytes);
  // Replaces size and pixels with a picture decoded elsewhere (Png::Decode) and applies them; for
  // a texture that nothing draws yet, so a worker may fill it.
  void LoadPicture(PngPicture&& picture);
  // The same without logging: false with error naming the picture (name, e.g. its path) and
  // the reason. For decoding on a worker, whose caller says what went wrong once.
  bool LoadImage(const std::vector<uint8_t>& pngBytes, const std::string& name,
                 std::string& error);
  std::vector<uint8_t> EncodeToPNG() const;
  // Premultiplied pixels for the rasteriser, as of the last Apply.
  const Image& Premultiplied() const { return premultiplied_; }
  uint64_t Revision() const { return revision_; }  // changes on every Apply

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;  // row-major, bottom-up
  Image premultiplied_;
  uint64_t revision_ = 0;
};

}  // namespace engine
