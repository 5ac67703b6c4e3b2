// Opening a work in the full-screen viewer, as whole app frames through the headless harness:
// the frame that ends with the load of "4. FullScreenScene" (the teardown of the screen before
// and the viewer's build, which starts the work's decode on a worker), the first frame after it
// (the loader) and the second (the picture, taken from the worker, waiting for it if it is not
// done). Frames follow each other at once here, without the 16.7 ms of a 60 Hz window between
// them, so the second frame's wait is the most it can be. Beside them, reading and decoding the
// 1024 x 1024 work alone on the calling thread: what the load frame would cost without the
// worker. Figures in ms and as multiples of M (see bench/Yardstick.h).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "bench/DrawingScreen.h"
#include "bench/Yardstick.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "shell/SceneNames.h"
#include "works/FullScreenController.h"
#include "works/MyWorksControler.h"

namespace {

using bench::FrameTimes;

// A saved work as a capture writes it (PNG at the fast setting): glowing petals and rings over a
// dark ground, soft edges everywhere, so it compresses as a drawing does.
void WriteWork(const std::string& dataDir, const std::string& tag) {
  constexpr int kSide = 1024;
  std::vector<engine::Color32> pixels(static_cast<size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = static_cast<float>(x - kSide / 2), dy = static_cast<float>(y - kSide / 2);
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::atan2(dy, dx);
      float glow = 0.0f;
      for (int k = 1; k <= 4; ++k) {
        const float petal = 90.0f * k + 60.0f * std::cos(12.0f * a + 0.9f * k);
        glow += std::exp(-std::pow((r - petal) / (4.0f + k), 2.0f));
      }
      const auto c = [](float v) { return static_cast<uint8_t>(std::min(255.0f, v)); };
      pixels[static_cast<size_t>(y) * kSide + x] = {c(8 + 240 * glow), c(8 + 90 * glow),
                                                    c(20 + 255 * glow), 255};
    }
  }
  std::filesystem::create_directories(dataDir + "/SavedWorks/thumbs");
  engine::Png::EncodeFile(dataDir + "/SavedWorks/SavedWork" + tag + ".png", pixels, kSide, kSide);
}

bool IsPictureShown(app::Harness& h) {
  const engine::Node* holder = h.GetEngine().Find("imageHolder");
  const auto* image = holder ? holder->GetComponent<engine::ui::Image>() : nullptr;
  return image && holder->IsActiveInHierarchy() && image->sprite.Get();
}

// "ms" is the three frames' sum (median of the runs); "load_", "first_" and "second_" the
// frames; "max_" the slowest sum. An iteration whose picture is not shown on the second frame
// after the load stops the run with an error. paced:1 lets each frame take at least 16.7 ms of
// wall time before the next begins, as a 60 Hz window does (the rest of the frame is slept, and
// the worker decodes meanwhile); the figures are the frames' own work.
void BM_ViewerOpen(benchmark::State& state) {
  const bool paced = state.range(0) != 0;
  const auto frame = [&](app::Harness& h) {
    const double t = bench::SecondsOf([&] { h.Frames(1); });
    if (paced && t < 1.0 / 60.0) ::usleep(static_cast<useconds_t>((1.0 / 60.0 - t) * 1e6));
    return t;
  };
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("mandalight-viewer-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  WriteWork(dir.string(), "41");
  works::MyWorksControler::imageIndexForFullScreen = "41";
  {
    app::HarnessOptions o;
    o.scene = shell::SceneNames::FullScreenScene;
    o.dataDir = dir.string();
    app::Harness h(o);
    if (!h.IsStarted()) {
      state.SkipWithError(("the app did not start: " + h.StartError()).c_str());
      return;
    }
    h.Frames(3);
    FrameTimes sums, loads, firsts, seconds;
    for (auto _ : state) {
      h.GetEngine().Scenes().LoadScene(shell::SceneNames::FullScreenScene);
      const double load = frame(h);
      const double first = frame(h);
      const double second = frame(h);
      state.PauseTiming();
      if (!IsPictureShown(h)) {
        state.SkipWithError("the viewer did not show the work on the second frame");
        break;
      }
      state.SetIterationTime(load + first + second);
      sums.Add(load + first + second);
      loads.Add(load);
      firsts.Add(first);
      seconds.Add(second);
      state.ResumeTiming();
    }
    if (!sums.seconds.empty()) {
      bench::ReportSeconds(state, "", sums.Median());
      bench::ReportSeconds(state, "load_", loads.Median());
      bench::ReportSeconds(state, "first_", firsts.Median());
      bench::ReportSeconds(state, "second_", seconds.Median());
      bench::ReportSeconds(state, "max_", sums.Max());
    }
  }
  works::MyWorksControler::imageIndexForFullScreen.clear();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ViewerOpen)
    ->ArgName("paced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

// Reading, decoding and applying the work alone, on the calling thread.
void BM_ViewerWorkDecode(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("mandalight-viewer-decode-" + std::to_string(::getpid()));
  WriteWork(dir.string(), "41");
  const std::string path = (dir / "SavedWorks/SavedWork41.png").string();
  FrameTimes times;
  for (auto _ : state) {
    bool ok = false;
    engine::Texture2D texture(0, 0);
    std::string error;
    const double t =
        bench::SecondsOf([&] { ok = works::FullScreenController::LoadWork(path, texture, error); });
    if (!ok) {
      state.SkipWithError("the work did not decode");
      break;
    }
    state.SetIterationTime(t);
    times.Add(t);
  }
  if (!times.seconds.empty()) bench::ReportSeconds(state, "", times.Median());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ViewerWorkDecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
