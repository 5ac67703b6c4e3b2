// The title screen ("1. StartScene") as a user meets it: the cold start of the program to its
// first frame, headless in this process and as a program of its own (headless, and in a window
// when a display is there), and one frame of the idle title screen in which the mandala turns.
// Figures in ms and as multiples of M (see bench/Yardstick.h); a 60 Hz frame is 16.7 ms.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Harness.h"
#include "bench/DrawingScreen.h"
#include "bench/Yardstick.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "scenes/start/TitleMandala.h"
#include "shell/SceneNames.h"

extern char** environ;

namespace {

using bench::FrameTimes;
namespace fs = std::filesystem;

// From the harness being made (the app's whole Start: backend, render system, data folder,
// preferences, the scene's build) to the end of the first frame, with the start scene as the
// first scene and a fresh data folder each run, as on a first start. "ms" is the median of the
// runs, "first_ms" the first run of this process (fonts and pictures not yet cached).
void BM_StartSceneColdStartHeadless(benchmark::State& state) {
  FrameTimes times;
  for (auto _ : state) {
    std::unique_ptr<app::Harness> h;
    bool started = false;
    const double t = bench::SecondsOf([&] {
      app::HarnessOptions o;
      o.scene = shell::SceneNames::StartScene;
      h = std::make_unique<app::Harness>(o);
      started = h->IsStarted();
      if (started) h->Frames(1);
    });
    if (!started || h->GetEngine().Scenes().ActiveSceneName() != shell::SceneNames::StartScene) {
      state.SkipWithError("the app did not start on the start scene");
      return;
    }
    state.SetIterationTime(t);
    times.Add(t);
    h.reset();
  }
  bench::ReportSeconds(state, "", times.Median());
  bench::ReportSeconds(state, "first_", times.seconds.front());
}
BENCHMARK(BM_StartSceneColdStartHeadless)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

// The program beside this benchmark's folder (build/bench/mandalight_bench -> build/mandalight).
std::string ProgramPath() {
  char buffer[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return (fs::path(std::string(buffer, static_cast<size_t>(n))).parent_path().parent_path() /
          "mandalight")
      .string();
}

// Seconds from spawning the program until the state dump written after its first frame
// appears (looked for every 0.2 ms), and the program's exit code; -1 when it did not get there.
double SecondsToFirstFrame(const std::vector<std::string>& args, const fs::path& dump,
                           int& exitCode) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::error_code ec;
  fs::remove(dump, ec);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1.0;
  double seconds = -1.0;
  int status = 0;
  for (;;) {
    if (fs::exists(dump, ec)) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      break;
    }
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return fs::exists(dump, ec)
                 ? std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()
                 : -1.0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  waitpid(pid, &status, 0);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return seconds;
}

// The program as a user starts it, to the end of its first frame: a fresh data folder each run
// (a first start) and a one-line replay that writes the state dump after the first frame. The
// dump itself (a few hundred nodes as JSON) is included, so the figures are a little high.
// Argument 0: headless; 1: in a window (skipped without a display), audio device included.
void BM_StartSceneColdStartProgram(benchmark::State& state) {
  const bool windowed = state.range(0) != 0;
  if (windowed && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under Xvfb for the windowed figure)");
    return;
  }
  const std::string program = ProgramPath();
  if (program.empty() || !fs::exists(program)) {
    state.SkipWithError("the mandalight program is not beside the benchmarks");
    return;
  }
  const fs::path dir =
      fs::temp_directory_path() / ("mandalight-start-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path replay = dir / "first-frame.txt";
  const fs::path dump = dir / "first-frame.json";
  std::ofstream(replay) << "dump " << dump.string() << "\n";
  FrameTimes times;
  int run = 0;
  for (auto _ : state) {
    const fs::path data = dir / ("data" + std::to_string(run++));
    std::vector<std::string> args = {program,       "--size",    "1080x1920", "--data-dir",
                                     data.string(), "--offline", "--replay",  replay.string()};
    if (!windowed) args.insert(args.begin() + 1, "--headless");
    int exitCode = -1;
    const double t = SecondsToFirstFrame(args, dump, exitCode);
    if (t < 0.0 || exitCode != 0) {
      state.SkipWithError("the program did not reach its first frame");
      break;
    }
    state.SetIterationTime(t);
    times.Add(t);
  }
  if (!times.seconds.empty()) {
    bench::ReportSeconds(state, "", times.Median());
    bench::ReportSeconds(state, "first_", times.seconds.front());
    bench::ReportSeconds(state, "max_", times.Max());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_StartSceneColdStartProgram)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

// The idle title screen: frames in which the mandala has turned a step (every strip drawn again
// at its new angle) and, for comparison, frames in which nothing changed. "ms" is the median
// turning frame; "still_ms" the median frame without a change.
void BM_StartSceneTurningFrame(benchmark::State& state) {
  app::HarnessOptions o;
  o.scene = shell::SceneNames::StartScene;
  app::Harness h(o);
  if (!h.IsStarted()) {
    state.SkipWithError("the app did not start");
    return;
  }
  h.Frames(10);
  engine::Node* node = h.GetEngine().Find("TitleMandala");
  auto* mandala = node ? node->GetComponent<scenes::TitleMandala>() : nullptr;
  if (!mandala) {
    state.SkipWithError("no title mandala");
    return;
  }
  FrameTimes turning, still;
  for (auto _ : state) {
    const float before = node->GetLocalRotation().EulerZ();
    const double t = bench::SecondsOf([&] { h.Frames(1); });
    state.SetIterationTime(t);
    (node->GetLocalRotation().EulerZ() != before ? turning : still).Add(t);
  }
  if (!turning.seconds.empty()) bench::ReportSeconds(state, "", turning.Median());
  if (!still.seconds.empty()) bench::ReportSeconds(state, "still_", still.Median());
}
BENCHMARK(BM_StartSceneTurningFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);

}  // namespace
