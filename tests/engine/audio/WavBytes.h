// WavBytes: builds a PCM WAV file in memory for audio tests (silence of a given shape).
#pragma once

#include <cstdint>
#include <vector>

namespace enginetest {

inline std::vector<uint8_t> WavBytes(int frequency, int channels, int bitsPerSample, int frames) {
  // One frame holds a sample for every channel, so 2 channels at 16 bits give 4 bytes.
  const uint32_t blockAlign = static_cast<uint32_t>(channels * bitsPerSample / 8);
  const uint32_t dataBytes = blockAlign * static_cast<uint32_t>(frames);
  // The header takes 44 bytes. 8-bit PCM is unsigned, so its silence is 128; wider samples are
  // signed and rest at 0.
  std::vector<uint8_t> out(44 + dataBytes, static_cast<uint8_t>(bitsPerSample == 8 ? 128 : 0));
  size_t at = 0;
  // WAV numbers are little-endian. The writers share the cursor, so their call order is the file
  // layout.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](uint32_t v) {
    out[at++] = static_cast<uint8_t>(v);
    out[at++] = static_cast<uint8_t>(v >> 8);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint32_t>(channels));
  u32(static_cast<uint32_t>(frequency));
  u32(static_cast<uint32_t>(frequency) * blockAlign);
  u16(blockAlign);
  u16(static_cast<uint32_t>(bitsPerSample));
  tag("data");
  u32(dataBytes);
  return out;
}

}  // namespace enginetest
