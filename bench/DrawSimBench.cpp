// The stroke engine on the real drawing screen (headless, 1080x1920): the cost of a drawing
// frame with many finished strokes or a long stroke in progress, the frame that shows an undo,
// and the memory of a full canvas. Each timed loop step is one whole app frame; figures are also
// given as multiples of M (counter "xM").
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "app/Harness.h"
#include "bench/Yardstick.h"
#include "drawing/DrawSim.h"
#include "engine/core/Node.h"
#include "engine/render/LineStrip.h"
#include "shell/SceneNames.h"

namespace {

double bench_ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Screen {
  std::unique_ptr<app::Harness> h;
  drawing::DrawSim* sim = nullptr;
  Screen() {
    app::HarnessOptions o;
    o.scene = shell::SceneNames::MainScene;
    h = std::make_unique<app::Harness>(o);
    h->Frames(1);
    sim = h->Find("DrawSim")->GetComponent<drawing::DrawSim>();
    sim->numberOfLines = 32;
  }
  // A finished stroke of `points` points per copy: pressed, its points appended straight to the
  // copies' strips (as held frames would), released; three frames in all.
  void AddStroke(int points, float phase) {
    h->Down(540.0f + 200.0f * std::cos(phase), 960.0f + 200.0f * std::sin(phase));
    for (const auto& dot : sim->dots) {
      auto* strip = dot->GetComponent<engine::LineStrip>();
      for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points);
        const engine::Vector3 local{0.3f + 2.0f * t, 0.5f * std::sin(phase + 6.0f * t), sim->zAxisOffset - 30.0f};
        strip->AddPosition(dot->GetParent()->TransformPoint(local));
      }
    }
    h->Up(540.0f, 960.0f);
  }
};

void Report(benchmark::State& state, double seconds, int frames) {
  const double perFrame = seconds / std::max(1, frames);
  state.counters["xM"] = perFrame / bench::FrameMemcpySeconds();
  state.counters["ms"] = perFrame * 1e3;
}

// One held frame of a 32-copy stroke, with Arg(0) finished strokes on the canvas.
void BM_ScreenFrameWithFinishedStrokes(benchmark::State& state) {
  Screen s;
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
BENCHMARK(BM_ScreenFrameWithFinishedStrokes)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime()
    ->Iterations(300);

// One held frame at the Arg(0)th point of the stroke in progress.
void BM_ScreenFrameAtPoint(benchmark::State& state) {
  Screen s;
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
BENCHMARK(BM_ScreenFrameAtPoint)->Arg(10)->Arg(2000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(50);

// Undo of the newest stroke (32 copies of 200 points) with Arg(0) strokes under it. Destruction
// takes effect at the end of the frame, so the picture without the stroke is drawn in the frame
// after; both frames are timed, and the figure is their sum. Each step first draws the stroke
// again (not timed).
void BM_ScreenUndoFrame(benchmark::State& state) {
  Screen s;
  for (int i = 0; i < state.range(0); ++i) s.AddStroke(200, static_cast<float>(i) * 0.37f);
  double total = 0.0;
  int frames = 0;
  for (auto _ : state) {
    s.AddStroke(200, 1.0f);
    s.h->Frames(1);
    const auto t0 = std::chrono::steady_clock::now();
    s.sim->Undo();
    s.h->Frames(2);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  Report(state, total, frames);
}
BENCHMARK(BM_ScreenUndoFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Resident memory with 1000 finished strokes of 32 copies x 200 points.
void BM_ScreenMemory1000Strokes(benchmark::State& state) {
  for (auto _ : state) {
    Screen s;
    for (int i = 0; i < 1000; ++i) s.AddStroke(200, static_cast<float>(i) * 0.37f);
    s.h->Frames(2);
    state.counters["MB"] = bench_ResidentMegabytes();
  }
}
BENCHMARK(BM_ScreenMemory1000Strokes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
