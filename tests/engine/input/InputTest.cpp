// The input snapshot: what a frame sees of mouse button 0, touches and keys.
#include <gtest/gtest.h>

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
