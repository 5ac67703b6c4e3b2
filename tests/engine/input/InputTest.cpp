// The input snapshot: what a frame sees of mouse button 0, touches, keys and the primary pointer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

TEST(InputTest, MouseButtonPressedHeldReleasedPerFrame) {
  Engine engine;
  Input::Reset();
  struct Step {
    const char* event;  // "down", "move", "up" or "" (no event this frame)
    bool pressed, held, released;
  };
  const Step steps[] = {
      {"down", true, true, false}, {"move", false, true, false}, {"", false, true, false},
      {"up", false, false, true},  {"", false, false, false},
  };
  for (const Step& s : steps) {
    const std::string e = s.event;
    if (e == "down") Input::QueueMouseButton(0, true, {10, 20});
    if (e == "move") Input::QueueMouseMove({30, 40});
    if (e == "up") Input::QueueMouseButton(0, false, {30, 40});
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Input::GetMouseButtonDown(0), s.pressed) << e;
    EXPECT_EQ(Input::GetMouseButton(0), s.held) << e;
    EXPECT_EQ(Input::GetMouseButtonUp(0), s.released) << e;
  }
  EXPECT_EQ(Input::MousePosition().x, 30.0f);
}

TEST(InputTest, TouchPhasesAndTimeSinceLastReport) {
  Engine engine;
  Input::Reset();
  Input::QueueTouch(3, TouchPhase::Began, {5, 5});
  engine.Frame(0.5);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  engine.Frame(0.5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "a resting finger is not moving";
  Input::QueueTouch(3, TouchPhase::Moved, {6, 5});
  engine.Frame(0.5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 1.0f) << "seconds since its last report";
  Input::QueueTouch(3, TouchPhase::Ended, {6, 5});
  engine.Frame(0.5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  engine.Frame(0.5);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputTest, KeysReleaseForOneFrameAndNamesParse) {
  Engine engine;
  Input::Reset();
  Input::QueueKeyDown(KeyCode::M);
  engine.Frame(0.1);
  EXPECT_TRUE(Input::GetKey(KeyCode::M));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::M));
  Input::QueueKeyUp(KeyCode::M);
  engine.Frame(0.1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::M));
  engine.Frame(0.1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::M));
  EXPECT_EQ(KeyCodeFromName("Back"), KeyCode::Escape);
  EXPECT_EQ(KeyCodeFromName("m"), KeyCode::M);
  EXPECT_EQ(KeyCodeFromName("F"), KeyCode::F);
  EXPECT_EQ(KeyCodeFromName("Shift"), KeyCode::None);
}

TEST(InputTest, AQuickClickBetweenTwoFramesIsSeenAsAPressAndThenARelease) {
  Engine engine;
  Input::Reset();
  Input::QueueMouseButton(0, true, {10, 10});
  Input::QueueMouseButton(0, false, {10, 10});
  Input::QueueKeyUp(KeyCode::M);  // after the release: waits with it
  engine.Frame(1.0 / 60.0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::M));
  engine.Frame(1.0 / 60.0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::M));
  // The same for a finger.
  Input::QueueTouch(1, TouchPhase::Began, {5, 5});
  Input::QueueTouch(1, TouchPhase::Ended, {5, 5});
  engine.Frame(1.0 / 60.0);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// The primary pointer, frame by frame, for the mouse and for the first touch. Each step lists
