// The My Works gallery with 500 works, as whole app frames through the headless harness: from
// the moment the gallery is asked for (built and shown over the start scene) to the frame in
// which the first screenful of thumbnails shows, and to the frame in which all 500 do; then one
// frame of the list scrolled by a finger. Figures in ms and as multiples of M (see
// bench/Yardstick.h); a 60 Hz frame is 16.7 ms.
//
// The works come from scripts/make-gallery-fixture.py: the folder named by the environment
// variable MANDALIGHT_GALLERY_FIXTURE, or one the benchmark makes with that script (found beside
// the source tree) in a temporary folder and removes again.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Harness.h"
#include "bench/DrawingScreen.h"
#include "bench/Yardstick.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Png.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "scenes/gallery/GalleryParts.h"
#include "shell/SceneNames.h"
#include "works/MyWorksControler.h"
#include "works/MyWorksWrapperController.h"
#include "works/SavedWorks.h"

extern char** environ;

namespace {

using bench::FrameTimes;

constexpr int kWorks = 500;

// The fixture's folder for this process: made once, removed at exit when made here.
class Fixture {
 public:
  static const std::string& Folder() {
    static Fixture fixture;
    return fixture.folder_;
  }
  ~Fixture() {
    if (!made_) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  Fixture() {
    if (const char* given = std::getenv("MANDALIGHT_GALLERY_FIXTURE")) {
      folder_ = given;
      return;
    }
    folder_ = (std::filesystem::temp_directory_path() /
               ("mandalight-gallery-bench-" + std::to_string(::getpid())))
                  .string();
    const std::string script = (std::filesystem::path(__FILE__).parent_path().parent_path() /
                                "scripts/make-gallery-fixture.py")
                                   .string();
    const std::string count = std::to_string(kWorks);
    // The script's arguments as a vector, never through a shell.
    std::vector<char*> argv = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                               const_cast<char*>(folder_.c_str()), const_cast<char*>(count.c_str()),
                               nullptr};
    pid_t pid = 0;
    int status = 0;
    made_ = true;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      folder_.clear();
  }
  std::string folder_;
  bool made_ = false;
};

// A run of the app over a copy-free view of the fixture: the data folder is the fixture itself
// (the gallery only reads it while nothing is deleted).
struct GalleryRun {
  app::Harness h;
  explicit GalleryRun(int width, int height)
      : h([&] {
          app::HarnessOptions o;
          o.width = width;
          o.height = height;
          o.dataDir = Fixture::Folder();
          // Not the start scene: its loader would build the gallery before the clock starts.
          o.scene = shell::SceneNames::MainScene;
          return o;
        }()) {}
  works::MyWorksControler* Gallery() {
    works::MyWorksWrapperController* w = works::MyWorksWrapperController::instance.Get();
    return w ? w->myWorksController.Get() : nullptr;
  }
  // The elements whose cell is on the screen, in the list's viewport.
  std::vector<engine::Node*> OnScreen() {
    std::vector<engine::Node*> out;
    works::MyWorksControler* g = Gallery();
    engine::Node* holder = g ? g->myWorkElementHolder.Get() : nullptr;
    const auto* view =
        g && g->scroll ? g->scroll->GetNode()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!holder || !view) return out;
    const engine::Rect v = view->ScreenRect();
    for (size_t i = 0; i < holder->GetChildCount(); ++i) {
      engine::Node* e = holder->GetChild(i);
      const engine::Rect r = e->GetComponent<engine::ui::RectTransform>()->ScreenRect();
      if (r.y < v.y + v.height && r.y + r.height > v.y) out.push_back(e);
    }
    return out;
  }
  static bool HasPicture(engine::Node* element) {
    const auto* image = element->GetChild(1)->GetComponent<engine::ui::Image>();
    return image && image->sprite;
  }
};

// From the request (the build and the show, in the frame that raises them) to the end of the
// frame that shows every thumbnail on the screen ("first_ms"), and to the end of the frame that
// shows all 500 ("all_ms"); "build_ms" is the request itself (the elements made, the workers
// given their jobs, the gallery shown), "first_frames" and "all_frames" count the frames.
void BM_GalleryOpen(benchmark::State& state) {
  if (Fixture::Folder().empty()) {
    state.SkipWithError("no fixture: scripts/make-gallery-fixture.py did not run");
    return;
  }
  FrameTimes firsts, alls, frames, allFrames, builds;
  for (auto _ : state) {
    state.PauseTiming();
    GalleryRun run(1080, 1920);
    if (!run.h.IsStarted()) {
      state.SkipWithError(("the app did not start: " + run.h.StartError()).c_str());
      return;
    }
    run.h.Frames(2);
    scenes::BuildGallery();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    works::MyWorksWrapperController::instance->CreateWorksOnStart();
    works::MyWorksWrapperController::instance->SetupMyWorksSettings();
    builds.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    double first = 0.0;
    int firstFrames = 0;
    for (int frame = 1; frame < 100000; ++frame) {
      run.h.Frames(1);
      const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (first == 0.0) {
        const std::vector<engine::Node*> shown = run.OnScreen();
        if (!shown.empty() && std::all_of(shown.begin(), shown.end(), GalleryRun::HasPicture)) {
          first = t;
          firstFrames = frame;
        }
      }
      if (run.Gallery()->ThumbnailsPending() == 0) {
        if (first == 0.0) first = t;
        alls.Add(t);
        allFrames.Add(frame);
        break;
      }
    }
    state.PauseTiming();
    if (run.Gallery()->ThumbnailsShown() != kWorks) {
      state.SkipWithError("not every thumbnail was shown");
      break;
    }
    firsts.Add(first);
    frames.Add(firstFrames);
    state.ResumeTiming();
  }
  if (!firsts.seconds.empty()) {
    bench::ReportSeconds(state, "first_", firsts.Median());
    bench::ReportSeconds(state, "all_", alls.Median());
    bench::ReportSeconds(state, "max_all_", alls.Max());
    bench::ReportSeconds(state, "build_", builds.Median());
    state.counters["first_frames"] = frames.Median();
    state.counters["all_frames"] = allFrames.Median();
  }
}
BENCHMARK(BM_GalleryOpen)->Unit(benchmark::kMillisecond)->Iterations(8);

