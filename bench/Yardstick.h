// The yardstick of every benchmark figure: M, one memcpy of a 1080x1920 RGBA frame, measured
// once per run (the best of 30), so figures can be quoted as multiples of it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

inline double FrameMemcpySeconds() {
  static double m = 0.0;
  if (m > 0.0) return m;
  std::vector<uint8_t> a(static_cast<size_t>(1080) * 1920 * 4, 1), b(a.size(), 0);
  double best = 1e9;
  for (int i = 0; i < 30; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  return m = best;
}


}  // namespace bench
