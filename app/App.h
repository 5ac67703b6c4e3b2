// App: the one program, on either backend. Start sets everything up in order (log, backend,
// engine and render system, random seed, data folder, preferences, audio, scenes, the first
// scene); StepFrame runs one frame through the backend; Finish saves the preferences and closes
// everything. Run does all three (reading the replay file first, when there is one, and then
// driving it instead of waiting for the user to quit; in a window without a replay it sleeps
// between frames while nothing needs the next one). The headless
// harness uses the same Start/StepFrame/Finish, so tests run the real program. It does not
// parse the command line (CommandLine) or know any scene's content (scenes/).
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/backend/IdleWait.h"

namespace engine {
class Backend;
class Engine;
class RenderSystem;
}  // namespace engine

namespace app {

class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The whole program: Start, the frame loop (or the replay) until quit, Finish. Returns the
  // exit code: 0, 1 when the app cannot start or cannot save its preferences at the end, 2 for a
  // bad replay line or an unknown scene. SIGINT and SIGTERM end the run as quitting does (exit
  // code 0, preferences saved). Failures are written to stderr through the log.
  int Run(const CommandLineOptions& options);

  // Sets up the run and loads the first scene; false with a message and an exit code when the
  // app cannot start (among others: a missing or empty asset folder). Nothing is left open on
  // failure.
  bool Start(const CommandLineOptions& options, std::string& error, int& exitCode);
  // One frame: events, the frame clock, Engine::Frame, presenting, pacing.
  void StepFrame();
  // What the last frame leaves for the next one to do, as the interactive windowed loop sees it
  // after StepFrame: it waits for events while IdleWait::Decide says so.
  engine::IdleSignals IdleSignalsAfterFrame() const;
  bool IsQuitRequested() const;
  // Saves the preferences and closes the run; returns the app's exit code, 1 when the save failed
  // and the app had not quit with a code of its own. Safe to call twice.
  int Finish();
  bool IsRunning() const { return running_; }

  engine::Engine& GetEngine() { return *engine_; }
  engine::RenderSystem& GetRenderSystem() { return *renderSystem_; }
  engine::Backend& GetBackend() { return *backend_; }
  const CommandLineOptions& Options() const { return options_; }
  const std::string& Language() const { return language_; }  // see DeviceLanguage

  // The scene loaded when --scene is not given.
  static std::string DefaultSceneName(const engine::Engine& engine);
  // The device language: --lang, else the POSIX locale of the environment, else "en".
  static std::string DeviceLanguage(const CommandLineOptions& options);
  // The runtime asset folder: $MANDALIGHT_ASSET_DIR, else "assets" beside the binary, else the
  // build's asset folder.
  static std::string FindAssetFolder();

 private:
  void Close();

  CommandLineOptions options_;
  std::unique_ptr<engine::Backend> backend_;
  std::unique_ptr<engine::RenderSystem> renderSystem_;
  std::unique_ptr<engine::Engine> engine_;
  bool running_ = false;
  bool audioOpen_ = false;
  std::string language_;
};

}  // namespace app
