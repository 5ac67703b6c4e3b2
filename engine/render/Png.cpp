// Png: libpng behind two calls. Every libpng call runs inside a setjmp frame whose function
// holds no objects with destructors, so a longjmp on error skips nothing; the caller owns the
// buffers. Errors become one Log::Error line naming the problem.
#include "engine/render/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

// Lives in the frame of the public Encode or Decode, so the message outlasts the libpng struct it
// was reported through. A plain array needs no destructor when a longjmp passes.
struct ErrorState {
  char message[256] = {};
};

// libpng requires that an error handler never returns. The text is copied first, cut to 255
// characters, then control jumps to the setjmp in EncodeRows or DecodeImage.
void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
  if (state) std::snprintf(state->message, sizeof(state->message), "%s", message ? message : "?");
  png_longjmp(png, 1);
}

// Installed so that warnings are dropped; with a null handler libpng would print them itself.
void OnPngWarning(png_structp, png_const_charp) {}

struct WriteBuffer {
  std::vector<uint8_t>* out = nullptr;
};

void WriteToBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* buffer = static_cast<WriteBuffer*>(png_get_io_ptr(png));
  buffer->out->insert(buffer->out->end(), data, data + length);
}

// Memory needs no flush, but a null callback would make libpng use its default, which treats the
// io pointer as a FILE.
void FlushNothing(png_structp) {}

struct ReadBuffer {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t offset = 0;
};

void ReadFromBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* buffer = static_cast<ReadBuffer*>(png_get_io_ptr(png));
  // offset never passes size, so the subtraction cannot wrap, whereas offset + length could.
  // png_error does not return, so the copy below runs only with enough bytes.
  if (buffer->size - buffer->offset < length) png_error(png, "truncated data");
  std::memcpy(data, buffer->data + buffer->offset, length);
  buffer->offset += length;
}

// Each byte is widened to unsigned before its shift, since a byte of 128 or more shifted by 24
// would overflow an int. The bytes 0, 0, 0, 13 give 13.
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Checks the signature and the IHDR chunk that must follow it, so that a picture too large for
// memory is refused from its header; empty when the header is acceptable, else why not.
std::string CheckHeader(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    return "not a PNG file (bad signature)";
  }
  // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
  if (bytes.size() < 24 || BigEndian32(bytes.data() + 8) != 13 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return "not a PNG file (no header chunk)";
  }
  const uint64_t width = BigEndian32(bytes.data() + 16);
  const uint64_t height = BigEndian32(bytes.data() + 20);
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width == 0 || height == 0) return "empty picture (" + size + ")";
  // 8192 x 8192 is exactly 64 << 20 pixels and still passes. With these constants the side limit
  // refuses first; the pixel limit would start to matter if kMaxDimension grew.
  if (width > static_cast<uint64_t>(Png::kMaxDimension) ||
      height > static_cast<uint64_t>(Png::kMaxDimension) || width * height > Png::kMaxPixels) {
    return "picture too large (" + size + ", at most " + std::to_string(Png::kMaxDimension) +
           " a side and " + std::to_string(Png::kMaxPixels >> 20) + " M pixels)";
  }
  // Every chunk must fit in the bytes there are: libpng allocates a text chunk's declared length
  // before it finds the data missing, so a few bytes could otherwise cost gigabytes.
  size_t at = 8;
  while (at + 8 <= bytes.size()) {  // a chunk's length and type, then its data and check sum
    const uint64_t length = BigEndian32(bytes.data() + at);
    const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
    // The loop condition guarantees at + 8 <= size, so this cannot wrap.
    const uint64_t left = bytes.size() - at - 8;
    // The 4 is the check sum. Because length is 64 bits wide, even a claim of 0xFFFFFFFF plus 4
    // does not wrap round to a small number.
    if (length + 4 > left) {
      return "truncated data (chunk " + type + " claims " + std::to_string(length) + " bytes, " +
             std::to_string(left) + " left)";
    }
    if (type == "IEND") break;
    // 12 is length, type and check sum: the 13-byte IHDR at 8 leads to the next chunk at 33. The
    // test above keeps at within the buffer.
    at += 12 + static_cast<size_t>(length);
  }
  // A file that simply stops without IEND also gets here; png_read_end then fails on it through
  // ReadFromBuffer.
  return {};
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
  // setjmp returns 0 at first and 1 after an error in any libpng call below. png and info are not
  // changed after this point, so they still hold valid values for the cleanup.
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
  // No info struct is passed because no chunks are to be written after the pixels; this just ends
  // the file.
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
  // Errors below land here. pixels and rows belong to the caller, so whatever they have allocated
  // is released there.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, Png::kMaxDimension, Png::kMaxDimension);
  png_set_chunk_cache_max(png, 128);
  // Limits the memory of a single chunk to 8 MB, beside the cap of 128 on cached chunks.
  png_set_chunk_malloc_max(png, 8u * 1024u * 1024u);
  // The decoder uses no optional chunk but transparency: skip the rest without storing them.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_read_fn(png, input, ReadFromBuffer);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int bitDepth = 0, colorType = 0;
  png_get_IHDR(png, info, &w, &h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  // From here to png_read_update_info, each input layout is turned into 8-bit RGBA. An 8-bit grey
  // picture, for example, goes from one byte a pixel to three, then to four with the filler.
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  // Opaque alpha is added only where no alpha exists yet. colorType is still the file's own, so a
  // palette with transparency shows no alpha bit and needs the tRNS test.
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The rows below point into a buffer of 4 bytes a pixel, so a longer row would write past its
  // end. This must follow png_read_update_info, which makes the row size reflect the conversions.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  pixels->resize(static_cast<size_t>(w) * h);
  rows->resize(h);
  // File row 0 goes to the last memory row: with h = 3, y = 0 maps to row 2 and y = 2 to row 0.
  for (png_uint_32 y = 0; y < h; ++y)
    (*rows)[y] = reinterpret_cast<png_bytep>(pixels->data() + static_cast<size_t>(h - 1 - y) * w);
  png_read_image(png, rows->data());
  // Reads on to IEND, so damage after the pixels also fails the whole decode.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::vector<uint8_t> Png::Encode(const std::vector<Color32>& pixels, int width, int height) {
  // The signs are tested first, as a negative size would turn huge in the cast.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
    Log::Error("cannot encode a PNG picture: the pixel count does not match " +
               std::to_string(width) + "x" + std::to_string(height));
    return {};
  }
  return Encode(reinterpret_cast<const uint8_t*>(pixels.data()), width, height,
                static_cast<size_t>(width) * 4);
}