// the events that arrive before its frame and what that frame's pointer reads.
TEST(InputTest, ThePrimaryPointerIsMouseButtonZeroOrTheFirstTouch) {
  struct Event {
    char device;  // '0' or '1' a finger; 'm' the mouse: Began is button 0 down, Ended up
    TouchPhase phase;
    float x, y;
  };
  struct Step {
    const char* what;
    std::vector<Event> events;
    const char* state;  // p pressed, h held, r released, c cancelled, t the pointer is a touch
    Vector3 position, pressPosition, releasePosition;
  };
  const TouchPhase B = TouchPhase::Began, M = TouchPhase::Moved, E = TouchPhase::Ended;
  const TouchPhase C = TouchPhase::Canceled, S = TouchPhase::Stationary;
  // clang-format off
  const Step steps[] = {
      // A mouse stroke whose press and release both move on before their frame begins.
      {"mouse down, moved on", {{'m', B, 1, 1}, {'m', M, 2, 2}}, "ph", {2, 2}, {1, 1}, {}},
      {"mouse held still", {}, "h", {2, 2}, {1, 1}, {}},
      {"mouse up, moved on", {{'m', M, 3, 3}, {'m', E, 3, 3}, {'m', M, 4, 4}}, "r",
       {4, 4}, {1, 1}, {3, 3}},
      {"mouse hovering", {{'m', M, 5, 5}}, "", {5, 5}, {1, 1}, {3, 3}},
      // A click within one gap between frames is a press, then a release.
      {"click in one gap: press", {{'m', B, 6, 6}, {'m', E, 6, 6}}, "ph", {6, 6}, {6, 6}, {3, 3}},
      {"click in one gap: release", {}, "r", {6, 6}, {6, 6}, {6, 6}},
      // A finger: began and moved in one gap, resting, moving, lifted.
      {"finger down, moved on", {{'0', B, 1, 2}, {'0', M, 2, 3}}, "pht", {2, 3}, {1, 2}, {6, 6}},
      {"a resting finger is held", {}, "ht", {2, 3}, {1, 2}, {6, 6}},
      {"finger moving", {{'0', M, 3, 4}}, "ht", {3, 4}, {1, 2}, {6, 6}},
      {"finger lifted", {{'0', E, 4, 5}}, "rt", {4, 5}, {1, 2}, {4, 5}},
      {"finger gone: the pointer stays where it came up", {}, "t", {4, 5}, {1, 2}, {4, 5}},
      // Two taps of one finger in one gap: press, release, press, release.
      {"two taps in one gap", {{'0', B, 5, 6}, {'0', E, 5, 6}, {'0', B, 6, 7}, {'0', E, 6, 7}},
       "pht", {5, 6}, {5, 6}, {4, 5}},
      {"two taps: release", {}, "rt", {5, 6}, {5, 6}, {5, 6}},
      {"two taps: second press", {}, "pht", {6, 7}, {6, 7}, {5, 6}},
      {"two taps: second release", {}, "rt", {6, 7}, {6, 7}, {6, 7}},
      // A cancelled touch ends the press but is no release.
      {"finger down", {{'0', B, 7, 8}}, "pht", {7, 8}, {7, 8}, {6, 7}},
      {"finger cancelled", {{'0', C, 8, 9}}, "ct", {8, 9}, {7, 8}, {8, 9}},
      {"after the cancel", {}, "t", {8, 9}, {7, 8}, {8, 9}},
      // The first touch is the pointer; a second finger does not move it.
      {"two fingers", {{'0', B, 1, 3}, {'1', B, 9, 9}}, "pht", {1, 3}, {1, 3}, {8, 9}},
      {"second finger moves", {{'1', M, 9, 8}, {'0', S, 1, 3}}, "ht", {1, 3}, {1, 3}, {8, 9}},
      // Mouse button 0 wins while it reports anything.
      {"mouse down while a finger rests", {{'m', B, 2, 4}}, "ph", {2, 4}, {2, 4}, {8, 9}},
      {"mouse up", {{'m', E, 3, 5}}, "r", {3, 5}, {2, 4}, {3, 5}},
      {"the finger again", {{'0', M, 4, 6}}, "ht", {4, 6}, {2, 4}, {3, 5}},
  };
  // clang-format on
  Engine engine;
  Input::Reset();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (const Event& e : step.events) {
      if (e.device != 'm')
        Input::QueueTouch(e.device - '0', e.phase, {e.x, e.y});
      else if (e.phase == TouchPhase::Moved)
        Input::QueueMouseMove({e.x, e.y});
      else
        Input::QueueMouseButton(0, e.phase == TouchPhase::Began, {e.x, e.y});
    }
    engine.Frame(1.0 / 60.0);
    const PrimaryPointer& p = Input::Pointer();
    const std::string state = step.state;
    auto has = [&](char c) { return state.find(c) != std::string::npos; };
    EXPECT_EQ(p.pressed, has('p'));
    EXPECT_EQ(p.held, has('h'));
    EXPECT_EQ(p.released, has('r'));
    EXPECT_EQ(p.cancelled, has('c'));
    EXPECT_EQ(p.isTouch, has('t'));
    EXPECT_EQ(p.position, step.position);
    EXPECT_EQ(p.pressPosition, step.pressPosition);
    EXPECT_EQ(p.releasePosition, step.releasePosition);
  }
}
