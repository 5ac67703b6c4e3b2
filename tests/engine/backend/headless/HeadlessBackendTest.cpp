// HeadlessBackend: the fixed frame clock that every clock of the app follows, through the
// harness (the real app on this backend).
#include "engine/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include "app/Harness.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

TEST(HeadlessBackendTest, EveryClockAdvancesByOneOverFpsPerFrame) {
  for (int fps : {60, 30, 24}) {
    SCOPED_TRACE(fps);
    app::HarnessOptions options;
    options.width = 64;
    options.height = 96;
    options.fps = fps;
    app::Harness h(options);
    ASSERT_TRUE(h.IsStarted()) << h.StartError();
    EXPECT_TRUE(Application::headless);
    EXPECT_EQ(Screen::width, 64);
    EXPECT_EQ(Screen::height, 96);
    // Later checks compare against these starting values, so they hold whatever time and frame
    // count the harness starts with.
    const double start = Time::time;
    const uint64_t frames = Time::frameCount;
    h.Frames(fps * 2);
    EXPECT_NEAR(Time::time - start, 2.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / static_cast<float>(fps));
    EXPECT_EQ(Time::realtimeSinceStartup, Time::time);
    h.Wait(1.0);
    // Wait(1.0) must run exactly fps frames, which with the fps * 2 before makes 180 at 60 fps.
    EXPECT_EQ(Time::frameCount - frames, static_cast<uint64_t>(fps * 3));
    // Touch times follow the same clock.
    Input::QueueTouch(1, TouchPhase::Began, {10, 10});
    h.Frames(1);
    // This move is taken by the first of the next three frames and the second move by the frame
    // after them, so the two are three frames apart: 0.05 s at 60 fps.
    Input::QueueTouch(1, TouchPhase::Moved, {20, 10});
    h.Frames(3);
    Input::QueueTouch(1, TouchPhase::Moved, {30, 10});
    h.Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 3.0 / fps, 1e-6);
  }
}

TEST(HeadlessBackendTest, OpenTakesTheSizeOrTheDefaultAndRefusesABadRate) {
  HeadlessBackend backend;
  std::string error;
  // Empty options must still open, falling back to a portrait 1080 by 1920 screen.
  ASSERT_TRUE(backend.Open({}, error));
  EXPECT_EQ(backend.Width(), 1080);
  EXPECT_EQ(backend.Height(), 1920);
  BackendOptions options;
  options.width = 200;
  options.height = 300;
  // The size is valid here, so the refusal can only come from the rate; a frame lasts 1 / fps,
  // which has no value at 0.
  options.fps = 0;
  EXPECT_FALSE(backend.Open(options, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
