// PrefsConversions: the stored forms of bools and colours in the preference store.
// A bool is the integer 1 (true) or 0 (false); any other integer reads as false.
// A colour is a 17-byte block (tag 0, then r, g, b, a as little-endian IEEE-754 floats) in
// standard Base64. Reads never throw: a damaged colour reads as (0, 0, 0, 0) after a log line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace shell {

class PrefsConversions {
 public:
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key);  // false when absent
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetColor(const std::string& key, const engine::Color& color);
  static engine::Color GetColor(const std::string& key);  // (0, 0, 0, 0) when absent or damaged

  // Standard Base64 (RFC 4648 alphabet, "=" padding).
  static std::string Base64Encode(const std::vector<uint8_t>& bytes);
  // Empty optional for text that is not Base64.
  static std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text);
};

}  // namespace shell
