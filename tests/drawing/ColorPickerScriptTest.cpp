// The small click handler: a click needs the same collider and less than 0.1 world units of
// movement; the rainbow looks swap.
#include <gtest/gtest.h>

#include "drawing/ColorPickerScript.h"
#include "engine/physics/Collider.h"
#include "tests/screen/DrawingScreenFixture.h"

TEST(ColorPickerScriptTest, AClickIsAPressAndReleaseOnOneColliderWithinATenthOfAUnit) {
  const struct {
    float releaseOffset;  // world units along x
    bool closes;
  } cases[] = {{0.0f, true}, {0.05f, true}, {0.2f, false}};
  for (const auto& c : cases) {
    fixture::DrawingScreen s;
    s.engine.BeginBuild();
    engine::Node* camNode = engine::Node::Create("Main Camera");
    camNode->SetLocalPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<engine::Camera>();
    engine::Node* dialog = engine::Node::Create("Dialog");
    auto* script = dialog->AddComponent<drawing::ColorPickerScript>();
    script->mainCamera = cam;
    engine::Node* close = engine::Node::Create("CloseButton", dialog);
    close->AddComponent<engine::BoxCollider>()->size = {1, 1, 0};
    s.engine.EndBuild();
    s.Frames(1);
    auto screen = [cam](float x) {
      const engine::Vector3 p = cam->WorldToScreenPoint({x, 0, 0});
      return engine::Vector2{p.x, p.y};
    };
    engine::Input::QueueMouseButton(0, true, screen(0.0f));
    s.Frames(1);
    engine::Input::QueueMouseButton(0, false, screen(c.releaseOffset));
    s.Frames(1);
    EXPECT_EQ(dialog->IsActiveSelf(), !c.closes) << c.releaseOffset;
  }
}

TEST(ColorPickerScriptTest, TheRainbowLooksSwapAndNothingElseChanges) {
  engine::Engine engine;
  engine::Node* n = engine::Node::Create("Dialog");
  auto* script = n->AddComponent<drawing::ColorPickerScript>();
  engine::Node* off = engine::Node::Create("RainbowModeOff", n);
  engine::Node* on = engine::Node::Create("RainbowModeOn", n);
  on->SetActive(false);
  script->RainbowModeOff = off;
  script->RainbowModeOn = on;
  script->ClickOn("RainbowModeOff");
  EXPECT_FALSE(off->IsActiveSelf());
  EXPECT_TRUE(on->IsActiveSelf());
  script->ClickOn("RainbowModeOn");
  EXPECT_TRUE(off->IsActiveSelf());
  EXPECT_FALSE(on->IsActiveSelf());
  script->ClickOn("Elsewhere");
  EXPECT_TRUE(n->IsActiveSelf());
}
