// Driver: the commands that drive a running App the way a user would: advance frames or app
// time, press, move and release the pointer, tap, drag, hold, tap a node by name, press keys,
// host calls, screenshots and state dumps. The replay runner and the test harness both call it,
// so a replay line and a scenario test mean exactly the same thing. Points are window pixels
// from the top-left; each pointer action takes effect in the next frame and advances one frame.
// The pointer is mouse button 0, or with the App's --touch option the first touch: finger 0
// begins, moves and ends, and reports itself stationary in every frame it is held without a
// move, as a touch screen does.
// It does not parse text (Replay) or own the App (Harness, main).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class Node;
}

namespace app {

class App;

class Driver {
 public:
  explicit Driver(App& app) : app_(app) {}

  void Frames(int count);       // stops early when the app quits
  void Wait(double seconds);    // frames until that much app time has passed
  void Down(float x, float y);  // window pixels, top-left origin
  void Move(float x, float y);
  void Up(float x, float y);
  void Tap(float x, float y);   // down, then up at the same point on the next frame
  // Down at the first point, frames held frames moving in a straight line to the second (the
  // last of them at the second point), up there: frames + 2 frames in all.
  void Drag(float x1, float y1, float x2, float y2, int frames);
  void Hold(float x, float y, double seconds);  // down, held still for seconds, up
  // The same, at the centre of the first active node named name (or a path "A/B") as its camera
  // or canvas shows it; false, doing nothing, when there is no such node or nothing shows it.
  bool TapNode(const std::string& name);
  bool HoldNode(const std::string& name, double seconds);
  bool Key(const std::string& name);  // press, then release on the next frame; false if unknown
  // A call from the host into the app: logged in the debug log and, with --host-log, in the
  // host log, then made on the bridge (when there is one). False for an unknown method or a
  // host log that cannot be written.
  bool Host(const std::string& method, const std::string& argument, std::string& error);
  static bool IsHostMethod(const std::string& method);
  // Appends one call to a host log: {"method": "...", "args": ["..."]} and a newline. Bytes that
  // are not UTF-8 become U+FFFD. False with a message naming the file when it cannot be written.
  static bool AppendHostLog(const std::string& path, const std::string& method,
                            const std::vector<std::string>& args, std::string& error);
  bool Screenshot(const std::string& path, std::string& error);
  bool Dump(const std::string& path, std::string& error);

  bool HasQuit() const;  // the app asked to quit or is no longer running

  // Screen-point (lower-left origin) versions of the pointer actions.
  void DownAtScreen(engine::Vector2 point);
  void MoveAtScreen(engine::Vector2 point);
  void UpAtScreen(engine::Vector2 point);

  // The screen point where a node is seen: the centre of its RectTransform's screen rectangle,
  // else its world position through the camera that draws its layer (the main camera first).
  bool NodeScreenPoint(const std::string& name, engine::Vector2& point) const;
  static bool NodeScreenPoint(const engine::Node& node, engine::Vector2& point);
  // Window pixel (top-left origin) to screen point (lower-left origin) for a screen height:
  // the pixel row y from the top is row height - 1 - y from the bottom.
  static engine::Vector2 WindowToScreen(float x, float y, int screenHeight);

 private:
  void Step();           // one frame, unless the app has quit
  bool IsTouch() const;  // pointer actions are the first touch (--touch)
  void QueueFinger(engine::TouchPhase phase, engine::Vector2 point);
  App& app_;
  bool fingerDown_ = false;      // --touch: the finger is on the screen
  bool fingerReported_ = false;  // --touch: the finger has an event queued for the next frame
  engine::Vector2 fingerAt_;
};

}  // namespace app
