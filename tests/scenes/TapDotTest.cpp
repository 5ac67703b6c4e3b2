// A tap on the drawing screen's canvas: the stroke of one point it makes shows as a glowing dot
// where the finger or the mouse came down, one tap is one step, and its undo takes the dot away.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "shell/SceneNames.h"
#include "tests/scenes/PointerModes.h"

namespace scenes {
namespace {

constexpr int kW = 540, kH = 960;

struct Screen {
  app::Harness h;
  explicit Screen(PointerMode mode)
      : h([&] {
          app::HarnessOptions o = OptionsFor(mode);
          o.width = kW;
          o.height = kH;
          o.scene = shell::SceneNames::MainScene;
          return o;
        }()) {
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);
  }
  size_t Strokes() { return h.GetEngine().Find("HolderForStep(Clone)")->GetChildCount(); }
  // The brightest channel around a window point (5x5 pixels), from the composited screen.
  int Brightness(int x, int y) {
    const engine::Image& screen = h.Screen();
    int best = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const uint8_t* p = screen.Row(kH - 1 - (y + dy)) + (x + dx) * 4;
        best = std::max(
            {best, static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2])});
      }
    return best;
  }
};

}  // namespace

class TapDotTest : public ::testing::TestWithParam<PointerMode> {};
INSTANTIATE_TEST_SUITE_P(Pointer, TapDotTest, kPointerModes, PointerModeName);

// Three taps, three dots; each undo takes away the newest one and only that one.
TEST_P(TapDotTest, EachTapShowsAGlowingDotThatItsUndoTakesAway) {
  Screen s(GetParam());
  // Window points at different distances from the centre, so no copy of one lands on another.
  const int taps[3][2] = {{200, 420}, {330, 250}, {100, 480}};
  int before[3];
  for (int i = 0; i < 3; ++i) before[i] = s.Brightness(taps[i][0], taps[i][1]);
  for (int i = 0; i < 3; ++i) {
    s.h.Tap(static_cast<float>(taps[i][0]), static_cast<float>(taps[i][1]));
    s.h.Frames(1);
    EXPECT_EQ(s.Strokes(), static_cast<size_t>(i + 1));
    EXPECT_GE(s.Brightness(taps[i][0], taps[i][1]), before[i] + 100)
        << "tap " << i << " glows where it came down";
  }
  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(s.h.TapNode("UndoButton"));
    s.h.Wait(0.2);
    EXPECT_EQ(s.Strokes(), static_cast<size_t>(i));
    EXPECT_EQ(s.Brightness(taps[i][0], taps[i][1]), before[i])
        << "undo " << 3 - i << " takes tap " << i << " away";
    for (int k = 0; k < i; ++k)
      EXPECT_GE(s.Brightness(taps[k][0], taps[k][1]), before[k] + 100)
          << "tap " << k << " is still there";
  }
}

}  // namespace scenes
