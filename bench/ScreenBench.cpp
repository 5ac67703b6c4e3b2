// What a user feels on the drawing screen, as whole app frames through the headless harness: a
// footer panel sliding open and shut, a short stroke from its first point, a reset of a full
// canvas, the start of the app to its first frame, and the memory of the screen before, with
// and after a full canvas. Each figure is an absolute time (counter "ms") and a multiple of M
// (counter "xM"); memory in MiB. Memory figures are taken in a fresh process of this program,
// so that what earlier benchmarks left on the heap does not hide what the screen itself holds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/Harness.h"
#include "bench/DrawingScreen.h"
#include "bench/Yardstick.h"
#include "engine/core/Node.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "shell/SceneNames.h"

extern char** environ;

namespace {

using bench::DrawingScreen;
using bench::FrameTimes;

constexpr const char* kAloneVariable = "MANDALIGHT_BENCH_ALONE";

// Runs the benchmark `name` in a fresh process of this program and copies the counters of its
// report that end in "_MB" into state. In that process (kAloneVariable set) it returns false at
// once and the benchmark measures there; otherwise true, with an error on state if the run
// failed.
bool RanAlone(benchmark::State& state, const std::string& name) {
  if (std::getenv(kAloneVariable)) return false;
  char outPath[] = "/tmp/mandalight-bench-XXXXXX";
  const int outFd = mkstemp(outPath);
  if (outFd < 0) {
    state.SkipWithError("no temporary file for the child's report");
    return true;
  }
  close(outFd);
  std::vector<std::string> args = {"/proc/self/exe", "--benchmark_filter=^" + name + "(/|$)",
                                   std::string("--benchmark_out=") + outPath,
                                   "--benchmark_out_format=json"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings = {std::string(kAloneVariable) + "=1"};
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::remove(outPath);
    state.SkipWithError("the benchmark's own process failed");
    return true;
  }
  const nlohmann::json report = nlohmann::json::parse(std::ifstream(outPath), nullptr, false);
  std::remove(outPath);
  if (report.is_discarded() || !report.contains("benchmarks") || report["benchmarks"].empty()) {
    state.SkipWithError("the benchmark's own process reported nothing");
    return true;
  }
  for (const auto& [key, value] : report["benchmarks"][0].items()) {
    if (key.size() > 3 && key.ends_with("_MB") && value.is_number())
      state.counters[key] = value.get<double>();
  }
  return true;
}

// The frames of a footer panel opening and then shutting on a screen of width Arg(0) (16:9):
// the Brushes tab tapped (its press and release frames), then every frame in which the header
// slides out of view; the tab tapped again, and every frame in which the header slides back.
// Each frame is timed alone; "ms" is the mean frame, "max_ms" the slowest, "frames" the frames
// of one opening and shutting. The half second before drawing comes back is not timed.
void BM_ScreenPanelSlide(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  DrawingScreen s(32, width, width * 16 / 9);
  engine::Node* header = s.h->Find("HeaderObject");
  auto* rect = header ? header->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) {
    state.SkipWithError("no header");
    return;
  }
  FrameTimes times;
  for (auto _ : state) {
    for (int leg = 0; leg < 2; ++leg) {
      if (!s.TimedTapNode("BrushesButton", times)) {
        state.SkipWithError("no Brushes tab");
        return;
      }
      // The slide may already have begun in the release frame; a frame that leaves the header
      // where it was ends it and is not counted.
      engine::Vector2 last = rect->anchoredPosition;
      for (int i = 0; i < 120; ++i) {
        const double t = s.TimedFrame();
        const engine::Vector2 now = rect->anchoredPosition;
        if (now.x == last.x && now.y == last.y) break;
        times.Add(t);
        last = now;
      }
    }
    s.h->Wait(0.6);
  }
  if (times.seconds.size() <= 4 * static_cast<size_t>(state.iterations())) {
    state.SkipWithError("the header did not slide");
    return;
  }
  bench::ReportSeconds(state, "", times.Mean());
  bench::ReportSeconds(state, "max_", times.Max());
  state.counters["frames"] =
      static_cast<double>(times.seconds.size()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScreenPanelSlide)
    ->Arg(1080)
    ->Arg(2160)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4);

