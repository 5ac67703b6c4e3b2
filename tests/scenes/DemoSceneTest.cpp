// DemoScene through the headless harness: its behaviours (pulse every 0.5 s, picking the quad,
// drawing while held, the Clear button) and its golden image (see Golden.h).
#include "scenes/DemoScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Harness.h"
#include "app/StateDump.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Png.h"
#include "tests/scenes/Golden.h"

namespace scenes {
namespace {

app::HarnessOptions DemoOptions() {
  app::HarnessOptions o;
  o.width = 540;
  o.height = 960;
  o.scene = "Demo";
  return o;
}

DemoScene* Demo(app::Harness& h) { return h.Find("Demo")->GetComponent<DemoScene>(); }

TEST(DemoSceneTest, TheStickerPulsesEveryHalfSecondOfAppTime) {
  app::Harness h(DemoOptions());
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  engine::Node* sticker = h.Find("Sticker");
  // The task starts with the scene's first frame and pulses 0.5 s of app time later.
  h.Frames(1);
  h.Wait(0.45);
  EXPECT_EQ(Demo(h)->PulseCount(), 0);
  h.Wait(0.05);
  EXPECT_EQ(Demo(h)->PulseCount(), 1);
  EXPECT_FLOAT_EQ(sticker->GetLocalScale().x, 1.25f);
  EXPECT_NEAR(sticker->GetLocalRotation().EulerZ(), 15.0f, 1e-3f);
  h.Wait(1.0);
  EXPECT_EQ(Demo(h)->PulseCount(), 3);
  h.Wait(0.5);
  EXPECT_FLOAT_EQ(sticker->GetLocalScale().x, 1.0f);
}

TEST(DemoSceneTest, PressingDrawsOnlyOnTheCanvasNotOnTheQuadOrTheButton) {
  app::Harness h(DemoOptions());
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  auto* strip = h.Find("Trail")->GetComponent<engine::LineStrip>();
  // Still pointer: one point; moving adds points along the way.
  h.Down(100, 700);
  EXPECT_EQ(strip->GetPositionCount(), 1);
  h.Frames(3);
  EXPECT_EQ(strip->GetPositionCount(), 1);
  h.Move(200, 700);
  h.Move(300, 700);
  h.Up(300, 700);
  EXPECT_EQ(strip->GetPositionCount(), 3);
  // Moving without pressing does nothing; a new press starts a new trail.
  h.Move(400, 800);
  EXPECT_EQ(strip->GetPositionCount(), 3);
  h.Drag(100, 650, 400, 650, 4);
  EXPECT_EQ(strip->GetPositionCount(), 5);
  // Clicking the quad cycles its colour and leaves the trail.
  h.TapNode("PickQuad");
  h.TapNode("PickQuad");
  EXPECT_EQ(Demo(h)->QuadColorIndex(), 2);
  EXPECT_EQ(strip->GetPositionCount(), 5);
  // A press on the button is the button's: it clears, and draws nothing.
  h.TapNode("ClearButton");
  EXPECT_EQ(strip->GetPositionCount(), 0);
}

TEST(DemoSceneTest, MatchesTheGoldenImage) {
  app::Harness h(DemoOptions());
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  // A zigzag stroke: one press, eight moves along each run between the corners, release.
  const engine::Vector2 corners[] = {{80, 720}, {200, 560}, {330, 720}, {460, 560}};
  h.Down(corners[0].x, corners[0].y);
  for (size_t c = 1; c < std::size(corners); ++c)
    for (int i = 1; i <= 8; ++i) {
      const engine::Vector2 p = corners[c - 1] + (corners[c] - corners[c - 1]) * (i / 8.0f);
      h.Move(p.x, p.y);
    }
  h.Up(corners[3].x, corners[3].y);
  h.TapNode("PickQuad");
  h.Wait(0.5);
  ExpectMatchesGolden(h, "demo");
}

}  // namespace
}  // namespace scenes
