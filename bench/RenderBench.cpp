// Renderer benchmarks. Every figure is reported in milliseconds (counter "ms") and as a ratio to
// M, one memcpy of a 1080x1920 RGBA frame not in cache, measured in the same run (counter "xM").
// Scenes are built with the engine itself: 32 rotated copies of a glowing stroke, as the app
// draws them, on a 1080x1920 screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/Yardstick.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowTexture.h"
#include "engine/render/LineStrip.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

constexpr int kW = 1080, kH = 1920;

double MeasureM() { return bench::FrameMemcpySeconds(); }

// "xM" and "ms": the mean timed iteration as a multiple of M and in milliseconds.
void Report(benchmark::State& state) {
  const auto kPerIteration =
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
  state.counters["xM"] = benchmark::Counter(MeasureM(), kPerIteration);
  state.counters["ms"] = benchmark::Counter(1e-3, kPerIteration);
}

// M itself ("M_ms", the best of 30) beside the mean of the timed copies round the same kind of
// ring of frames that are not in cache ("ms", "xM").
void BM_MemcpyFrame(benchmark::State& state) {
  bench::FrameRing ring;
  if (!ring.IsMapped()) {
    state.SkipWithError("the ring of frames could not be mapped");
    return;
  }
  int i = 0;
  for (auto _ : state) ring.Copy(i++);
  state.counters["M_ms"] = MeasureM() * 1e3;
  Report(state);
}
BENCHMARK(BM_MemcpyFrame)->UseRealTime();

// The same frame copied again and again between two buffers that stay in cache where the
// last-level cache holds them: the figure M used to be, kept for comparison.
void BM_MemcpyFrameInCache(benchmark::State& state) {
  std::vector<uint8_t> a(static_cast<size_t>(kW) * kH * 4, 1), b(a.size(), 0);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  Report(state);
}
BENCHMARK(BM_MemcpyFrameInCache)->UseRealTime();

// A canvas: screen-sized camera (1 world unit = 1 pixel, origin at the centre).
struct Canvas {
  Engine engine;
  RenderSystem rs{kW, kH};
  Material* glow = nullptr;
  uint64_t serial = 0;
  Canvas() {
    engine.SetRenderer(&rs);
    Node* cam = Node::Create("Main Camera");
    cam->SetPosition({0, 0, -10});
    Camera* c = cam->AddComponent<Camera>();
    c->orthographicSize = kH * 0.5f;
    glow = engine.CreateAsset<Material>("Glow", BlendMode::Additive, Color{0.3f, 0.5f, 1.0f, 1.0f},
                                        GlowTexture::MakeGlowTexture());
  }
  void Frame() { engine.Frame(1.0 / 60.0); }
  // The point i of a wandering stroke, in the first copy's frame.
  static Vector3 StrokePoint(int stroke, int i) {
    const float a = stroke * 0.37f + i * 0.013f;
    const float r = 60.0f + std::fmod(stroke * 23.0f + i * 0.45f, 420.0f);
    return {std::cos(a) * r, std::sin(a) * r, 0.0f};
  }
  // 32 strips, one per rotated copy; each strip's node is rotated about the view axis.
  std::vector<LineStrip*> NewStroke(float width) {
    std::vector<LineStrip*> strips;
    for (int k = 0; k < 32; ++k) {
      Node* n = Node::Create("Line");
      n->SetLocalRotation(Quaternion::AngleAxis(k * 360.0f / 32.0f, {0, 0, 1}));
      auto* s = n->AddComponent<LineStrip>();
      s->SetUseWorldSpace(false);
      s->SetSharedMaterial(glow);
      s->SetWidth(width, width);
      strips.push_back(s);
    }
    ++serial;
    return strips;
  }
  void AddPoint(const std::vector<LineStrip*>& strips, Vector3 p) {
    for (LineStrip* s : strips) s->AddPosition(p);
  }
  // A finished stroke of the given length, drawn in one frame.
  std::vector<LineStrip*> FinishedStroke(int points, float width) {
    auto strips = NewStroke(width);
    const int id = static_cast<int>(serial);
    for (int i = 0; i < points; ++i) AddPoint(strips, StrokePoint(id, i));
    Frame();
    return strips;
  }
};

