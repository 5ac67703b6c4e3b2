// The windowed loop's sleep, checked on the real drawing screen through the headless harness:
// after each thing a user does the app settles to waiting within a few frames, stays awake
// while the pointer is held or a panel slides, and every frame that the sleeping loop would skip
// (those before its wake-up time, with no input) would have changed nothing on the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "app/Driver.h"
#include "app/Harness.h"
#include "engine/backend/IdleWait.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFps = 60;

bool SamePixels(const engine::Image& a, const engine::Image& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Data(), b.Data(), a.ByteSize()) == 0;
}

struct Screen {
  Harness h{[] {
    HarnessOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.fps = kFps;
    o.scene = "2. MainScene";
    return o;
  }()};

  engine::IdleDecision Decision() {
    return engine::IdleWait::Decide(h.GetApp().IdleSignalsAfterFrame());
  }

  // Frames until the loop would wait for events; -1 when it does not within the limit.
  int FramesUntilIdle(int limit) {
    for (int i = 0; i <= limit; ++i) {
      if (Decision().waitForEvents) return i;
      h.Frames(1);
    }
    return -1;
  }

  // Runs the frames that the waiting loop would skip and expects each to change nothing.
  void ExpectSkippedFramesChangeNothing(const std::string& after) {
    const engine::IdleDecision d = Decision();
    ASSERT_TRUE(d.waitForEvents) << after;
    EXPECT_LE(d.wakeAfter, engine::IdleWait::kMaxIdleSeconds) << after;
    const engine::Image before = h.Screen();
    const int skipped = static_cast<int>(d.wakeAfter * kFps + 1e-6) - 1;
    for (int i = 0; i < skipped; ++i) {
      h.Frames(1);
      const engine::RenderStats& stats = h.GetApp().GetRenderSystem().LastFrameStats();
      ASSERT_EQ(stats.composedPixels, 0)
          << after << ": skipped frame " << i + 1 << " of " << skipped;
      ASSERT_TRUE(SamePixels(h.Screen(), before)) << after << ": skipped frame " << i + 1;
    }
  }

  // Window pixels (top-left origin) of a node's centre.
  engine::Vector2 WindowPoint(const std::string& name) {
    engine::Vector2 p{0, 0};
    engine::Node* n = h.Find(name);
    EXPECT_TRUE(n && Driver::NodeScreenPoint(*n, p)) << name;
    return {p.x, static_cast<float>(kHeight - 1) - p.y};
  }
};

}  // namespace

TEST(AppIdleTest, TheDrawingScreenSettlesAfterEachActionAndSkipsOnlyFramesThatChangeNothing) {
  Screen s;
  ASSERT_TRUE(s.h.IsStarted()) << s.h.StartError();
  struct Step {
    const char* name;
    std::function<void(Screen&)> act;
    int settleLimit;  // frames
  };
  const std::vector<Step> steps = {
      {"start", [](Screen&) {}, 3},
      {"a stroke", [](Screen& x) { x.h.Drag(200, 420, 330, 520, 6); }, 3},
      {"a tap on the brushes tab (the panel slides open)",
       [](Screen& x) { x.h.TapNode("BrushesButton"); }, 30},
      {"the tab again (the panel slides shut)", [](Screen& x) { x.h.TapNode("BrushesButton"); },
       30},
      {"undo", [](Screen& x) { x.h.TapNode("UndoButton"); }, 10},
      {"the colours tab", [](Screen& x) { x.h.TapNode("ColorsButton"); }, 30},
      {"the colours tab again", [](Screen& x) { x.h.TapNode("ColorsButton"); }, 30},
  };
  for (const Step& step : steps) {
    step.act(s);
    const int frames = s.FramesUntilIdle(step.settleLimit);
    EXPECT_GE(frames, 0) << step.name << ": still awake after " << step.settleLimit << " frames";
    if (frames < 0) continue;
    s.ExpectSkippedFramesChangeNothing(step.name);
    // Past the wake-up time the loop runs a frame and settles again.
    s.h.Frames(1);
    EXPECT_GE(s.FramesUntilIdle(step.settleLimit), 0) << step.name << ", next wake-up";
  }
}

TEST(AppIdleTest, AHeldPointerKeepsFramesComingUntilItIsReleased) {
  Screen s;
  ASSERT_TRUE(s.h.IsStarted()) << s.h.StartError();
  ASSERT_GE(s.FramesUntilIdle(3), 0);
  struct Case {
    const char* name;
    std::function<engine::Vector2(Screen&)> where;
  };
  const Case cases[] = {
      {"on the canvas",
       [](Screen&) {
         return engine::Vector2{270, 480};
       }},
      {"on a footer tab", [](Screen& x) { return x.WindowPoint("PatternsButton"); }},
  };
  for (const Case& c : cases) {
    const engine::Vector2 p = c.where(s);
    s.h.Down(p.x, p.y);
    for (int i = 0; i < 40; ++i) {
      EXPECT_FALSE(s.Decision().waitForEvents) << c.name << ": held frame " << i;
      s.h.Frames(1);
    }
    s.h.Up(p.x, p.y);
    EXPECT_GE(s.FramesUntilIdle(30), 0) << c.name;
    s.h.Frames(60);
    ASSERT_GE(s.FramesUntilIdle(30), 0) << c.name;
  }
}

TEST(AppIdleTest, InputHeldBackForALaterFrameKeepsFramesComing) {
  Screen s;
  ASSERT_TRUE(s.h.IsStarted()) << s.h.StartError();
  ASSERT_GE(s.FramesUntilIdle(3), 0);
  // A double click between two frames: each frame sees one change of the button, so the second
  // click waits in the input queue with no new event to wake the loop.
  for (bool down : {true, false, true, false}) engine::Input::QueueMouseButton(0, down, {270, 480});
  for (int frame = 1; frame <= 3; ++frame) {
    s.h.Frames(1);
    EXPECT_FALSE(s.Decision().waitForEvents) << "frame " << frame << " of the double click";
  }
  s.h.Frames(1);  // the second release
  EXPECT_GE(s.FramesUntilIdle(10), 0);
}

}  // namespace app
