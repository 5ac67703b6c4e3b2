// Raw input events become one snapshot per frame (see Input.h); a press and its release that
// arrive between two frames are seen in two frames. The primary pointer is derived last, from
// the finished snapshot, so it always agrees with the mouse and touch queries.
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Time.h"

namespace engine {
namespace {

enum class EventKind { MouseButton, MouseMove, Touch, KeyUp, KeyDown };

struct RawEvent {
  EventKind kind = EventKind::MouseMove;
  int id = 0;  // button, finger or key
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
};

struct TouchState {
  Touch touch;
  Vector2 pressPosition;  // where it began
  double lastReport = 0.0;
  bool reportedThisFrame = false;
  bool downChangedThisFrame = false;  // began, ended or was cancelled in this frame
};

struct InputState {
  std::vector<RawEvent> queue;
  bool buttonHeld[3] = {false, false, false};
  bool buttonDown[3] = {false, false, false};
  bool buttonUp[3] = {false, false, false};
  Vector2 buttonDownPosition[3];  // where each button last went down
  Vector2 buttonUpPosition[3];    // where each button last went up
  Vector2 mouse;
  PrimaryPointer pointer;
  std::vector<TouchState> touches;
  std::set<int> keysHeld, keysUp, keysDown;
  bool touchSupported = false;
};

InputState& S() {
  static InputState state;
  return state;
}

Vector3 At(Vector2 p) { return {p.x, p.y, 0.0f}; }

// The primary pointer from this frame's snapshot (the rule is written down in Input.h).
void UpdatePointer(InputState& s, bool mouseMoved) {
  PrimaryPointer& p = s.pointer;
  p.pressed = p.released = p.cancelled = false;
  if (s.buttonDown[0] || s.buttonHeld[0] || s.buttonUp[0]) {
    p.isTouch = false;
    p.pressed = s.buttonDown[0];
    p.held = s.buttonHeld[0];
    p.released = s.buttonUp[0];
    p.position = At(s.mouse);
    if (p.pressed) p.pressPosition = At(s.buttonDownPosition[0]);
    if (p.released) p.releasePosition = At(s.buttonUpPosition[0]);
    return;
  }
  if (!s.touches.empty()) {
    const TouchState& t = s.touches.front();
    p.isTouch = true;
    p.pressed = t.touch.phase == TouchPhase::Began;
    p.released = t.touch.phase == TouchPhase::Ended;
    p.cancelled = t.touch.phase == TouchPhase::Canceled;
    p.held = !p.released && !p.cancelled;
    p.position = At(t.touch.position);
    if (p.pressed) p.pressPosition = At(t.pressPosition);
    if (p.released || p.cancelled) p.releasePosition = At(t.touch.position);
    return;
  }
  // Nothing is down: the position follows the mouse when it moves, else stays where it was
  // (a finger that has just lifted leaves the pointer where it came up).
  p.held = false;
  if (mouseMoved) {
    p.isTouch = false;
    p.position = At(s.mouse);
  }
}

}  // namespace

KeyCode KeyCodeFromName(const std::string& name) {
  std::string lower;
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "back" || lower == "escape" || lower == "esc") return KeyCode::Escape;
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
    return static_cast<KeyCode>(std::toupper(static_cast<unsigned char>(name[0])));
  return KeyCode::None;
}

bool Input::HasQueuedEvents() { return !S().queue.empty(); }

void Input::QueueMouseButton(int button, bool down, Vector2 position) {
  S().queue.push_back({EventKind::MouseButton, button, down, TouchPhase::Began, position});
}
void Input::QueueMouseMove(Vector2 position) {
  S().queue.push_back({EventKind::MouseMove, 0, false, TouchPhase::Began, position});
}
void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
  S().queue.push_back({EventKind::Touch, fingerId, false, phase, position});
}
void Input::QueueKeyUp(KeyCode key) {
  S().queue.push_back({EventKind::KeyUp, static_cast<int>(key), false, TouchPhase::Began, {}});
}
void Input::QueueKeyDown(KeyCode key) {
  S().queue.push_back({EventKind::KeyDown, static_cast<int>(key), true, TouchPhase::Began, {}});
}

