// Backend: what the frame loop needs from the platform: a screen of some size, raw input pushed
// into the Input queue, a frame clock, and a place to show the finished picture. Two backends
// implement it, the SDL window (backend/sdl) and the offscreen twin (backend/headless); the app
// above them is the same. It does not run frames itself: the app's loop calls it in order
// PollEvents, BeginFrame, (Engine::Frame), Present, EndFrame, and the interactive windowed loop
// then WaitForEvents when nothing needs the next frame soon (see IdleWait).
#pragma once

#include <string>

namespace engine {

class RenderSystem;

struct BackendOptions {
  int width = 0;   // screen pixels; 0: the backend's default
  int height = 0;
  int fps = 60;    // the headless frame clock; the windowed pacing target
  std::string title = "Mandalight";
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the screen; false with a message when it cannot.
  virtual bool Open(const BackendOptions& options, std::string& error) = 0;
  virtual void Close() = 0;
  // The screen size in pixels, known after Open; it changes on resize.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool IsHeadless() const = 0;
  // Hands pending platform events to Input and the app (quit, resize of renderSystem).
  virtual void PollEvents(RenderSystem& renderSystem) = 0;
  // Advances the frame clock and returns this frame's delta time in seconds of app time. Sets
  // Time::realtimeSinceStartup to the value it has during the coming frame, and IdleSeconds.
  virtual double BeginFrame() = 0;
  // Shows the screen picture (only what changed since the last Present); shows nothing when
  // nothing changed and no window event asked for the whole picture.
  virtual void Present(RenderSystem& renderSystem) = 0;
  // Paces the loop (the windowed backend sleeps to its frame rate).
  virtual void EndFrame() = 0;
  // Waits until an input or window event arrives (handing it on as PollEvents does), but no
  // longer than until secondsAfterFrame seconds after the last BeginFrame. The headless backend
  // returns at once: its frames follow one another.
  virtual void WaitForEvents(RenderSystem& renderSystem, double secondsAfterFrame) = 0;
  // App time that passed in WaitForEvents before this frame and is not in its delta time, for
  // Engine::AdvanceIdleTime; known after BeginFrame.
  virtual double IdleSeconds() const = 0;
  // True when this frame (since the previous BeginFrame) was handed any event.
  virtual bool HadEvents() const = 0;
};

}  // namespace engine
