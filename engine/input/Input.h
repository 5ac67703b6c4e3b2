// The per-frame input snapshot. Backends push raw events into a queue at any time; at the start
// of each frame (Engine::Frame step 1) the queue becomes the snapshot that every component reads
// for the whole frame: mouse button 0 pressed/held/released this frame, touches with their phase
// and the time since their last report, the pointer position, key releases and the back key.
// Positions are screen pixels with the origin at the lower-left corner.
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

// Keys the app reads. Letters are their upper-case ASCII codes.
enum class KeyCode : int {
  None = 0,
  Escape = 27,  // the back key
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
  static void Reset();  // forgets everything, for tests and scene-independent restarts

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
