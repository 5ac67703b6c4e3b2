// The small click handler: a click needs the same collider and less than 0.1 world units of
// movement; the rainbow looks swap. The drawing screen does not use it, so it stands on a bare
// engine with a camera and one close button.
#include <gtest/gtest.h>

#include "drawing/ColorPickerScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

TEST(ColorPickerScriptTest, AClickIsAPressAndReleaseOnOneColliderWithinATenthOfAUnit) {
  const struct {
    float releaseOffset;  // world units along x
    bool closes;
  } cases[] = {{0.0f, true}, {0.05f, true}, {0.2f, false}};
  // The screen size is static and outlives each engine, so it is put back at the end for the tests
  // that follow.
  const int savedWidth = engine::Screen::width, savedHeight = engine::Screen::height;
  engine::Screen::width = 1080;
  engine::Screen::height = 1920;
  for (const auto& c : cases) {
    // Input is static too: without the reset, pointer state from the previous case could reach
    // this one.
    engine::Input::Reset();
    engine::Engine engine;
    engine.BeginBuild();
    engine::Node* camNode = engine::Node::Create("Main Camera");
    camNode->SetLocalPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<engine::Camera>();
    engine::Node* dialog = engine::Node::Create("Dialog");
    auto* script = dialog->AddComponent<drawing::ColorPickerScript>();
    script->mainCamera = cam;
    engine::Node* close = engine::Node::Create("CloseButton", dialog);
    // The box spans -0.5 to 0.5 in x, so a release at 0.2 still lands on it: that case stays open
    // because of the distance moved, not a missed collider.
    close->AddComponent<engine::BoxCollider>()->size = {1, 1, 0};
    engine.EndBuild();
    constexpr double kDt = 1.0 / 60.0;
    engine.Frame(kDt);
    // Converts through the camera the script is given, so offsets stay in world units whatever the
    // pixel size.
    auto screen = [cam](float x) {
      const engine::Vector3 p = cam->WorldToScreenPoint({x, 0, 0});
      return engine::Vector2{p.x, p.y};
    };
    // Press and release go into separate frames, so the script meets them one after the other.
    engine::Input::QueueMouseButton(0, true, screen(0.0f));
    engine.Frame(kDt);
    engine::Input::QueueMouseButton(0, false, screen(c.releaseOffset));
    engine.Frame(kDt);
    EXPECT_EQ(dialog->IsActiveSelf(), !c.closes) << c.releaseOffset;
  }
  engine::Input::Reset();
  engine::Screen::width = savedWidth;
  engine::Screen::height = savedHeight;
}

TEST(ColorPickerScriptTest, TheRainbowLooksSwapAndNothingElseChanges) {
  engine::Engine engine;
  engine::Node* n = engine::Node::Create("Dialog");
  auto* script = n->AddComponent<drawing::ColorPickerScript>();
  engine::Node* off = engine::Node::Create("RainbowModeOff", n);
  engine::Node* on = engine::Node::Create("RainbowModeOn", n);
  // Start with only the off look showing, so the first click has a visible swap to make.
  on->SetActive(false);
  script->RainbowModeOff = off;
  script->RainbowModeOn = on;
  // Calling ClickOn by name bypasses picking, so this test needs no camera, colliders or frames.
  script->ClickOn("RainbowModeOff");
  EXPECT_FALSE(off->IsActiveSelf());
  EXPECT_TRUE(on->IsActiveSelf());
  script->ClickOn("RainbowModeOn");
  EXPECT_TRUE(off->IsActiveSelf());
  EXPECT_FALSE(on->IsActiveSelf());
  // A name matching neither look must not close the dialog.
  script->ClickOn("Elsewhere");
  EXPECT_TRUE(n->IsActiveSelf());
}