// Only null and non-positive sizes are caught here; the caller must supply height rows at this
// stride, which may exceed width * 4 for padded rows.
std::vector<uint8_t> Png::Encode(const uint8_t* rgba, int width, int height, size_t stride) {
  std::vector<uint8_t> out;
  if (!rgba || width <= 0 || height <= 0) {
    Log::Error("cannot encode a PNG picture: it is empty");
    return out;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(rgba + static_cast<size_t>(height - 1 - y) * stride);
  // A starting guess of one byte a pixel; WriteToBuffer grows the vector beyond it if needed.
  out.reserve(static_cast<size_t>(width) * height + 1024);
  ErrorState error;
  if (!EncodeRows(rows.data(), width, height, &out, &error)) {
    Log::Error(std::string("cannot encode a PNG picture: ") + error.message);
    // Returns a new empty vector, since out may hold part of a file.
    return {};
  }
  return out;
}

std::optional<PngPicture> Png::Decode(const std::vector<uint8_t>& bytes, const std::string& name,
                                      std::string& error) {
  const std::string what = name.empty() ? std::string("PNG picture") : "picture " + name;
  if (const std::string why = CheckHeader(bytes); !why.empty()) {
    error = what + ": " + why;
    return std::nullopt;
  }
  ReadBuffer input{bytes.data(), bytes.size(), 0};
  PngPicture picture;
  std::vector<png_bytep> rows;
  ErrorState state;
  if (!DecodeImage(&input, &picture.width, &picture.height, &picture.pixels, &rows, &state)) {
    // The message is empty when libpng could not even create its structs, hence the fallback text.
    error = what + ": " + (state.message[0] ? state.message : "cannot be decoded");
    return std::nullopt;
  }
  return picture;
}

std::optional<PngPicture> Png::Decode(const std::vector<uint8_t>& bytes, const std::string& name) {
  std::string error;
  std::optional<PngPicture> picture = Decode(bytes, name, error);
  if (!picture) Log::Error(error);
  return picture;
}

bool Png::ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::string error;
  if (!DataFolder::ReadFile(path, FileKind::Picture, bytes, error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

bool Png::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (!DataFolder::WriteFileAtomically(path, bytes, error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

std::optional<PngPicture> Png::DecodeFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  // ReadFile has already logged the reason, so a failure gives one line, not two.
  if (!ReadFile(path, bytes)) return std::nullopt;
  return Decode(bytes, path);
}

bool Png::EncodeFile(const std::string& path, const std::vector<Color32>& pixels, int width,
                     int height) {
  const std::vector<uint8_t> bytes = Encode(pixels, width, height);
  // Empty means Encode failed and logged it; stopping here leaves an existing file at path
  // untouched.
  if (bytes.empty()) return false;
  return WriteFile(path, bytes);
}

}  // namespace engine
