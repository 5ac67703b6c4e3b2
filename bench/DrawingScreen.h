// DrawingScreen: the real drawing screen ("2. MainScene") on the headless harness, for the
// benchmarks that time whole app frames, with the helpers they share: finished strokes added
// quickly, single frames and taps timed one frame at a time, figures reported beside M, and the
// process's resident memory. It asserts nothing and is not used by the tests.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/Harness.h"
#include "bench/Yardstick.h"
#include "drawing/DrawSim.h"
#include "engine/core/Node.h"
#include "engine/render/LineStrip.h"
#include "shell/SceneNames.h"

namespace bench {

// Resident memory of this process, MiB.
inline double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// Seconds that f takes on the wall clock.
template <typename F>
double SecondsOf(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Sets counters prefix + "ms" and prefix + "xM" to a time in seconds.
inline void ReportSeconds(benchmark::State& state, const std::string& prefix, double seconds) {
  state.counters[prefix + "ms"] = seconds * 1e3;
  state.counters[prefix + "xM"] = seconds / FrameMemcpySeconds();
}

// The times of single frames, seconds; the sum, the mean and the slowest.
struct FrameTimes {
  std::vector<double> seconds;
  void Add(double s) { seconds.push_back(s); }
  double Sum() const {
    double sum = 0.0;
    for (double s : seconds) sum += s;
    return sum;
  }
  double Mean() const {
    return seconds.empty() ? 0.0 : Sum() / static_cast<double>(seconds.size());
  }
  double Max() const {
    return seconds.empty() ? 0.0 : *std::max_element(seconds.begin(), seconds.end());
  }
  // The median, or 0 with no times; the middle pair's mean for an even count.
  double Median() const {
    if (seconds.empty()) return 0.0;
    std::vector<double> s = seconds;
    std::sort(s.begin(), s.end());
    const size_t n = s.size();
    return n % 2 ? s[n / 2] : 0.5 * (s[n / 2 - 1] + s[n / 2]);
  }
};

struct DrawingScreen {
  std::unique_ptr<app::Harness> h;
  drawing::DrawSim* sim = nullptr;

  // The screen at width x height after its first frame, strokes drawn in copies copies (set as
  // the pattern chooser sets it).
  explicit DrawingScreen(int copies = 32, int width = 1080, int height = 1920) {
    app::HarnessOptions o;
    o.scene = shell::SceneNames::MainScene;
    o.width = width;
    o.height = height;
    h = std::make_unique<app::Harness>(o);
    engine::Node* simNode = h->IsStarted() ? h->Find("DrawSim") : nullptr;
    sim = simNode ? simNode->GetComponent<drawing::DrawSim>() : nullptr;
    if (!sim) {
      // Nothing here can be measured: the assets are missing or the scene did not build.
      std::fprintf(stderr, "the drawing screen did not start: %s\n", h->StartError().c_str());
      std::exit(1);
    }
    h->Frames(1);
    sim->numberOfLines = copies;
  }

  // A finished stroke of `points` points per copy: pressed, its points appended straight to the
  // copies' strips (as held frames would), released; three frames in all.
  void AddStroke(int points, float phase) {
    h->Down(540.0f + 200.0f * std::cos(phase), 960.0f + 200.0f * std::sin(phase));
    for (const auto& dot : sim->dots) {
      auto* strip = dot->GetComponent<engine::LineStrip>();
      for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points);
        const engine::Vector3 local{0.3f + 2.0f * t, 0.5f * std::sin(phase + 6.0f * t),
                                    sim->zAxisOffset - 30.0f};
        strip->AddPosition(dot->GetParent()->TransformPoint(local));
      }
    }
    h->Up(540.0f, 960.0f);
  }
  // count finished strokes of 200 points per copy, started round the canvas centre.
  void AddStrokes(int count) {
    for (int i = 0; i < count; ++i) AddStroke(200, static_cast<float>(i) * 0.37f);
  }

  // The finished strokes (step holders) on the canvas.
  size_t StepCount() const {
    const engine::Node* steps = sim->ParentRuntimeHolderForSteps.Get();
    return steps ? steps->GetChildCount() : 0;
  }

  // One frame, timed.
  double TimedFrame() {
    return SecondsOf([&] { h->Frames(1); });
  }
  // A tap on the named node as the user makes it (its press frame and its release frame), each
  // frame timed into times. False, with no frame run, when no such node is seen.
  bool TimedTapNode(const std::string& name, FrameTimes& times) {
    engine::Vector2 point;
    if (!h->GetDriver().NodeScreenPoint(name, point)) return false;
    times.Add(SecondsOf([&] { h->GetDriver().DownAtScreen(point); }));
    times.Add(SecondsOf([&] { h->GetDriver().UpAtScreen(point); }));
    return true;
  }
};

}  // namespace bench