// (a) a 32-copy, 1000-segment, 20-pixel stroke rasterised into the layer in one frame.
void BM_RasteriseStroke32x1000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto canvas = std::make_unique<Canvas>();
    canvas->Frame();
    auto strips = canvas->NewStroke(20.0f);
    for (int i = 0; i <= 1000; ++i) canvas->AddPoint(strips, Canvas::StrokePoint(1, i));
    state.ResumeTiming();
    canvas->Frame();
    state.PauseTiming();
    canvas.reset();
    state.ResumeTiming();
  }
  Report(state);
}
BENCHMARK(BM_RasteriseStroke32x1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// (b, c) one drawing frame: the newest segment of each of the 32 copies added and composited,
// with a number of finished strokes on the canvas and at a given point of the stroke.
void BM_DrawingFrame(benchmark::State& state) {
  const int finished = static_cast<int>(state.range(0));
  const int atPoint = static_cast<int>(state.range(1));
  Canvas canvas;
  canvas.Frame();
  for (int s = 0; s < finished; ++s) canvas.FinishedStroke(200, 20.0f);
  auto strips = canvas.NewStroke(20.0f);
  int i = 0;
  for (; i < atPoint; ++i) {
    canvas.AddPoint(strips, Canvas::StrokePoint(999, i));
    canvas.Frame();
  }
  for (auto _ : state) {
    canvas.AddPoint(strips, Canvas::StrokePoint(999, i++));
    canvas.Frame();
  }
  Report(state);
}
BENCHMARK(BM_DrawingFrame)
    ->Args({0, 10})
    ->Args({1000, 10})
    ->Args({0, 2000})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One drawing frame (the newest segment of a 32-copy stroke) with a number of sticker stamps
// already on the canvas: the frame must not cost more for them, since nothing polls renderers.
void BM_DrawingFrameWithStickers(benchmark::State& state) {
  const int stickers = static_cast<int>(state.range(0));
  Canvas canvas;
  Sprite* sprite = canvas.engine.CreateAsset<Sprite>(GlowTexture::MakeDiscTexture(24), 1.0f);
  for (int k = 0; k < stickers; ++k) {
    Node* n = Node::Create("Sticker");
    n->SetPosition(
        {std::fmod(k * 37.0f, 1000.0f) - 500.0f, std::fmod(k * 53.0f, 1800.0f) - 900.0f, 0.0f});
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetColor({1.0f, 0.6f, 0.2f, 1.0f});
  }
  canvas.Frame();
  auto strips = canvas.NewStroke(20.0f);
  int i = 0;
  for (; i < 10; ++i) {
    canvas.AddPoint(strips, Canvas::StrokePoint(999, i));
    canvas.Frame();
  }
  for (auto _ : state) {
    canvas.AddPoint(strips, Canvas::StrokePoint(999, i++));
    canvas.Frame();
  }
  Report(state);
}
BENCHMARK(BM_DrawingFrameWithStickers)
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// (d) undo of the newest stroke (32 copies x 200 points): the frame that shows it.
void BM_UndoFrame(benchmark::State& state) {
  const int finished = static_cast<int>(state.range(0));
  Canvas canvas;
  canvas.Frame();
  for (int s = 0; s < finished; ++s) canvas.FinishedStroke(200, 20.0f);
  for (auto _ : state) {
    state.PauseTiming();
    auto strips = canvas.NewStroke(20.0f);
    const int id = static_cast<int>(canvas.serial);
    for (int i = 0; i < 200; ++i) {
      canvas.AddPoint(strips, Canvas::StrokePoint(id, i));
      canvas.Frame();
    }
    canvas.Frame();
    for (LineStrip* s : strips) Object::Destroy(s->GetNode());
    canvas.Frame();  // the nodes go at the end of this frame
    state.ResumeTiming();
    canvas.Frame();  // the frame that shows the undo
  }
  Report(state);
}
BENCHMARK(BM_UndoFrame)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Resident memory with 1000 finished strokes (32 x 200 points each) on the canvas.
void BM_MemoryWith1000Strokes(benchmark::State& state) {
  for (auto _ : state) {
    Canvas canvas;
    canvas.Frame();
    for (int s = 0; s < 1000; ++s) canvas.FinishedStroke(200, 20.0f);
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    state.counters["resident_MB"] = static_cast<double>(resident) * sysconf(_SC_PAGESIZE) / 1e6;
    state.counters["checkpoint_MB"] = canvas.rs.LastFrameStats().checkpointBytes / 1e6;
  }
}
BENCHMARK(BM_MemoryWith1000Strokes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
