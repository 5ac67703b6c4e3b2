// Saving a drawing: the whole save from the read-back of the save camera's picture to both files
// on disk, against a plain libpng encode of the same 1024x1024 picture (compression level 1,
// SUB filter) in the same run; and the frames the drawing screen runs while a save is under way,
// paced at 60 Hz as a window would be, with the worker thread writing beside them.
#include <benchmark/benchmark.h>
#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "bench/DrawingScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/DataFolder.h"
#include "works/SaveTexture.h"
#include "works/SavedWorks.h"

namespace {

using bench::DrawingScreen;
using bench::FrameTimes;
using bench::SecondsOf;
using works::SaveTexture;

constexpr int kSize = SaveTexture::kImageSize;
constexpr int kStrokes = 60;  // finished strokes of 16 copies x 200 points: a busy drawing

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void FlushNothing(png_structp) {}

// The yardstick of the save: libpng alone, level 1, SUB filter, into memory. Rows top-down.
std::vector<uint8_t> PlainLibpng(const std::vector<uint8_t>& rgba, int width, int height) {
  std::vector<uint8_t> out;
  out.reserve(rgba.size());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, WriteToVector, FlushNothing);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The drawing screen with a busy drawing. The capture node itself is left off.
struct SaveScreen {
  DrawingScreen s{16, 1080, 1920};
  engine::Node* camera = nullptr;
  engine::RenderTexture* rt = nullptr;
  explicit SaveScreen(int strokes = kStrokes) {
    s.AddStrokes(strokes);
    s.h->Frames(4);
    camera = s.h->GetEngine().Find("saveImageCamera");
    engine::Node* capture = s.h->GetEngine().Find("saveImage");
    auto* save = capture ? capture->GetComponent<SaveTexture>() : nullptr;
    rt = save ? save->rt.Get() : nullptr;
  }
  bool IsReady() const { return camera && rt; }
};

// The whole save: the read-back (the copy of the render texture the main thread makes) and the
// worker's job (straight alpha, the thumbnail, both encodes, both files written, flushed and
// renamed). "ms"/"xM": the save, median; "libpng_ms"/"libpng_xM": the plain encode of the same
// picture, median, measured in the same loop; "ratio": the two medians; "kB": the large file.
void BM_SaveWholeAgainstPlainLibpng(benchmark::State& state) {
  SaveScreen screen;
  if (!screen.IsReady()) {
    state.SkipWithError("no capture node on the drawing screen");
    return;
  }
  screen.camera->SetActive(true);
  // The save camera draws a large drawing over several frames: the picture is read once whole.
  screen.s.h->Frames(2);
  for (int i = 0; i < 3000 && !screen.rt->IsComplete(); ++i) screen.s.h->Frames(1);
  const engine::Image& source = screen.rt->GetImage();
  const std::string works = works::SavedWorks::WorksFolder();
  const std::string thumbs = works::SavedWorks::ThumbsFolder();
  std::string error;
  engine::DataFolder::CreateDirectory(thumbs, error);
  const std::vector<uint8_t> straight = SaveTexture::Straight(source);

  FrameTimes save, plain;
  double kilobytes = 0.0;
  for (auto _ : state) {
    works::SaveResult result;
    const double t = SecondsOf([&] {
      works::SaveRequest request;
      request.canvas = engine::Image(kSize, kSize);
      std::memcpy(request.canvas.Data(), source.Data(), request.canvas.ByteSize());
      request.worksFolder = works;
      request.thumbsFolder = thumbs;
      request.firstNumber = 0;
      result = SaveTexture::WriteWork(request);
    });
    std::vector<uint8_t> png;
    const double p = SecondsOf([&] { png = PlainLibpng(straight, kSize, kSize); });
    benchmark::DoNotOptimize(png.data());
    state.PauseTiming();
    if (!result.saved) {
      state.SkipWithError(result.error.c_str());
      return;
    }
    save.Add(t);
    plain.Add(p);
    const std::string tag = works::SavedWorks::WorkTag(result.number);
    kilobytes =
        static_cast<double>(std::filesystem::file_size(works::SavedWorks::SavedWorkPath(tag))) /
        1024.0;
    std::filesystem::remove(works::SavedWorks::SavedWorkPath(tag));
    std::filesystem::remove(works::SavedWorks::ThumbPath(tag));
    state.ResumeTiming();
  }
  bench::ReportSeconds(state, "", save.Median());
  bench::ReportSeconds(state, "libpng_", plain.Median());
  state.counters["ratio"] = save.Median() / plain.Median();
  state.counters["kB"] = kilobytes;
}
BENCHMARK(BM_SaveWholeAgainstPlainLibpng)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);

