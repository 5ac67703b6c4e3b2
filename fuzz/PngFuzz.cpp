// libFuzzer harness for the PNG decoder: feeds arbitrary bytes to Png::Decode. Build with
// CC=clang CXX=clang++ cmake -S . -B build-fuzz -DMANDALIGHT_FUZZ=ON && cmake --build build-fuzz
// --target PngFuzz; run build-fuzz/PngFuzz -max_total_time=300 -rss_limit_mb=2048 fuzz/corpus/png
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Png.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every rejected input logs one error; keep stderr for the fuzzer's own report.
  engine::Log::SetEcho(engine::Log::Echo::None);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const auto picture = engine::Png::Decode(bytes);
  if (picture) {
    // A decoded picture must be exactly as large as it says, within the dimension limit.
    if (picture->width <= 0 || picture->height <= 0 ||
        picture->width > engine::Png::kMaxDimension ||
        picture->height > engine::Png::kMaxDimension ||
        picture->pixels.size() != static_cast<size_t>(picture->width) * picture->height)
      std::abort();
    // Touch the first and last pixel so a short buffer shows up under AddressSanitizer.
    volatile uint32_t sink = picture->pixels.front().r + picture->pixels.back().a;
    (void)sink;
  }
  // The log keeps every line in memory; empty it so a long run does not grow without bound.
  engine::Log::ClearLines();
  return 0;
}
