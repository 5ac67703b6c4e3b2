// The stored forms of bool and colour preferences, with a small standard Base64 codec (the
// engine has none and the forms are fixed: 17 bytes in, 24 characters out).
#include "shell/PrefsConversions.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace shell {
namespace {

// A character's place is its six-bit value. The ranges in Base64Decode repeat this order (A 0, a
// 26, 0 52, + 62, / 63), so the two must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Shifting the bits out gives the same byte order on every host: 1.0f is 0x3F800000 and is stored
// as 00 00 80 3F.
void PutFloatLE(std::vector<uint8_t>& out, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// The inverse of PutFloatLE; four bytes must be readable at p, which the caller's length checks
// ensure.
float GetFloatLE(const uint8_t* p) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(p[i]) << (8 * i);
  float f = 0.0f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

void PrefsConversions::SetBool(const std::string& key, bool value) {
  engine::PreferenceStore::SetInt(key, value ? 1 : 0);
}

bool PrefsConversions::GetBool(const std::string& key) {
  return engine::PreferenceStore::GetInt(key, 0) == 1;
}

// The default counts only when the key is absent: a stored 2 reads as false even with a default of
// true.
bool PrefsConversions::GetBool(const std::string& key, bool defaultValue) {
  return engine::PreferenceStore::GetInt(key, defaultValue ? 1 : 0) == 1;
}

// One tag byte and four floats of four bytes make 17. GetColor reads them back by fixed offsets,
// so the order r, g, b, a must stay.
void PrefsConversions::SetColor(const std::string& key, const engine::Color& c) {
  std::vector<uint8_t> block;
  block.reserve(17);
  block.push_back(0);  // the tag of a block of floats
  PutFloatLE(block, c.r);
  PutFloatLE(block, c.g);
  PutFloatLE(block, c.b);
  PutFloatLE(block, c.a);
  engine::PreferenceStore::SetString(key, Base64Encode(block));
}

engine::Color PrefsConversions::GetColor(const std::string& key) {
  if (!engine::PreferenceStore::HasKey(key)) return {0, 0, 0, 0};
  // Text that is not Base64 decodes to nothing, which fails the length check below.
  const std::vector<uint8_t> block =
      Base64Decode(engine::PreferenceStore::GetString(key)).value_or(std::vector<uint8_t>{});
  const size_t n = block.size();
  // Zero is tested first because n is unsigned and n - 1 would wrap. A whole colour gives 16 % 4 =
  // 0 and passes; 16 bytes give 15 % 4 = 3 and are refused.
  if (n == 0 || (n - 1) % 4 != 0) {
    engine::Log::Message("Corrupt preference file for " + key);
    return {0, 0, 0, 0};
  }
  if (block[0] != 0) {
    engine::Log::Message(key + " is not a " + "Float" + " array");
    return {0, 0, 0, 0};
  }
  // A block of 13 bytes passes the checks above but holds three floats, and the read at offset 13
  // would run past its end. Floats after the fourth are ignored.
  if ((n - 1) / 4 < 4) return {0, 0, 0, 0};
  return {GetFloatLE(&block[1]), GetFloatLE(&block[5]), GetFloatLE(&block[9]), GetFloatLE(&block[13])};
}

std::string PrefsConversions::Base64Encode(const std::vector<uint8_t>& bytes) {
  std::string out;
  // The division rounds up to whole groups of three: 17 bytes give 19 / 3 = 6 groups, so 24
  // characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t b0 = bytes[i];
    // Bytes missing from the last group count as zero here, and "=" takes the place of the
    // characters they would have filled. The single byte 0xFF becomes "/w==".
    const uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    const uint32_t v = (b0 << 16) | (b1 << 8) | b2;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kAlphabet[v & 63] : '=');
  }
  return out;
}

// Empty text is valid and gives an empty vector, not an empty optional; GetColor treats both
// alike.
std::optional<std::vector<uint8_t>> PrefsConversions::Base64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<uint8_t> out;
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4] = {0, 0, 0, 0};
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<size_t>(k)];
      if (c == '=') {
        // Padding only at the very end, in the last two places.
        if (i + 4 != text.size() || k < 2) return std::nullopt;
        ++pad;
        continue;
      }
      // Nothing may follow a padding character, so "AA=A" is refused.
      if (pad > 0) return std::nullopt;
      v[k] = value(c);
      if (v[k] < 0) return std::nullopt;
    }
    const uint32_t bits = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                          (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
    // Padded places stayed zero in v. Padding of 0, 1 or 2 leaves 3, 2 or 1 bytes to write, and
    // each cast keeps the low eight bits.
    out.push_back(static_cast<uint8_t>(bits >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(bits >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(bits));
  }
  return out;
}

}  // namespace shell
