// Leaving the drawing, by the back button on an empty canvas and by the quit dialog's leave
// button after a stroke: both return to the start scene, forget the continued work and hide the
// loader, the same way.
#include <gtest/gtest.h>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "platform/CommunicationController.h"
#include "screen/HudControls.h"
#include "shell/SceneNames.h"
#include "tests/scenes/PointerModes.h"

using engine::Node;
using shell::SceneNames;

namespace scenes {

class LeaveDrawingTest : public ::testing::TestWithParam<PointerMode> {};
INSTANTIATE_TEST_SUITE_P(Pointer, LeaveDrawingTest, kPointerModes, PointerModeName);

TEST_P(LeaveDrawingTest, BothWaysOutReturnToTheStartSceneWithoutTheContinuedWorkOrTheLoader) {
  // continueEditing lives for the whole run: a failed case must not leave it to later tests.
  struct Forget {
    ~Forget() { screen::HudControls::continueEditing = false; }
  } forget;
  struct Case {
    const char* what;
    bool stroke;  // with a stroke the back button asks first
  };
  const Case cases[] = {{"back button, empty canvas", false}, {"quit dialog's leave button", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::HarnessOptions o = OptionsFor(GetParam());
    o.width = 540;
    o.height = 960;
    o.scene = SceneNames::MainScene;
    app::Harness h(o);
    ASSERT_TRUE(h.IsStarted()) << h.StartError();
    h.GetEngine().Scenes().Register(SceneNames::StartScene, [](engine::Engine&) {});
    // The drawing screen's scene brings the bridge.
    const engine::Ref<platform::CommunicationController> bridge =
        platform::CommunicationController::instance;
    ASSERT_FALSE(bridge.IsEmpty());
    h.Frames(1);
    if (c.stroke) h.Drag(200, 420, 330, 520, 6);
    // The screen was entered to continue a saved work, with the loader on.
    screen::HudControls::continueEditing = true;
    bridge->showLoader = true;

    ASSERT_TRUE(h.TapNode("BackButton"));
    if (c.stroke) {
      ASSERT_TRUE(h.Find("QuitDialog")->IsActiveSelf()) << "a stroke on the canvas asks first";
      ASSERT_TRUE(h.TapNode("QuitOkButton"));
    }
    h.Frames(1);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveSceneName(), SceneNames::StartScene);
    EXPECT_FALSE(screen::HudControls::continueEditing);
    ASSERT_FALSE(bridge.IsEmpty()) << "the bridge survives the scene load";
    EXPECT_FALSE(bridge->showLoader);
  }
}

}  // namespace scenes
