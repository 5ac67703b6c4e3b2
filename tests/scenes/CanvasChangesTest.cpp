// The drawing screen's canvas as strokes come and go: every frame of a stroke, from its press,
// adds only its new segments (no rebuild), and an undo or a cleared canvas shows exactly the
// screen of a canvas that never had the strokes taken away, an undo recompositing only around
// the stroke it took.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Harness.h"
#include "drawing/DrawSim.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "shell/SceneNames.h"

namespace scenes {
namespace {

constexpr int kW = 540, kH = 960;
constexpr int kFramesPerStroke = 11;  // press, six moves, release, three frames after

struct Screen {
  app::Harness h;
  drawing::DrawSim* sim = nullptr;
  Screen()
      : h([] {
          app::HarnessOptions o;
          o.width = kW;
          o.height = kH;
          o.scene = shell::SceneNames::MainScene;
          return o;
        }()) {
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);
    sim = h.Find("DrawSim")->GetComponent<drawing::DrawSim>();
    sim->numberOfLines = 16;
  }
  const engine::RenderStats& Stats() { return engine::RenderSystem::Current()->LastFrameStats(); }
  // A short stroke near the centre, its n-th shape; `each` runs after every frame of it.
  void Stroke(
      int n, const std::function<void()>& each = [] {}) {
    const float x = 240.0f + 12.0f * static_cast<float>(n),
                y = 430.0f + 9.0f * static_cast<float>(n);
    h.Down(x, y);
    each();
    for (int i = 1; i <= 6; ++i) {
      h.Move(x + 7.0f * static_cast<float>(i),
             y + (i % 2 == 0 ? 4.0f : -3.0f) * static_cast<float>(n + 1));
      each();
    }
    h.Up(x + 42.0f, y);
    each();
    h.Frames(3);
  }
};

}  // namespace

TEST(CanvasChangesTest, EveryFrameOfAStrokeDrawsOnlyItsNewSegments) {
  Screen s;
  s.Stroke(0);  // one finished stroke under it
  int frame = 0;
  s.Stroke(1, [&] {
    EXPECT_EQ(s.Stats().rebuilds, 0) << "frame " << frame;
    ++frame;
  });
  EXPECT_EQ(frame, 8);
}

TEST(CanvasChangesTest, UndoAndClearShowTheScreenOfNeverDrawing) {
  struct Case {
    const char* what;
    std::function<void(drawing::DrawSim&)> change;
    int kept;  // strokes of the three that stay
  };
  const Case cases[] = {
      {"undo", [](drawing::DrawSim& sim) { sim.Undo(); }, 2},
      {"clear", [](drawing::DrawSim& sim) { sim.ClearSteps(); }, 0},
  };
  for (const Case& c : cases) {
    engine::Image changed, never;
    int composed = 0;
    for (int pass = 0; pass < 2; ++pass) {
      Screen s;
      const int strokes = pass == 0 ? 3 : c.kept;
      for (int n = 0; n < strokes; ++n) s.Stroke(n);
      if (pass == 0) {
        c.change(*s.sim);
        for (int f = 0; f < 2; ++f) {  // the strokes go at the end of the first frame
          s.h.Frames(1);
          composed += s.Stats().composedPixels;
        }
      } else {
        s.h.Frames((3 - c.kept) * kFramesPerStroke + 2);
      }
      s.h.Frames(3);
      (pass == 0 ? changed : never) = s.h.Screen();
    }
    ASSERT_EQ(changed.ByteSize(), never.ByteSize()) << c.what;
    int worst = 0;
    for (size_t i = 0; i < changed.ByteSize(); ++i)
      worst = std::max(worst, std::abs(changed.Data()[i] - never.Data()[i]));
    EXPECT_EQ(worst, 0) << c.what;
    if (c.kept > 0) {
      EXPECT_LT(composed, kW * kH / 4) << c.what;
    }
  }
}

}  // namespace scenes