// The frames of a short stroke of 16 copies from its first point: the press, 5 held moves and
// the release on an otherwise idle screen, each frame timed. "ms" is the sum of the seven
// frames, "move1_ms" and "move2_ms" the first two move frames, "rebuilds" the cameras rebuilt
// over the stroke's frames (none is needed). The strokes stay on the canvas; the frames after
// each release settle untimed.
void BM_ScreenShortStroke(benchmark::State& state) {
  DrawingScreen s(16);
  engine::RenderSystem* rs = engine::RenderSystem::Current();
  double total = 0.0, move1 = 0.0, move2 = 0.0, rebuilds = 0.0;
  int strokes = 0;
  for (auto _ : state) {
    const float y = 700.0f + static_cast<float>(strokes % 12) * 50.0f;
    const float x = 300.0f + static_cast<float>(strokes % 5) * 20.0f;
    FrameTimes times;
    times.Add(bench::SecondsOf([&] { s.h->Down(x, y); }));
    if (rs) rebuilds += rs->LastFrameStats().rebuilds;
    for (int i = 1; i <= 5; ++i) {
      times.Add(bench::SecondsOf([&] { s.h->Move(x + 24.0f * i, y + 10.0f * std::sin(i)); }));
      if (rs) rebuilds += rs->LastFrameStats().rebuilds;
    }
    times.Add(bench::SecondsOf([&] { s.h->Up(x + 120.0f, y); }));
    if (rs) rebuilds += rs->LastFrameStats().rebuilds;
    total += times.Sum();
    move1 += times.seconds[1];
    move2 += times.seconds[2];
    ++strokes;
    s.h->Frames(12);
  }
  if (s.StepCount() != static_cast<size_t>(strokes)) {
    state.SkipWithError("a stroke was not drawn");
    return;
  }
  const double n = static_cast<double>(strokes);
  bench::ReportSeconds(state, "", total / n);
  bench::ReportSeconds(state, "move1_", move1 / n);
  bench::ReportSeconds(state, "move2_", move2 / n);
  state.counters["rebuilds"] = rebuilds / n;
}
BENCHMARK(BM_ScreenShortStroke)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// Reset with 1000 finished strokes (32 copies x 200 points) on the canvas: the new button opens
// the reset dialog (not timed), then OK is tapped; every frame from its press until the first
// frame drawn after the canvas is empty is timed. "ms" is their sum, "max_ms" the slowest,
// "frames" their number. Each step draws the 1000 strokes again first (not timed).
void BM_ScreenReset1000Strokes(benchmark::State& state) {
  DrawingScreen s;
  FrameTimes sums, slowest;
  double frames = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    s.AddStrokes(1000);
    s.h->Frames(12);
    if (!s.h->TapNode("NewButton")) {
      state.SkipWithError("no new button");
      return;
    }
    s.h->Wait(0.6);
    state.ResumeTiming();
    FrameTimes times;
    if (!s.TimedTapNode("OkButton", times)) {
      state.SkipWithError("no reset dialog");
      return;
    }
    for (int i = 0; i < 120 && s.StepCount() > 0; ++i) times.Add(s.TimedFrame());
    times.Add(s.TimedFrame());
    state.PauseTiming();
    if (s.StepCount() > 0) {
      state.SkipWithError("the canvas was not cleared");
      return;
    }
    sums.Add(times.Sum());
    slowest.Add(times.Max());
    frames += static_cast<double>(times.seconds.size());
    s.h->Wait(0.6);
    state.ResumeTiming();
  }
  bench::ReportSeconds(state, "", sums.Mean());
  bench::ReportSeconds(state, "max_", slowest.Mean());
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScreenReset1000Strokes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Headless start to the first frame on the drawing screen: the harness built (the app started
// on a fresh data folder, the scene loaded) and its first frame run; the harness's end is not
// timed. "ms" is the median of the runs, "first_ms" the first run of this process.
void BM_StartToFirstFrame(benchmark::State& state) {
  FrameTimes times;
  for (auto _ : state) {
    std::unique_ptr<app::Harness> h;
    bool started = false;
    const double t = bench::SecondsOf([&] {
      app::HarnessOptions o;
      o.scene = shell::SceneNames::MainScene;
      h = std::make_unique<app::Harness>(o);
      started = h->IsStarted();
      if (started) h->Frames(1);
    });
    if (!started) {
      state.SkipWithError("the app did not start");
      return;
    }
    state.SetIterationTime(t);
    times.Add(t);
    h.reset();
  }
  bench::ReportSeconds(state, "", times.Median());
  bench::ReportSeconds(state, "first_", times.seconds.front());
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// Resident memory (MiB) of the drawing screen, empty ("empty_MB"), with 1000 finished strokes
// of 32 copies x 200 points ("strokes_MB"), and after the reset dialog's OK has cleared them
// and the frames after it have run ("reset_MB"); in a fresh process.
void BM_ScreenMemoryReset(benchmark::State& state) {
  for (auto _ : state) {
    if (RanAlone(state, "BM_ScreenMemoryReset")) continue;
    DrawingScreen s;
    s.h->Frames(2);
    state.counters["empty_MB"] = bench::ResidentMegabytes();
    s.AddStrokes(1000);
    s.h->Frames(12);
    state.counters["strokes_MB"] = bench::ResidentMegabytes();
    s.h->TapNode("NewButton");
    s.h->Wait(0.6);
    s.h->TapNode("OkButton");
    s.h->Wait(1.0);
    if (s.StepCount() > 0) state.SkipWithError("the canvas was not cleared");
    state.counters["reset_MB"] = bench::ResidentMegabytes();
  }
}
BENCHMARK(BM_ScreenMemoryReset)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
