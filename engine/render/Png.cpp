// Png: libpng behind two calls. Every libpng call runs inside a setjmp frame whose function
// holds no objects with destructors, so a longjmp on error skips nothing; the caller owns the
// buffers. Errors become one Log::Error line naming the problem.
#include "engine/render/Png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ErrorState {
  char message[256] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
  if (state) std::snprintf(state->message, sizeof(state->message), "%s", message ? message : "?");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct WriteBuffer {
  std::vector<uint8_t>* out = nullptr;
};

void WriteToBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* buffer = static_cast<WriteBuffer*>(png_get_io_ptr(png));
  buffer->out->insert(buffer->out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

struct ReadBuffer {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t offset = 0;
};

void ReadFromBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* buffer = static_cast<ReadBuffer*>(png_get_io_ptr(png));
  if (buffer->size - buffer->offset < length) png_error(png, "truncated data");
  std::memcpy(data, buffer->data + buffer->offset, length);
  buffer->offset += length;
}

// Runs the encoder; rows must point at width*4 bytes each, top-down. True on success.
bool EncodeRows(png_bytep* rows, int width, int height, std::vector<uint8_t>* out,
                ErrorState* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  WriteBuffer buffer{out};
  png_set_write_fn(png, &buffer, WriteToBuffer, FlushNothing);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Reads the header into width/height, then (when pixels is set) the image, flipped bottom-up.
bool DecodeImage(ReadBuffer* input, int* width, int* height, std::vector<Color32>* pixels,
                 std::vector<png_bytep>* rows, ErrorState* error) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, Png::kMaxDimension, Png::kMaxDimension);
  png_set_chunk_cache_max(png, 128);
  png_set_chunk_malloc_max(png, 8u * 1024u * 1024u);
  png_set_read_fn(png, input, ReadFromBuffer);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int bitDepth = 0, colorType = 0;
  png_get_IHDR(png, info, &w, &h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  pixels->resize(static_cast<size_t>(w) * h);
  rows->resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    (*rows)[y] = reinterpret_cast<png_bytep>(pixels->data() + static_cast<size_t>(h - 1 - y) * w);
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::vector<uint8_t> Png::Encode(const std::vector<Color32>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
    Log::Error("error: png encode: pixel count does not match " + std::to_string(width) + "x" +
               std::to_string(height));
    return {};
  }
  return Encode(reinterpret_cast<const uint8_t*>(pixels.data()), width, height,
                static_cast<size_t>(width) * 4);
}

std::vector<uint8_t> Png::Encode(const uint8_t* rgba, int width, int height, size_t stride) {
  std::vector<uint8_t> out;
  if (!rgba || width <= 0 || height <= 0) {
    Log::Error("error: png encode: empty picture");
    return out;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(rgba + static_cast<size_t>(height - 1 - y) * stride);
  out.reserve(static_cast<size_t>(width) * height + 1024);
  ErrorState error;
  if (!EncodeRows(rows.data(), width, height, &out, &error)) {
    Log::Error(std::string("error: png encode failed: ") + error.message);
    return {};
  }
  return out;
}

std::optional<PngPicture> Png::Decode(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    Log::Error("error: png decode: not a PNG file (bad signature)");
    return std::nullopt;
  }
  ReadBuffer input{bytes.data(), bytes.size(), 0};
  PngPicture picture;
  std::vector<png_bytep> rows;
  ErrorState error;
  if (!DecodeImage(&input, &picture.width, &picture.height, &picture.pixels, &rows, &error)) {
    Log::Error(std::string("error: png decode failed: ") + error.message);
    return std::nullopt;
  }
  return picture;
}

bool Png::ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    Log::Error("error: cannot open " + path + ": " + std::strerror(errno));
    return false;
  }
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) data.insert(data.end(), chunk, chunk + n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    Log::Error("error: cannot read " + path);
    return false;
  }
  bytes.swap(data);
  return true;
}

bool Png::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Log::Error("error: cannot create " + path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  const int savedErrno = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    Log::Error("error: cannot write " + path + ": " + std::strerror(savedErrno ? savedErrno : errno));
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  }
  return ok;
}

std::optional<PngPicture> Png::DecodeFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, bytes)) return std::nullopt;
  return Decode(bytes);
}

bool Png::EncodeFile(const std::string& path, const std::vector<Color32>& pixels, int width,
                     int height) {
  const std::vector<uint8_t> bytes = Encode(pixels, width, height);
  if (bytes.empty()) return false;
  return WriteFile(path, bytes);
}

}  // namespace engine