// The workers alone: from the build to the moment every thumbnail is decoded, with no frame run
// meanwhile ("ms"), on the gallery's 4 worker threads.
void BM_GalleryDecodeAll(benchmark::State& state) {
  if (Fixture::Folder().empty()) {
    state.SkipWithError("no fixture: scripts/make-gallery-fixture.py did not run");
    return;
  }
  FrameTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    GalleryRun run(1080, 1920);
    if (!run.h.IsStarted()) {
      state.SkipWithError(("the app did not start: " + run.h.StartError()).c_str());
      return;
    }
    run.h.Frames(2);
    scenes::BuildGallery();
    state.ResumeTiming();
    const double t = bench::SecondsOf([&] {
      works::MyWorksWrapperController::instance->CreateWorksOnStart();
      while (run.Gallery()->ThumbnailsDecoded() < kWorks)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    times.Add(t);
  }
  if (!times.seconds.empty()) {
    bench::ReportSeconds(state, "", times.Median());
    bench::ReportSeconds(state, "max_", times.Max());
  }
}
BENCHMARK(BM_GalleryDecodeAll)->Unit(benchmark::kMillisecond)->Iterations(8);

// One frame of the list dragged by a finger, all 500 thumbnails loaded: the median frame of a
// slow drag down the list and back ("ms"), and the slowest ("max_ms").
void BM_GalleryScrollFrame(benchmark::State& state) {
  if (Fixture::Folder().empty()) {
    state.SkipWithError("no fixture: scripts/make-gallery-fixture.py did not run");
    return;
  }
  GalleryRun run(1080, 1920);
  if (!run.h.IsStarted()) {
    state.SkipWithError(("the app did not start: " + run.h.StartError()).c_str());
    return;
  }
  run.h.Frames(2);
  scenes::BuildGallery();
  works::MyWorksWrapperController::instance->CreateWorksOnStart();
  works::MyWorksWrapperController::instance->SetupMyWorksSettings();
  for (int i = 0; i < 100000 && run.Gallery()->ThumbnailsPending() > 0; ++i) {
    run.h.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  run.h.Frames(2);
  FrameTimes times;
  const float x = 540.0f;
  float y = 1500.0f, step = -18.0f;
  run.h.Down(x, y);
  for (auto _ : state) {
    y += step;
    if (y < 400.0f || y > 1600.0f) {
      // Turn round without lifting the finger, so every frame is a dragging frame.
      step = -step;
      y += 2 * step;
    }
    const double t = bench::SecondsOf([&] { run.h.Move(x, y); });
    state.SetIterationTime(t);
    times.Add(t);
  }
  run.h.Up(x, y);
  bench::ReportSeconds(state, "", times.Median());
  bench::ReportSeconds(state, "max_", times.Max());
}
BENCHMARK(BM_GalleryScrollFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

}  // namespace

namespace {

// One thumbnail read through the app's file reader and decoded, on the calling thread: what each
// of the gallery's workers does per work.
void BM_GalleryThumbnailDecode(benchmark::State& state) {
  if (Fixture::Folder().empty()) {
    state.SkipWithError("no fixture: scripts/make-gallery-fixture.py did not run");
    return;
  }
  FrameTimes times;
  int n = 0;
  for (auto _ : state) {
    const std::string path = Fixture::Folder() + "/SavedWorks/thumbs/thumb" +
                             works::SavedWorks::WorkTag(n++ % kWorks) + ".png";
    bool ok = false;
    const double t = bench::SecondsOf([&] {
      std::vector<uint8_t> bytes;
      std::string error;
      ok = engine::DataFolder::ReadFile(path, engine::FileKind::Picture, bytes, error) &&
           engine::Png::Decode(bytes, path, error).has_value();
    });
    if (!ok) {
      state.SkipWithError("a thumbnail did not decode");
      break;
    }
    state.SetIterationTime(t);
    times.Add(t);
  }
  if (!times.seconds.empty()) bench::ReportSeconds(state, "", times.Median());
}
BENCHMARK(BM_GalleryThumbnailDecode)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

}  // namespace
