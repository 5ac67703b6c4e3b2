// App: start-up order, the frame loop and shut-down. Start-up is ordered so that each step can
// fail with a clear message before anything later is opened, and so that the log is open first
// to record the rest.
#include "app/App.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/Driver.h"
#include "app/Replay.h"
#include "engine/audio/Audio.h"
#include "engine/backend/QuitSignals.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Animator.h"
#include "platform/DesktopHost.h"
#include "platform/HostActivity.h"
#include "platform/RecordingHost.h"
#include "scenes/Scenes.h"
#include "shell/SceneNames.h"

namespace app {
namespace {

std::string ExecutablePath() {
  char buffer[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Every screen draws from the asset folder, so a run without one would only show a broken UI.
bool CheckAssetFolder(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (!fs::exists(status))
    error = "the asset folder " + folder + " is missing";
  else if (!fs::is_directory(status))
    error = "the asset folder " + folder + " is not a folder";
  else if (fs::directory_iterator(folder, ec) == fs::directory_iterator())
    error = ec ? "cannot read the asset folder " + folder + ": " + ec.message()
               : "the asset folder " + folder + " is empty";
  else
    return true;
  return false;
}

// The quit signals are handled for the whole of App::Run, and only there: a test process that
// runs the app in-process keeps its own.
struct QuitSignalScope {
  QuitSignalScope() { engine::QuitSignals::Install(); }
  ~QuitSignalScope() { engine::QuitSignals::Restore(); }
  QuitSignalScope(const QuitSignalScope&) = delete;
  QuitSignalScope& operator=(const QuitSignalScope&) = delete;
};

}  // namespace

App::App() = default;

App::~App() { Finish(); }

std::string App::DefaultSceneName(const engine::Engine& engine) {
  using shell::SceneNames;
  if (engine.Scenes().HasScene(SceneNames::StartScene)) return SceneNames::StartScene;
  return engine.Scenes().HasScene(SceneNames::MainScene) ? SceneNames::MainScene : SceneNames::Demo;
}

std::string App::DeviceLanguage(const CommandLineOptions& options) {
  if (!options.lang.empty()) return options.lang;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));  // "pt_BR.UTF-8" -> "pt_BR"
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    return locale;
  }
  return "en";
}

std::string App::FindAssetFolder() {
  if (const char* env = std::getenv("MANDALIGHT_ASSET_DIR"); env && *env) return env;
  return engine::Resources::FindAssetFolder(ExecutablePath());
}

bool App::Start(const CommandLineOptions& options, std::string& error, int& exitCode) {
  Finish();
  options_ = options;
  exitCode = 1;
  // Process-wide state from an earlier run in this process (the test harness) is forgotten.
  engine::Application::quitRequested = false;
  engine::Application::quitCode = 0;
  engine::Input::Reset();
  engine::Log::ClearLines();
  engine::PreferenceStore::Reset();

  if (!options.logFile.empty() && !engine::Log::OpenFile(options.logFile)) {
    error = "cannot write the log file " + options.logFile;
    return false;
  }
  if (!options.hostLogFile.empty()) {
    // Calls are appended to whatever the file holds: it is the caller's, so nothing in it is
    // thrown away. Appending nothing checks that it can be written.
    std::string appendError;
    if (!engine::DataFolder::AppendToFile(options.hostLogFile, "", appendError)) {
      error = "cannot write the host log file " + options.hostLogFile;
      Close();
      return false;
    }
  }
  engine::Application::assetPath = FindAssetFolder();
  if (!CheckAssetFolder(engine::Application::assetPath, error)) {
    Close();
    return false;
  }

  if (options.headless)
    backend_ = std::make_unique<engine::HeadlessBackend>();
  else
    backend_ = std::make_unique<engine::SdlBackend>();
  engine::BackendOptions backendOptions;
  backendOptions.width = options.width;
  backendOptions.height = options.height;
  backendOptions.fps = options.fps;
  if (!backend_->Open(backendOptions, error)) {
    Close();
    return false;
  }

  engine_ = std::make_unique<engine::Engine>();
  renderSystem_ = std::make_unique<engine::RenderSystem>(backend_->Width(), backend_->Height());
  engine_->SetRenderer(renderSystem_.get());

  uint64_t seed = options.seed;
  if (!options.hasSeed && !options.headless) seed = std::random_device{}();
  engine::Random::Seed(seed);
  engine::Application::internetReachability =
      options.network == Network::Online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                         : engine::NetworkReachability::NotReachable;
  language_ = DeviceLanguage(options);
  engine::Application::language = language_;

  std::string folderError;
  if (!engine::DataFolder::Prepare(options.dataDir, folderError)) {
    error = "cannot use the data folder: " + folderError;
    Close();
    return false;
  }
  engine::PreferenceStore::Open(engine::Application::persistentDataPath);
  // The host before the first scene: the bridge calls it as soon as it is enabled.
  if (options.headless) {
    platform::HostActivity::SetCurrent(
        std::make_unique<platform::RecordingHost>(options.hostLogFile));
  } else {
    using Override = platform::DesktopHost::NetworkOverride;
    platform::DesktopHost::Options host;
    host.network = options.network == Network::Online    ? Override::Online
                   : options.network == Network::Offline ? Override::Offline
                                                         : Override::None;
    platform::HostActivity::SetCurrent(std::make_unique<platform::DesktopHost>(host));
  }
  engine::Application::internetReachability = platform::HostActivity::Current()->Reachability();
  // Sound: the windowed run opens the mixer (a failure leaves the app silent); headless never.
  engine::Audio::SetMuted(options.mute);
  if (!options.headless) audioOpen_ = engine::Audio::Open();

  scenes::RegisterAll(*engine_);
  const std::string scene = options.scene.empty() ? DefaultSceneName(*engine_) : options.scene;
  if (!engine_->Scenes().HasScene(scene)) {
    error = "no scene named \"" + scene + "\"; the scenes are:";
    for (const std::string& name : engine_->Scenes().SceneNames()) error += " \"" + name + "\"";
    exitCode = CommandLine::kUsageExitCode;
    Close();
    return false;
  }
  engine::Log::Message("mandalight " MANDALIGHT_VERSION " starting: scene \"" + scene + "\", " +
                       std::to_string(backend_->Width()) + "x" +
                       std::to_string(backend_->Height()) + (options.headless ? ", headless" : "") +
                       ", language " + language_);
  // The first scene is built before the first frame.
  engine_->LoadSceneNow(scene);
  running_ = true;
  if (!options.category.empty()) {
    std::string hostError;
    Driver(*this).Host("ActivateNewCategory", options.category, hostError);
  }
  exitCode = 0;
  return true;
}