// The frames of a save as a window runs them: 60 Hz, each frame followed by a sleep to its
// deadline, the worker thread writing meanwhile (the real-clock path of the capture). From the
// press on the finish button to the frame that asks for the share scene. "max_ms"/"max_xM": the
// slowest of those frames, the scene load excluded; "max_frames": the same in 60 Hz frame
// times; "release_ms": the release on the button, the frame in which the save camera draws the
// whole drawing for the first time; "after_max_ms": the slowest frame after it (read-back,
// waiting for the worker, the hand-back); "load_ms": the frame that builds the share scene;
// "frames": how many frames the save took. The argument: finished strokes on the canvas.
void BM_SaveFrameStalls(benchmark::State& state) {
  constexpr double kFrame = 1.0 / 60.0;
  FrameTimes slowest, releases, after, loads, counts;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh drawing screen with the same drawing for every save (not timed).
    auto fresh = std::make_unique<SaveScreen>(static_cast<int>(state.range(0)));
    SaveScreen& screen = *fresh;
    if (!screen.IsReady()) {
      state.SkipWithError("no capture node on the drawing screen");
      return;
    }
    state.ResumeTiming();
    const bool headless = engine::Application::headless;
    engine::Application::headless = false;
    FrameTimes times;
    double load = 0.0;
    engine::Vector2 point;
    if (!screen.s.h->GetDriver().NodeScreenPoint("ShareButton", point)) {
      engine::Application::headless = headless;
      state.SkipWithError("no finish button");
      return;
    }
    auto paced = [&](auto&& step) {
      const auto start = std::chrono::steady_clock::now();
      const double t = SecondsOf(step);
      std::this_thread::sleep_until(start + std::chrono::duration<double>(kFrame));
      return t;
    };
    times.Add(paced([&] { screen.s.h->GetDriver().DownAtScreen(point); }));
    times.Add(paced([&] { screen.s.h->GetDriver().UpAtScreen(point); }));
    engine::Engine& engine = screen.s.h->GetEngine();
    for (int i = 0; i < 3000; ++i) {
      const double t = paced([&] { screen.s.h->Frames(1); });
      if (engine.Scenes().ActiveSceneName() != shell::SceneNames::MainScene) {
        load = t;
        break;
      }
      times.Add(t);
    }
    engine::Application::headless = headless;
    state.PauseTiming();
    if (engine.Scenes().ActiveSceneName() == shell::SceneNames::MainScene) {
      state.SkipWithError("the save did not reach the share scene");
      return;
    }
    slowest.Add(times.Max());
    releases.Add(times.seconds[1]);
    double rest = 0.0;
    for (size_t i = 2; i < times.seconds.size(); ++i) rest = std::max(rest, times.seconds[i]);
    after.Add(rest);
    loads.Add(load);
    counts.Add(static_cast<double>(times.seconds.size()));
    fresh.reset();
    state.ResumeTiming();
  }
  bench::ReportSeconds(state, "max_", slowest.Max());
  state.counters["max_frames"] = slowest.Max() / kFrame;
  bench::ReportSeconds(state, "release_", releases.Median());
  bench::ReportSeconds(state, "after_max_", after.Max());
  bench::ReportSeconds(state, "load_", loads.Median());
  state.counters["frames"] = counts.Median();
}
BENCHMARK(BM_SaveFrameStalls)
    ->ArgName("strokes")
    ->Arg(kStrokes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
// A very large drawing (about 16 times the busy one; a minute and more to set up each time).
BENCHMARK(BM_SaveFrameStalls)
    ->ArgName("strokes")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
