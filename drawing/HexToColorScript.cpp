// Hex colour text to byte colours, and the single run-long converter instance.
#include "drawing/HexToColorScript.h"

#include "engine/core/Log.h"

namespace drawing {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Outside 0 to 15, so Pair can tell a bad character from the digit 0.
  return -1;
}

// Reads s[at] and s[at + 1] unchecked, so the caller must make sure that both exist. "3C" gives 3
// * 16 + 12 = 60.
std::optional<uint8_t> Pair(const std::string& s, size_t at) {
  const int hi = HexDigit(s[at]);
  const int lo = HexDigit(s[at + 1]);
  if (hi < 0 || lo < 0) return std::nullopt;
  return static_cast<uint8_t>(hi * 16 + lo);
}

}  // namespace

void HexToColorScript::Awake() { RegisterInstance(true); }

std::optional<engine::Color32> HexToColorScript::TryConvert(const std::string& s) {
  if (s.size() < 6) return std::nullopt;
  const auto r = Pair(s, 0), g = Pair(s, 2), b = Pair(s, 4);
  if (!r || !g || !b) return std::nullopt;
  uint8_t a = 255;
  // Any other length from 6 up keeps alpha at 255 and ignores what follows the sixth character,
  // even if it is not hex.
  if (s.size() == 8) {
    const auto pa = Pair(s, 6);
    if (!pa) return std::nullopt;
    a = *pa;
  }
  return engine::Color32{*r, *g, *b, a};
}

engine::Color32 HexToColorScript::Convert(const std::string& s) {
  if (auto c = TryConvert(s)) return *c;
  engine::Log::Error("not a hex colour: \"" + s + "\"");
  return {0, 0, 0, 0};
}

}  // namespace drawing