void Input::BeginFrame() {
  InputState& s = S();
  for (int b = 0; b < 3; ++b) s.buttonDown[b] = s.buttonUp[b] = false;
  s.keysUp.clear();
  s.keysDown.clear();
  // Touches that ended last frame are gone; the others rest unless reported again.
  std::erase_if(s.touches, [](const TouchState& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (TouchState& t : s.touches) {
    t.reportedThisFrame = false;
    t.downChangedThisFrame = false;
  }
  std::vector<RawEvent> events;
  events.swap(s.queue);
  bool buttonChanged[3] = {false, false, false};
  bool mouseMoved = false;
  for (size_t i = 0; i < events.size(); ++i) {
    const RawEvent& e = events[i];
    // A quick click can bring a press and its release between two frames. Each frame sees at
    // most one change of a button and one phase change of a touch: the rest waits, in order, for
    // the next frame, so that the press and the release are each seen.
    const bool secondButtonChange = e.kind == EventKind::MouseButton && e.id >= 0 && e.id <= 2 &&
                                    buttonChanged[e.id] && e.down != s.buttonHeld[e.id];
    // A touch changes when it begins, ends or is cancelled; moves are no change.
    bool secondTouchChange = false;
    if (e.kind == EventKind::Touch && e.phase != TouchPhase::Moved &&
        e.phase != TouchPhase::Stationary)
      for (const TouchState& t : s.touches)
        if (t.touch.fingerId == e.id && t.downChangedThisFrame) secondTouchChange = true;
    if (secondButtonChange || secondTouchChange) {
      s.queue.insert(s.queue.begin(), events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
      break;
    }
    switch (e.kind) {
      case EventKind::MouseButton:
        if (e.id < 0 || e.id > 2) break;
        if (e.down != s.buttonHeld[e.id]) buttonChanged[e.id] = true;
        s.mouse = e.position;
        mouseMoved = true;
        if (e.down && !s.buttonHeld[e.id]) {
          s.buttonDown[e.id] = true;
          s.buttonDownPosition[e.id] = e.position;
        }
        if (!e.down && s.buttonHeld[e.id]) {
          s.buttonUp[e.id] = true;
          s.buttonUpPosition[e.id] = e.position;
        }
        s.buttonHeld[e.id] = e.down;
        break;
      case EventKind::MouseMove:
        s.mouse = e.position;
        mouseMoved = true;
        break;
      case EventKind::Touch: {
        auto it = std::find_if(s.touches.begin(), s.touches.end(),
                               [&](const TouchState& t) { return t.touch.fingerId == e.id; });
        if (it == s.touches.end()) {
          if (e.phase != TouchPhase::Began) break;
          s.touches.push_back({});
          it = s.touches.end() - 1;
          it->touch.fingerId = e.id;
          it->lastReport = Time::time;
        }
        // A touch that has ended takes no more moves.
        if (it->touch.phase == TouchPhase::Ended || it->touch.phase == TouchPhase::Canceled) break;
        // A touch that began this frame keeps its began phase even if it also moved.
        const bool begunNow = it->reportedThisFrame && it->touch.phase == TouchPhase::Began;
        const bool moving = e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary;
        it->touch.phase = begunNow && moving ? TouchPhase::Began : e.phase;
        if (e.phase == TouchPhase::Began) it->pressPosition = e.position;
        it->touch.position = e.position;
        it->touch.deltaTime = static_cast<float>(Time::time - it->lastReport);
        it->lastReport = Time::time;
        it->reportedThisFrame = true;
        if (!moving) it->downChangedThisFrame = true;
        break;
      }
      case EventKind::KeyUp:
        s.keysUp.insert(e.id);
        s.keysHeld.erase(e.id);
        break;
      case EventKind::KeyDown:
        s.keysDown.insert(e.id);
        s.keysHeld.insert(e.id);
        break;
    }
  }
  for (TouchState& t : s.touches)
    if (!t.reportedThisFrame && t.touch.phase != TouchPhase::Ended) {
      t.touch.phase = TouchPhase::Stationary;
    }
  UpdatePointer(s, mouseMoved);
}

void Input::Reset() {
  InputState& s = S();
  const bool touch = s.touchSupported;
  s = InputState{};
  s.touchSupported = touch;
}

const PrimaryPointer& Input::Pointer() { return S().pointer; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().buttonDown[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().buttonHeld[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().buttonUp[b]; }
Vector3 Input::MousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)].touch : Touch{};
}
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(static_cast<int>(key)) != 0; }
bool Input::GetKey(KeyCode key) { return S().keysHeld.count(static_cast<int>(key)) != 0; }
bool Input::IsTouchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool s) { S().touchSupported = s; }

}  // namespace engine
