// Harness: options into a headless command line, and the temporary data folder's lifetime.
#include "app/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

// Returns the new folder's path, or an empty string when it cannot be made. An empty TMPDIR counts
// as unset, so the folder then goes under /tmp.
std::string MakeTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mandalight-harness-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable buffer that ends in a NUL.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) return {};
  return buffer.data();
}

}  // namespace

Harness::Harness(HarnessOptions options) : driver_(app_) {
  dataDir_ = options.dataDir;
  if (dataDir_.empty()) {
    dataDir_ = MakeTempFolder();
    // Set only for a folder made here, so the destructor does not delete one the caller passed in.
    ownsDataDir_ = !dataDir_.empty();
  }
  CommandLineOptions cl;
  cl.headless = true;
  cl.width = options.width;
  cl.height = options.height;
  cl.fps = options.fps;
  cl.seed = options.seed;
  cl.hasSeed = true;
  cl.dataDir = dataDir_;
  cl.scene = options.scene;
  cl.lang = options.lang.empty() ? "en" : options.lang;
  cl.logFile = options.logFile;
  cl.hostLogFile = options.hostLogFile;
  cl.mute = options.mute;
  cl.touch = options.touch;
  cl.network = options.network;
  // A failed start does not throw: a test has to look at IsStarted, then StartError and
  // StartExitCode.
  started_ = app_.Start(cl, startError_, startExitCode_);
}

// Finish comes before the removal because quitting saves the preferences. It also runs after an
// earlier Quit or a failed start, so it has to accept both.
Harness::~Harness() {
  app_.Finish();
  if (ownsDataDir_) {
    // With an error code remove_all reports a file system failure there instead of throwing out of
    // the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

int Harness::Quit() {
  started_ = false;
  return app_.Finish();
}

void Harness::Frames(int count) { driver_.Frames(count); }
void Harness::Wait(double seconds) { driver_.Wait(seconds); }
void Harness::Down(float x, float y) { driver_.Down(x, y); }
void Harness::Move(float x, float y) { driver_.Move(x, y); }
void Harness::Up(float x, float y) { driver_.Up(x, y); }
void Harness::Tap(float x, float y) { driver_.Tap(x, y); }
void Harness::Drag(float x1, float y1, float x2, float y2, int frames) {
  driver_.Drag(x1, y1, x2, y2, frames);
}
void Harness::Hold(float x, float y, double seconds) { driver_.Hold(x, y, seconds); }
bool Harness::TapNode(const std::string& name) { return driver_.TapNode(name); }
bool Harness::HoldNode(const std::string& name, double seconds) {
  return driver_.HoldNode(name, seconds);
}
bool Harness::Key(const std::string& name) { return driver_.Key(name); }

engine::Node* Harness::Find(const std::string& name) {
  if (!app_.IsRunning()) return nullptr;
  // Active nodes go first, so an inactive node of the same name does not hide the one on screen.
  if (engine::Node* n = app_.GetEngine().FindActive(name)) return n;
  return app_.GetEngine().Find(name);
}

nlohmann::json Harness::Dump() {
  // A null JSON value stands for an app that is not running.
  return app_.IsRunning() ? StateDump::Dump(app_.GetEngine()) : nlohmann::json();
}

const engine::Image& Harness::Screen() {
  // Static, because the function returns a reference that must outlive the call.
  static const engine::Image empty;
  return app_.IsRunning() ? app_.GetRenderSystem().ScreenImage() : empty;
}

bool Harness::SaveScreenshot(const std::string& path) {
  std::string error;
  if (!app_.IsRunning() || !StateDump::SaveScreenshot(Screen(), path, error)) {
    // The message is still empty when the app was not running, and then nothing is logged.
    if (!error.empty()) engine::Log::Error(error);
    return false;
  }
  return true;
}

}  // namespace app
