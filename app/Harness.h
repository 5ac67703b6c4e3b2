// Harness: the real app on the headless backend, for scenario tests. It starts the App as the
// command line would (fixed frame clock, seed, screen size, a fresh temporary data folder that
// it removes again unless a folder was given) and drives it with the same commands as a replay,
// in window pixels from the top-left. It asserts nothing itself: tests read the node tree, the
// dump, the screen and the files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Driver.h"

namespace engine {
class Engine;
class Image;
class Node;
}  // namespace engine

namespace app {

struct HarnessOptions {
  int width = 1080;     // screen pixels
  int height = 1920;
  int fps = 60;         // frames per second of app time
  uint64_t seed = 1;
  std::string dataDir;  // empty: a fresh temporary folder, removed with the harness
  std::string scene;    // empty: the app's default first scene
  std::string lang;     // empty: "en", so tests do not follow the machine's locale
  std::string logFile;
  std::string hostLogFile;
  bool mute = false;
  bool touch = false;  // pointer actions touch with the first finger instead of mouse button 0
  Network network = Network::Default;  // as --online / --offline; headless default: offline
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  bool IsStarted() const { return started_; }
  const std::string& StartError() const { return startError_; }
  int StartExitCode() const { return startExitCode_; }
  const std::string& DataDir() const { return dataDir_; }

  void Frames(int count);
  void Wait(double seconds);
  void Down(float x, float y);
  void Move(float x, float y);
  void Up(float x, float y);
  void Tap(float x, float y);
  void Drag(float x1, float y1, float x2, float y2, int frames);
  void Hold(float x, float y, double seconds);
  bool TapNode(const std::string& name);
  bool HoldNode(const std::string& name, double seconds);
  bool Key(const std::string& name);

  // The first active node with that name (or path "A/B"), else the first with that name at all.
  engine::Node* Find(const std::string& name);
  nlohmann::json Dump();
  const engine::Image& Screen();
  bool SaveScreenshot(const std::string& path);
  engine::Engine& GetEngine() { return app_.GetEngine(); }
  App& GetApp() { return app_; }
  Driver& GetDriver() { return driver_; }
  // Stops the app as quitting would (saving the preferences); the harness is then inert.
  int Quit();

 private:
  App app_;
  Driver driver_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
  bool started_ = false;
  std::string startError_;
  int startExitCode_ = 0;
};

}  // namespace app
