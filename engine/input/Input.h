// The per-frame input snapshot. Backends push raw events into a queue at any time; at the start
// of each frame (Engine::Frame step 1) the queue becomes the snapshot that every component reads
// for the whole frame: the primary pointer, mouse buttons, touches with their phase and the time
// since their last report, key presses and releases and the back key. Positions are screen
// pixels with the origin at the lower-left corner. Components read the primary pointer, never
// the mouse or the touches alone; the raw queries serve tests and the pointer's own derivation.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
  float deltaTime = 0.0f;  // seconds since this touch was last reported, app time
};

// The primary pointer: mouse button 0 or, when that reports nothing this frame (not down, not
// gone down or up), the first touch. It is worked out once per frame by Input::BeginFrame.
//   pressed    mouse button 0 went down this frame, or the first touch began this frame
//   held       mouse button 0 is down, or the first touch is on the screen, moving or resting
//              (a Stationary finger is held); true in the press frame, false once it is up
//   released   mouse button 0 went up this frame, or the first touch ended this frame
//   cancelled  the first touch was cancelled this frame: the press is over (not held) but it is
//              no release, so it makes no tap and no click
// Each frame sees at most one change of a button or a finger: a release that arrives in the same
// gap as its press waits for the next frame, and so does a second tap, so pressed and released
// never fall in one frame. While nothing is down the position follows the mouse, and after a
// touch it stays where the finger came up. Positions are screen pixels, z is 0.
struct PrimaryPointer {
  bool pressed = false;
  bool held = false;
  bool released = false;
  bool cancelled = false;
  bool isTouch = false;     // the pointer is the first touch, not the mouse
  Vector3 position;         // where it is now: the mouse's position, or the first touch's
  Vector3 pressPosition;    // where the last press went down, which may differ from position
                            // in the press frame when it moved before the frame began
  Vector3 releasePosition;  // where the last release (or cancel) came up
  // Where this frame's press or release happened, else where the pointer is: the point to pick
  // at, so that a press is hit where it went down and a release where it came up.
  Vector3 EventPosition() const {
    return pressed ? pressPosition : released || cancelled ? releasePosition : position;
  }
};

// Keys the app reads. Letters are their upper-case ASCII codes.
enum class KeyCode : int {
  None = 0,
  Control = 17,  // either Ctrl key
  Escape = 27,   // the back key
  A = 'A', B = 'B', C = 'C', D = 'D', E = 'E', F = 'F', G = 'G', H = 'H', I = 'I', J = 'J',
  K = 'K', L = 'L', M = 'M', N = 'N', O = 'O', P = 'P', Q = 'Q', R = 'R', S = 'S', T = 'T',
  U = 'U', V = 'V', W = 'W', X = 'X', Y = 'Y', Z = 'Z',
};

// Parses "M", "m", "Back", "Escape"; KeyCode::None when unknown.
KeyCode KeyCodeFromName(const std::string& name);

class Input {
 public:
  // Raw events from a backend, applied at the next BeginFrame in arrival order.
  static void QueueMouseButton(int button, bool down, Vector2 position);
  static void QueueMouseMove(Vector2 position);
  static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void QueueKeyUp(KeyCode key);
  static void QueueKeyDown(KeyCode key);
  // Takes the snapshot for a new frame; called by the Engine only.
  static void BeginFrame();
  // True when raw events wait for a coming frame: queued since the last snapshot, or held back
  // by it (a release or a second tap that came in the same gap as a press).
  static bool HasQueuedEvents();
  static void Reset();  // forgets everything, for tests and scene-independent restarts

  // The primary pointer of this frame (see PrimaryPointer): what every component reads.
  static const PrimaryPointer& Pointer();
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // is down
  static bool GetMouseButtonUp(int button);    // went up this frame
  static Vector3 MousePosition();              // z is 0
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool GetKeyUp(KeyCode key);    // released this frame
  static bool GetKeyDown(KeyCode key);  // pressed this frame
  static bool GetKey(KeyCode key);      // is held
  static bool IsTouchSupported();
  static void SetTouchSupported(bool supported);
};

}  // namespace engine
