// IdleWait: when the windowed loop runs its next frame. While anything moves, is held or has
// just changed, frames follow each other at the pacing interval; otherwise the loop waits for an
// input or window event, waking on its own for the earliest task waiting for seconds, and after
// kMaxIdleSeconds at the latest, so that something that changes without any of these signals is
// still seen. Also how the real time between two frames, waits included, becomes app time.
// Pure functions; the backend does the waiting and reads the clock.
#pragma once

#include <limits>

namespace engine {

struct IdleSignals {
  bool engineNeedsFrame = false;  // Engine::NeedsNextFrame: tasks, starts, destruction, loads
  bool animating = false;         // an Animator transition is under way
  bool pointerHeld = false;       // the primary pointer or a touch is down
  bool pictureChanged = false;    // the last frame drew or recomposed anything
  bool eventsArrived = false;     // the last frame handled input or window events
  bool inputQueued = false;       // input events wait for the next frame (Input::HasQueuedEvents)
  double appTime = 0.0;           // app time of the last frame, seconds
  // App time at which the earliest task waiting for seconds is due; infinity: none.
  double nextDeadline = std::numeric_limits<double>::infinity();
  double frameSeconds = 1.0 / 60.0;  // the pacing interval
};

struct IdleDecision {
  bool waitForEvents = false;  // false: run the next frame at the pacing interval
  double wakeAfter = 0.0;      // seconds after the last frame began: the next frame runs then,
                               // or at the first event when waitForEvents
};

struct ClockStep {
  double deltaTime = 0.0;    // the next frame's delta time, seconds
  double idleSeconds = 0.0;  // app time added beside it (Engine::AdvanceIdleTime)
};

class IdleWait {
 public:
  static constexpr double kMaxIdleSeconds = 0.5;  // the longest wait without a frame

  static IdleDecision Decide(const IdleSignals& signals);
  // The app time of a gap of gapSeconds real time between two frame starts, waitedSeconds of it
  // spent waiting for events. The busy part is capped at maxFrameSeconds, as after any stall.
  // The waited part passes in full, so timed tasks stay on time; but nothing moved during the
  // wait, so the frame after one steps by frameSeconds at most and the rest is idle time.
  static ClockStep StepClock(double gapSeconds, double waitedSeconds, double frameSeconds,
                             double maxFrameSeconds);
};

}  // namespace engine
