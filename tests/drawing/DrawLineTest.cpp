// The single line tool on a node of its own on the drawing screen.
#include <gtest/gtest.h>

#include "app/Harness.h"
#include "drawing/DrawLine.h"
#include "engine/core/Node.h"
#include "engine/render/LineStrip.h"

namespace {

struct LineTool {
  app::Harness h{[] {
    app::HarnessOptions o;
    o.width = 270;
    o.height = 480;
    o.scene = "2. MainScene";
    return o;
  }()};
  drawing::DrawLine* tool = nullptr;
  LineTool() {
    tool = engine::Node::Create("DrawLine")->AddComponent<drawing::DrawLine>();
    h.Frames(1);
  }
  int Points() { return tool->line->GetPositionCount(); }
};

}  // namespace

TEST(DrawLineTest, CreatedGreenAndEmpty) {
  LineTool t;
  ASSERT_TRUE(t.tool->line);
  EXPECT_EQ(t.tool->line->GetNode(), t.tool->GetNode());
  EXPECT_EQ(t.Points(), 0);
  EXPECT_FLOAT_EQ(t.tool->line->StartWidth(), 0.1f);
  EXPECT_EQ(t.tool->line->StartColor(), (engine::Color{0, 1, 0, 1}));
  ASSERT_TRUE(t.tool->line->GetSharedMaterial());
  EXPECT_EQ(t.tool->line->GetSharedMaterial()->name, "Particles/Additive");
  EXPECT_EQ(t.tool->line->GetSharedMaterial()->blend, engine::BlendMode::Additive);
}

TEST(DrawLineTest, PressAndReleaseWithoutMovingGivesOnePoint) {
  LineTool t;
  t.h.Down(100, 100);
  t.h.Up(100, 100);
  EXPECT_EQ(t.Points(), 1);
  EXPECT_FALSE(t.tool->isMousePressed);
  EXPECT_EQ(t.tool->line->GetPosition(0).z, 0.0f);
}

TEST(DrawLineTest, StillPointerAndRevisitedPointsAddNothingAndANewPressClears) {
  LineTool t;
  t.h.Down(100, 100);
  t.h.Frames(5);  // held still
  EXPECT_EQ(t.Points(), 1);
  t.h.Move(120, 100);
  t.h.Move(140, 100);
  t.h.Move(100, 100);  // back onto the first point exactly
  t.h.Move(120, 100);  // and onto an earlier one that is not the last
  EXPECT_EQ(t.Points(), 3);
  EXPECT_EQ(t.tool->pointsList.size(), 3u);
  t.h.Up(120, 100);
  t.h.Move(200, 200);  // moving while released adds nothing
  EXPECT_EQ(t.Points(), 3);
  t.h.Down(50, 50);
  EXPECT_EQ(t.Points(), 1) << "a new press starts the line afresh";
  EXPECT_EQ(t.tool->pointsList.size(), 1u);
}