void App::StepFrame() {
  if (!running_) return;
  if (const int signal = engine::QuitSignals::Take()) {
    engine::Log::Message(std::string("quitting on ") + engine::QuitSignals::Name(signal));
    engine::Application::Quit(0);
    return;
  }
  backend_->PollEvents(*renderSystem_);
  if (engine::Application::quitRequested) return;
  const double delta = backend_->BeginFrame();
  engine_->AdvanceIdleTime(backend_->IdleSeconds());
  engine_->Frame(delta);
  backend_->Present(*renderSystem_);
  backend_->EndFrame();
  // Headless runs never sleep: freed memory goes back after the first frame that leaves the
  // app idle, as the window would before it sleeps.
  if (backend_->IsHeadless() && engine_->HasFreedMemoryToReturn() &&
      engine::IdleWait::Decide(IdleSignalsAfterFrame()).waitForEvents)
    engine_->ReturnFreedMemory();
}

engine::IdleSignals App::IdleSignalsAfterFrame() const {
  engine::IdleSignals s;
  if (!running_) return s;
  s.engineNeedsFrame = engine_->NeedsNextFrame();
  s.animating = engine::ui::Animator::IsAnyInMotion();
  s.pointerHeld = engine::Input::Pointer().held || engine::Input::TouchCount() > 0;
  const engine::RenderStats& stats = renderSystem_->LastFrameStats();
  s.pictureChanged = stats.composedPixels > 0 || stats.itemsDrawn > 0 || stats.rebuilds > 0;
  s.eventsArrived = backend_->HadEvents();
  s.inputQueued = engine::Input::HasQueuedEvents();
  s.appTime = engine::Time::time;
  s.nextDeadline = engine_->NextTaskDeadline();
  s.frameSeconds = options_.fps > 0 ? 1.0 / options_.fps : 1.0 / 60.0;
  return s;
}

bool App::IsQuitRequested() const { return engine::Application::quitRequested; }

int App::Finish() {
  int code = engine::Application::quitCode;
  if (running_) {
    // The store has written its error line; the run ends with a failure so that a script (or
    // the user at a terminal) learns that this session's preferences were not kept.
    if (!engine::PreferenceStore::Save() && code == 0) code = 1;
    engine::Log::Message("mandalight quitting");
  }
  Close();
  return code;
}

void App::Close() {
  running_ = false;
  // The scene goes before the renderer it draws with, the window after both.
  engine_.reset();
  platform::HostActivity::SetCurrent(nullptr);  // after the scene, whose tasks may call it
  renderSystem_.reset();
  if (audioOpen_) engine::Audio::Close();
  audioOpen_ = false;
  if (backend_) backend_->Close();
  backend_.reset();
  engine::PreferenceStore::Reset();
  engine::Log::CloseFile();
}

int App::Run(const CommandLineOptions& options) {
  const QuitSignalScope quitSignals;
  Replay replay;
  if (!options.replayFile.empty()) {
    std::string error;
    if (!replay.Load(options.replayFile, error, ReplayLimits::ForOptions(options))) {
      engine::Log::Error(error);
      return CommandLine::kUsageExitCode;
    }
  }
  std::string error;
  int exitCode = 0;
  if (!Start(options, error, exitCode)) {
    engine::Log::Error(error);
    return exitCode;
  }
  int replayCode = 0;
  if (!options.replayFile.empty()) {
    Driver driver(*this);
    std::string replayError;
    if (!replay.Run(driver, replayError)) {
      engine::Log::Error(replayError);
      replayCode = CommandLine::kUsageExitCode;
    }
  } else {
    // The user's run: between frames the window sleeps until an event or until something is
    // due, unless the last frame left work for the next one (see IdleWait).
    while (!IsQuitRequested()) {
      StepFrame();
      if (!running_ || IsQuitRequested() || backend_->IsHeadless()) continue;
      const engine::IdleDecision idle = engine::IdleWait::Decide(IdleSignalsAfterFrame());
      if (idle.waitForEvents) {
        engine_->ReturnFreedMemory();
        backend_->WaitForEvents(*renderSystem_, idle.wakeAfter);
      }
    }
  }
  const int appCode = Finish();
  return replayCode != 0 ? replayCode : appCode;
}

}  // namespace app
