// The stroke engine on the real drawing screen (headless, 1080x1920): the cost of a drawing
// frame with many finished strokes or a long stroke in progress, the frame that shows an undo,
// and the memory of a full canvas. Each timed loop step is one or more whole app frames; figures
// are absolute times (counter "ms") and multiples of M (counter "xM").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "bench/DrawingScreen.h"
#include "bench/Yardstick.h"
#include "engine/core/Math.h"

namespace {

void Report(benchmark::State& state, double seconds, int frames) {
  const double perFrame = seconds / std::max(1, frames);
  state.counters["xM"] = perFrame / bench::FrameMemcpySeconds();
  state.counters["ms"] = perFrame * 1e3;
}

// One held frame of a 32-copy stroke, with Arg(0) finished strokes on the canvas.
void BM_ScreenFrameWithFinishedStrokes(benchmark::State& state) {
  bench::DrawingScreen s;
  for (int i = 0; i < state.range(0); ++i) s.AddStroke(200, static_cast<float>(i) * 0.37f);
  s.h->Down(300, 900);
  for (int i = 0; i < 10; ++i) s.h->Move(300.0f + static_cast<float>(i), 900.0f);
  double total = 0.0;
  int frames = 0;
  float x = 310.0f;
  for (auto _ : state) {
    x += 1.0f;
    const auto t0 = std::chrono::steady_clock::now();
    s.h->Move(x, 900.0f + 100.0f * std::sin(x * 0.05f));
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
    if (x > 800.0f) x = 310.0f;
  }
  Report(state, total, frames);
}
BENCHMARK(BM_ScreenFrameWithFinishedStrokes)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(300);

// One held frame at the Arg(0)th point of the stroke in progress.
void BM_ScreenFrameAtPoint(benchmark::State& state) {
  bench::DrawingScreen s;
  s.h->Down(300, 900);
  float x = 300.0f;
  auto next = [&] {
    x += 0.25f;
    return engine::Vector2{x, 900.0f + 150.0f * std::sin(x * 0.1f)};
  };
  for (int i = 0; i < state.range(0); ++i) {
    const engine::Vector2 p = next();
    s.h->Move(p.x, p.y);
  }
  double total = 0.0;
  int frames = 0;
  for (auto _ : state) {
    const engine::Vector2 p = next();
    const auto t0 = std::chrono::steady_clock::now();
    s.h->Move(p.x, p.y);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  Report(state, total, frames);
}
BENCHMARK(BM_ScreenFrameAtPoint)
    ->Arg(10)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(50);

// Undo of the newest stroke (32 copies of 200 points) with Arg(0) strokes under it, as the user
// makes it: the undo button tapped (its press and release frames), then the 10 frames in which
// the stroke's removal is drawn and the undo icon is checked again (0.1 s after the release),
// each frame timed. "ms" is the sum of all twelve; "two_ms" the release frame, at whose end the
// stroke goes, and the frame after it, which draws the canvas without it; "max_ms" the slowest
// frame. Each step first draws the stroke again and lets its own icon check pass (not timed).
void BM_ScreenUndoFrame(benchmark::State& state) {
  bench::DrawingScreen s;
  s.AddStrokes(static_cast<int>(state.range(0)));
  bench::FrameTimes sums, twos, slowest;
  for (auto _ : state) {
    s.AddStroke(200, 1.0f);
    s.h->Frames(12);
    bench::FrameTimes times;
    if (!s.TimedTapNode("UndoButton", times)) {
      state.SkipWithError("no undo button");
      return;
    }
    for (int i = 0; i < 10; ++i) times.Add(s.TimedFrame());
    if (s.StepCount() != static_cast<size_t>(state.range(0))) {
      state.SkipWithError("the undo button did not remove the stroke");
      return;
    }
    sums.Add(times.Sum());
    twos.Add(times.seconds[1] + times.seconds[2]);
    slowest.Add(times.Max());
  }
  bench::ReportSeconds(state, "", sums.Mean());
  bench::ReportSeconds(state, "two_", twos.Mean());
  bench::ReportSeconds(state, "max_", slowest.Mean());
}
BENCHMARK(BM_ScreenUndoFrame)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// Resident memory with 1000 finished strokes of 32 copies x 200 points.
void BM_ScreenMemory1000Strokes(benchmark::State& state) {
  for (auto _ : state) {
    bench::DrawingScreen s;
    for (int i = 0; i < 1000; ++i) s.AddStroke(200, static_cast<float>(i) * 0.37f);
    s.h->Frames(2);
    state.counters["MB"] = bench::ResidentMegabytes();
  }
}
BENCHMARK(BM_ScreenMemory1000Strokes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
