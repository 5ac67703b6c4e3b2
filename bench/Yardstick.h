// The yardstick of every benchmark figure: M, one memcpy of a 1080x1920 RGBA frame between
// buffers that are not in any cache, which is also what one full-frame pass costs a real frame.
// Figures are quoted as multiples of it (counter "xM") beside their absolute times (counter "ms").
// Linux only (anonymous mappings), like the memory figures of the benchmarks.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bench {

// A ring of 24 source and 24 destination 1080x1920 RGBA frames, about 400 MB in all: more than
// any last-level cache, so a frame comes back round only after every other frame has pushed it
// out. It is one anonymous mapping, every page written once before use, and unmapped again, so
// that it neither stays resident nor moves the allocator's thresholds under the memory figures
// measured later in the same process.
class FrameRing {
 public:
  static constexpr size_t kFrameBytes = static_cast<size_t>(1080) * 1920 * 4;
  static constexpr int kFrames = 24;  // each way

  FrameRing() {
    void* p = mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    base_ = static_cast<uint8_t*>(p);
    std::memset(base_, 1, Bytes() / 2);
    std::memset(base_ + Bytes() / 2, 0, Bytes() / 2);
  }
  ~FrameRing() {
    if (base_) munmap(base_, Bytes());
  }
  FrameRing(const FrameRing&) = delete;
  FrameRing& operator=(const FrameRing&) = delete;

  bool IsMapped() const { return base_ != nullptr; }
  // Copies source frame i into destination frame i, both taken round the ring.
  void Copy(int i) {
    const size_t k = static_cast<size_t>(i % kFrames);
    uint8_t* dst = base_ + (kFrames + k) * kFrameBytes;
    std::memcpy(dst, base_ + k * kFrameBytes, kFrameBytes);
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
  // Seconds of the fastest of copies copies round the ring.
  double BestCopySeconds(int copies) {
    double best = 1e9;
    for (int i = 0; i < copies; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      Copy(i);
      const auto t1 = std::chrono::steady_clock::now();
      best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
  }

 private:
  static constexpr size_t Bytes() { return 2 * kFrames * kFrameBytes; }
  uint8_t* base_ = nullptr;
};

// M in seconds: the best of 30 copies round a FrameRing, measured on the first call of a run and
// then kept (the ring is released again at once). 0 if the ring could not be mapped.
inline double FrameMemcpySeconds() {
  static double m = 0.0;
  if (m > 0.0) return m;
  FrameRing ring;
  if (!ring.IsMapped()) return 0.0;
  return m = ring.BestCopySeconds(30);
}

}  // namespace bench
