// Png: PNG encoding and decoding with libpng. Encoding is tuned for speed (compression level 1,
// SUB filter only); decoding checks the header's size (each side at most 8192, at most 64 M
// pixels) before libpng allocates anything, sets chunk limits and turns every libpng error into a
// false/empty result with one Log::Error line naming the file. Rows are bottom-up in memory, as
// everywhere in the engine; the file stores them top-down. Straight (not premultiplied) alpha.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // width * height, rows bottom-up
};

class Png {
 public:
  static constexpr int kMaxDimension = 8192;
  static constexpr uint64_t kMaxPixels = uint64_t{64} << 20;
  // Encodes straight RGBA pixels (rows bottom-up); empty on failure.
  static std::vector<uint8_t> Encode(const std::vector<Color32>& pixels, int width, int height);
  // Encodes raw RGBA bytes with a row stride in bytes (rows bottom-up).
  static std::vector<uint8_t> Encode(const uint8_t* rgba, int width, int height, size_t stride);
  // Decodes any PNG that libpng reads into RGBA8; nullopt (and a logged error naming the file,
  // when name is given) when it cannot.
  static std::optional<PngPicture> Decode(const std::vector<uint8_t>& bytes,
                                          const std::string& name = "");
  // The same without logging: error tells why.
  static std::optional<PngPicture> Decode(const std::vector<uint8_t>& bytes,
                                          const std::string& name, std::string& error);
  // Whole-file helpers through DataFolder (a picture's size limit when reading, the atomic write
  // that never replaces anything but a regular file); false (with a logged error) when the file
  // cannot be read or fully written, in which case nothing is left behind.
  static bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes);
  static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
  static std::optional<PngPicture> DecodeFile(const std::string& path);
  static bool EncodeFile(const std::string& path, const std::vector<Color32>& pixels, int width,
                         int height);
};

}  // namespace engine
