// Driver: each command becomes Input events queued before the frame that should see them.
#include "app/Driver.h"

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "platform/CommunicationController.h"
#include "platform/RecordingHost.h"

namespace app {
namespace {
constexpr double kTimeEpsilon = 1e-9;  // seconds; absorbs rounding in summed frame times
constexpr int kFinger = 0;             // the finger of --touch
}  // namespace

// Flips the y axis between rows counted from the top and rows counted from the bottom. With a
// height of 1920, y 0 becomes 1919 and y 1919 becomes 0; the -1 keeps both end rows on the screen.
engine::Vector2 Driver::WindowToScreen(float x, float y, int screenHeight) {
  return {x, static_cast<float>(screenHeight - 1) - y};
}

// The driver's commands run their frames through here. A finger that is down but had no event
// queued for this frame is reported as Stationary at its last point, so a held touch appears in
// each frame.
void Driver::Step() {
  if (HasQuit()) return;
  if (fingerDown_ && !fingerReported_)
    engine::Input::QueueTouch(kFinger, engine::TouchPhase::Stationary, fingerAt_);
  fingerReported_ = false;
  app_.StepFrame();
}

void Driver::Frames(int count) {
  for (int i = 0; i < count && !HasQuit(); ++i) Step();
}

void Driver::Wait(double seconds) {
  // Measures app time, not the wall clock. At 1/60 s a frame, 0.1 s is six frames, but their sum
  // can fall just short of 0.1; without the epsilon a seventh would run.
  const double end = engine::Time::time + seconds - kTimeEpsilon;
  while (engine::Time::time < end && !HasQuit()) Step();
}

bool Driver::IsTouch() const { return app_.Options().touch; }

void Driver::QueueFinger(engine::TouchPhase phase, engine::Vector2 point) {
  // As with the mouse button, a press while down only moves, and only a finger that is down
  // moves or lifts.
  if (phase == engine::TouchPhase::Began && fingerDown_) phase = engine::TouchPhase::Moved;
  // Taken after a repeated press has been turned into Moved, so only a real first touch counts as
  // a beginning.
  const bool began = phase == engine::TouchPhase::Began;
  if (!began && !fingerDown_) return;
  engine::Input::QueueTouch(kFinger, phase, point);
  // Ended leaves the finger up. The flag and point set below tell Step not to add a Stationary
  // event to the same frame, and where to report the finger in later ones.
  fingerDown_ = began || phase == engine::TouchPhase::Moved;
  fingerReported_ = true;
  fingerAt_ = point;
}

// Queues one event and runs one frame, as moving and lifting do, so a press and its release are
// never seen in the same frame.
void Driver::DownAtScreen(engine::Vector2 point) {
  if (IsTouch())
    QueueFinger(engine::TouchPhase::Began, point);
  else
    engine::Input::QueueMouseButton(0, true, point);
  Step();
}

void Driver::MoveAtScreen(engine::Vector2 point) {
  if (IsTouch())
    QueueFinger(engine::TouchPhase::Moved, point);
  else
    engine::Input::QueueMouseMove(point);
  Step();
}

void Driver::UpAtScreen(engine::Vector2 point) {
  if (IsTouch())
    QueueFinger(engine::TouchPhase::Ended, point);
  else
    engine::Input::QueueMouseButton(0, false, point);
  Step();
}

void Driver::Down(float x, float y) { DownAtScreen(WindowToScreen(x, y, engine::Screen::height)); }
void Driver::Move(float x, float y) { MoveAtScreen(WindowToScreen(x, y, engine::Screen::height)); }
void Driver::Up(float x, float y) { UpAtScreen(WindowToScreen(x, y, engine::Screen::height)); }

void Driver::Tap(float x, float y) {
  Down(x, y);
  Up(x, y);
}

// Runs one frame for the press, one per move and one for the release. From x 100 to 200 in 4
// frames the moves land on 125, 150, 175 and 200, so the end is reached before the release. With
// frames 0 the loop, and its division, is skipped.
void Driver::Drag(float x1, float y1, float x2, float y2, int frames) {
  Down(x1, y1);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    Move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
  Up(x2, y2);
}

void Driver::Hold(float x, float y, double seconds) {
  Down(x, y);
  Wait(seconds);
  Up(x, y);
}

// A node with a RectTransform gives the centre of its screen rectangle; another node's position is
// projected through a camera that draws its layer.
bool Driver::NodeScreenPoint(const engine::Node& node, engine::Vector2& point) {
  if (const auto* rect = node.GetComponent<engine::ui::RectTransform>()) {
    const engine::Rect r = rect->ScreenRect();
    point = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
  }
  const uint32_t layerBit = 1u << static_cast<uint32_t>(node.GetLayer());
  const engine::Camera* camera = engine::Camera::Main();
  // A camera that renders into a texture, or whose mask leaves out the node's layer, does not show
  // the node on the screen. The first other camera that does is used instead.
  if (!camera || camera->targetTexture || (camera->cullingMask & layerBit) == 0) {
    camera = nullptr;
    for (const engine::Camera* c : engine::Camera::AllCameras())
      if (!c->targetTexture && (c->cullingMask & layerBit) != 0) {
        camera = c;
        break;
      }
  }
  if (!camera) return false;
  const engine::Vector3 screen = camera->WorldToScreenPoint(node.GetPosition());
  point = {screen.x, screen.y};
  return true;
}

bool Driver::NodeScreenPoint(const std::string& name, engine::Vector2& point) const {
  const engine::Node* node = app_.GetEngine().FindActive(name);
  return node && NodeScreenPoint(*node, point);
}

bool Driver::TapNode(const std::string& name) {
  engine::Vector2 point;
  // The point is found once, before the press, so the release lands on the same spot even if the
  // node moves in response. It is already in screen coordinates and must not go through
  // WindowToScreen.
  if (!NodeScreenPoint(name, point)) return false;
  DownAtScreen(point);
  UpAtScreen(point);
  return true;
}

bool Driver::HoldNode(const std::string& name, double seconds) {
  engine::Vector2 point;
  if (!NodeScreenPoint(name, point)) return false;
  DownAtScreen(point);
  Wait(seconds);
  UpAtScreen(point);
  return true;
}

bool Driver::Key(const std::string& name) {
  const engine::KeyCode key = engine::KeyCodeFromName(name);
  // An unknown name queues nothing and runs no frame.
  if (key == engine::KeyCode::None) return false;
  engine::Input::QueueKeyDown(key);
  Step();
  engine::Input::QueueKeyUp(key);
  Step();
  return true;
}

bool Driver::IsHostMethod(const std::string& method) {
  return method == "ActivateNewCategory" || method == "SaveNewImage";
}

bool Driver::HasQuit() const { return !app_.IsRunning() || app_.IsQuitRequested(); }

bool Driver::Host(const std::string& method, const std::string& argument, std::string& error) {
  if (!IsHostMethod(method)) {
    error = "unknown host method \"" + method + "\" (ActivateNewCategory or SaveNewImage)";
    return false;
  }
  engine::Log::Message("host call " + method + " \"" + argument + "\"");
  const std::string& hostLog = app_.Options().hostLogFile;
  // A failed log write does not hold back the call below; it only makes the result false.
  const bool logged = hostLog.empty() || AppendHostLog(hostLog, method, {argument}, error);
  using platform::CommunicationController;
  // Without a bridge the call is logged but not delivered, and the result still speaks only for
  // the log.
  if (CommunicationController* bridge = CommunicationController::instance.Get()) {
    // The plain else relies on IsHostMethod admitting just two names; a third added there needs
    // its own branch here.
    if (method == "ActivateNewCategory")
      bridge->ActivateNewCategory(argument);
    else
      bridge->SaveNewImage(argument);
  }
  return logged;
}

bool Driver::AppendHostLog(const std::string& path, const std::string& method,
                           const std::vector<std::string>& args, std::string& error) {
  return platform::RecordingHost::AppendCall(path, method, nlohmann::json(args), error);
}

bool Driver::Screenshot(const std::string& path, std::string& error) {
  return StateDump::SaveScreenshot(app_.GetRenderSystem().ScreenImage(), path, error);
}

bool Driver::Dump(const std::string& path, std::string& error) {
  return StateDump::Write(app_.GetEngine(), path, error);
}

}  // namespace app
