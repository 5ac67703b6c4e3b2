// The share screen as a user meets it right after a save, as whole app frames through the
// headless harness: from the frame in which the drawing screen asks for "3. ShareScene" to the
// first frame that shows the saved work, with the parts of it, and the reading and decoding of
// the 1024 x 1024 work alone for comparison. Figures in ms and as multiples of M (see
// bench/Yardstick.h); a 60 Hz frame is 16.7 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "bench/DrawingScreen.h"
#include "bench/Yardstick.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "platform/CommunicationController.h"
#include "shell/SceneNames.h"
#include "works/SavedWorks.h"
#include "works/ShareScreenScript.h"

namespace {

using bench::FrameTimes;

// A saved work as a capture writes it (PNG at the fast setting): glowing petals and rings in 16
// rotated copies over a dark ground, soft edges everywhere, so it compresses as a drawing does.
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
        const float petal = 90.0f * k + 60.0f * std::cos(16.0f * a + 0.7f * k);
        glow += std::exp(-std::pow((r - petal) / (4.0f + k), 2.0f));
      }
      const float ring = std::exp(-std::pow((r - 470.0f) / 8.0f, 2.0f));
      const auto c = [](float v) { return static_cast<uint8_t>(std::min(255.0f, v)); };
      pixels[static_cast<size_t>(y) * kSide + x] = {c(8 + 230 * glow + 40 * ring),
                                                    c(8 + 120 * glow + 200 * ring),
                                                    c(20 + 255 * glow + 255 * ring), 255};
    }
  }
  std::filesystem::create_directories(dataDir + "/SavedWorks/thumbs");
  engine::Png::EncodeFile(dataDir + "/SavedWorks/SavedWork" + tag + ".png", pixels, kSide, kSide);
}

// The drawing screen asks for the share screen; timed are the frame that ends with the load
// (the drawing screen's last frame, its teardown and the share screen's build) and the frame
// after it, the first that shows the work. "ms" is their sum (median of the runs), "load_ms" and
// "first_ms" the two frames, "max_ms" the slowest sum. handed_over: the work's picture is handed
// to the bridge first, as a save does (made untimed from the file), so the screen reads no
// file; otherwise it reads and decodes the file, as when it opens without a save before it.
void BM_ShareScreenOpen(benchmark::State& state) {
  const bool fromDrawing = state.range(0) != 0;
  const bool handedOver = state.range(1) != 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("mandalight-share-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  WriteWork(dir.string(), "41");
  {
    app::HarnessOptions o;
    o.scene = fromDrawing ? shell::SceneNames::MainScene : shell::SceneNames::ShareScene;
    o.dataDir = dir.string();
    app::Harness h(o);
    if (!h.IsStarted()) {
      state.SkipWithError(("the app did not start: " + h.StartError()).c_str());
      return;
    }
    h.Frames(2);
    FrameTimes sums, loads, firsts;
    const std::string workPath = works::SavedWorks::SavedWorkPath("41");
    for (auto _ : state) {
      if (handedOver) {
        state.PauseTiming();
        platform::CommunicationController* bridge =
            platform::CommunicationController::instance.Get();
        auto* picture = h.GetEngine().CreateAsset<engine::Texture2D>(0, 0);
        std::string error;
        if (!bridge || !works::ShareScreenScript::LoadWork(workPath, *picture, error)) {
          state.SkipWithError("no bridge, or the work did not decode");
          break;
        }
        bridge->HandOverSavedWork(workPath, picture);
        state.ResumeTiming();
      }
      h.GetEngine().Scenes().LoadScene(shell::SceneNames::ShareScene);
      const double load = bench::SecondsOf([&] { h.Frames(1); });
      const double first = bench::SecondsOf([&] { h.Frames(1); });
      state.PauseTiming();
      const engine::Node* holder = h.GetEngine().Find("imageHolder");
      if (h.GetEngine().Scenes().ActiveSceneName() != shell::SceneNames::ShareScene || !holder ||
          !holder->IsActiveInHierarchy()) {
        state.SkipWithError("the share screen did not show the work");
        break;
      }
      state.SetIterationTime(load + first);
      sums.Add(load + first);
      loads.Add(load);
      firsts.Add(first);
      if (fromDrawing) {
        h.GetEngine().Scenes().LoadScene(shell::SceneNames::MainScene);
        h.Frames(3);
      }
      state.ResumeTiming();
    }
    if (!sums.seconds.empty()) {
      bench::ReportSeconds(state, "", sums.Median());
      bench::ReportSeconds(state, "load_", loads.Median());
      bench::ReportSeconds(state, "first_", firsts.Median());
      bench::ReportSeconds(state, "max_", sums.Max());
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ShareScreenOpen)
    ->ArgNames({"from_drawing", "handed_over"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// Reading, decoding and applying the work alone, on the calling thread: what the screen would
// spend on the main thread in the load frame without the decode started while the scene is
// built.
void BM_ShareWorkDecode(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("mandalight-share-decode-" + std::to_string(::getpid()));
  WriteWork(dir.string(), "41");
  const std::string path = (dir / "SavedWorks/SavedWork41.png").string();
  FrameTimes times;
  for (auto _ : state) {
    bool ok = false;
    engine::Texture2D texture(0, 0);
    std::string error;
    const double t =
        bench::SecondsOf([&] { ok = works::ShareScreenScript::LoadWork(path, texture, error); });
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
BENCHMARK(BM_ShareWorkDecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace
