// Raw input events become one snapshot per frame (see Input.h); a press and its release that
// arrive between two frames are seen in two frames.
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
  double lastReport = 0.0;
  bool reportedThisFrame = false;
};

struct InputState {
  std::vector<RawEvent> queue;
  bool buttonHeld[3] = {false, false, false};
  bool buttonDown[3] = {false, false, false};
  bool buttonUp[3] = {false, false, false};
  Vector2 mouse;
  std::vector<TouchState> touches;
  std::set<int> keysHeld, keysUp, keysDown;
  bool touchSupported = false;
};

InputState& S() {
  static InputState state;
  return state;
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
  }
  std::vector<RawEvent> events;
  events.swap(s.queue);
  bool buttonChanged[3] = {false, false, false};
  for (size_t i = 0; i < events.size(); ++i) {
    const RawEvent& e = events[i];
    // A quick click can bring a press and its release between two frames. Each frame sees at
    // most one change of a button and one phase change of a touch: the rest waits, in order, for
    // the next frame, so that the press and the release are each seen.
    const bool secondButtonChange = e.kind == EventKind::MouseButton && e.id >= 0 && e.id <= 2 &&
                                    buttonChanged[e.id] && e.down != s.buttonHeld[e.id];
    bool secondTouchChange = false;
    if (e.kind == EventKind::Touch && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled))
      for (const TouchState& t : s.touches)
        if (t.touch.fingerId == e.id && t.reportedThisFrame && t.touch.phase == TouchPhase::Began) secondTouchChange = true;
    if (secondButtonChange || secondTouchChange) {
      s.queue.insert(s.queue.begin(), events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
      break;
    }
    switch (e.kind) {
      case EventKind::MouseButton:
        if (e.id < 0 || e.id > 2) break;
        if (e.down != s.buttonHeld[e.id]) buttonChanged[e.id] = true;
        s.mouse = e.position;
        if (e.down && !s.buttonHeld[e.id]) s.buttonDown[e.id] = true;
        if (!e.down && s.buttonHeld[e.id]) s.buttonUp[e.id] = true;
        s.buttonHeld[e.id] = e.down;
        break;
      case EventKind::MouseMove:
        s.mouse = e.position;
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
        // A touch that began this frame keeps its began phase even if it also moved.
        const bool begunNow = it->reportedThisFrame && it->touch.phase == TouchPhase::Began;
        it->touch.phase = begunNow && e.phase == TouchPhase::Moved ? TouchPhase::Began : e.phase;
        it->touch.position = e.position;
        it->touch.deltaTime = static_cast<float>(Time::time - it->lastReport);
        it->lastReport = Time::time;
        it->reportedThisFrame = true;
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
}

void Input::Reset() {
  InputState& s = S();
  const bool touch = s.touchSupported;
  s = InputState{};
  s.touchSupported = touch;
}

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
