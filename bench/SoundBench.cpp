// The sound controller's cost to the first frame: what building it takes on the main thread
// ("ms": the builder with the three effects decoded and the music handed to its worker) against
// what decoding the minute of music there would have taken ("sync_music_ms"), and the worker's
// time until the music is ready ("worker_ms"). Arg 0: audio closed (headless: the music is only
// measured); arg 1: SDL's dummy audio device open, so the music is decoded into the mixer's format
// as in a windowed run. Every figure is the median of the runs, also as a ratio to M.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/DrawingScreen.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "scenes/SoundBuilder.h"
#include "shell/SoundController.h"

namespace {

void BM_SoundControllerBuild(benchmark::State& state) {
  const bool device = state.range(0) == 1;
  if (engine::Application::assetPath.empty())
    engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
  const bool wasHeadless = engine::Application::headless;
  if (device) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Application::headless = false;
    if (!engine::Audio::Open()) {
      engine::Application::headless = wasHeadless;
      state.SkipWithError("SDL's dummy audio device cannot be opened");
      return;
    }
  } else {
    engine::Application::headless = true;
  }
  const char* const wav[] = {".wav", nullptr};
  const std::string musicFile = engine::Resources::FindAssetFile("Sounds/BackgroundMusic", wav);
  std::vector<uint8_t> musicBytes;
  engine::DataFolder::ReadFile(musicFile, musicBytes);
  bench::FrameTimes build, worker, sync;
  for (auto _ : state) {
    engine::PreferenceStore::Reset();
    {
      engine::Engine e;
      e.BeginBuild();
      engine::Ref<shell::SoundController> sound;
      const double built = bench::SecondsOf([&] {
        sound = scenes::BuildSoundController();
        e.EndBuild();
      });
      const double ready =
          built + bench::SecondsOf([&] { sound->MusicBackgroundClip->WaitUntilDecoded(); });
      state.SetIterationTime(built);
      build.Add(built);
      worker.Add(ready);
      std::string error;
      sync.Add(bench::SecondsOf([&] { engine::AudioClip::Decode("music", musicBytes, error); }));
    }
  }
  bench::ReportSeconds(state, "", build.Median());
  bench::ReportSeconds(state, "worker_", worker.Median());
  bench::ReportSeconds(state, "sync_music_", sync.Median());
  if (device) engine::Audio::Close();
  engine::Application::headless = wasHeadless;
  engine::PreferenceStore::Reset();
}
BENCHMARK(BM_SoundControllerBuild)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

}  // namespace
