// The leave-drawing dialog on the drawing screen as the app builds it, through the real pointer:
// the never-ask-again toggle is stored and flushed at each tap and then lets the back button
// leave at once, Cancel closes only once the canvas is free again (polled every half second),
// and OK leaves for the start scene without the continued work or the loader.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "screen/QuitDialogController.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "shell/SceneNames.h"
#include "tests/scenes/DrawingScreenBed.h"
#include "tests/scenes/PrefsOnDisk.h"

namespace screen {
namespace {

using bed::DrawingScreen;

// A stroke on the canvas and the dialog opened by the header's back button.
void OpenWithAStroke(DrawingScreen& s) {
  s.Frames(1);
  s.Stroke();
  ASSERT_EQ(s.StepCount(), 1u);
  s.TapNode(s.parts.header.backButton);
  ASSERT_TRUE(s.parts.header.quitDialog->IsActiveSelf());
  ASSERT_TRUE(s.IsBlocked()) << "the dialog blocks drawing while it is open";
}

TEST(QuitDialogControllerTest, NeverAskToggleIsStoredFlushedAndThenTheBackButtonLeavesAtOnce) {
  bed::PrefsOnDisk prefs("quit_prefs");
  {
    bed::Options o;
    bool opened = false;
    o.beforeBuild = [&] { opened = prefs.Open(); };
    DrawingScreen s(o);
    ASSERT_TRUE(opened);
    OpenWithAStroke(s);
    const engine::Node* tick = s.parts.header.quitNeverAsk->GetChild(0);
    ASSERT_FALSE(tick->IsActiveSelf());
    for (const bool ticked : {true, false, true}) {
      s.TapNode(s.parts.header.quitNeverAsk);
      EXPECT_EQ(tick->IsActiveSelf(), ticked);
      EXPECT_EQ(shell::PrefsConversions::GetBool("NeverAskMeAgainQuit"), ticked);
      EXPECT_EQ(prefs.Stored("NeverAskMeAgainQuit"), ticked ? 1 : 0) << "flushed at once";
    }
    EXPECT_EQ(shell::PrefsConversions::GetBool("NeverAskMeAgain"), false)
        << "the reset dialog's own toggle is another key";
    s.TapNode(s.parts.header.quitCancel);
    s.Seconds(1.1);
    ASSERT_FALSE(s.parts.header.quitDialog->IsActiveSelf());
    // Now the back button leaves without asking (no start scene here: the app quits).
    engine::Application::quitRequested = false;
    s.TapNode(s.parts.header.backButton);
    EXPECT_FALSE(s.parts.header.quitDialog->IsActiveSelf());
    EXPECT_TRUE(engine::Application::quitRequested);
    engine::Application::quitRequested = false;
  }
}

TEST(QuitDialogControllerTest, CancelClosesOnlyOnceTheCanvasIsFreeCheckingEveryHalfSecond) {
  DrawingScreen s;
  OpenWithAStroke(s);
  // Something else keeps the canvas blocked: the dialog waits for it.
  s.TapNode(s.parts.header.quitCancel);
  s.hud->BlockDrawing();
  s.Seconds(1.6);
  EXPECT_TRUE(s.parts.header.quitDialog->IsActiveSelf()) << "blocked: the dialog stays up";
  // Drawing is given back (the header at once, the blocker half a second later); the dialog
  // closes at the first look after that, within another half second.
  shell::CustomEvents::enableDrawingEvent.Raise();
  s.Seconds(0.45);
  EXPECT_TRUE(s.parts.header.quitDialog->IsActiveSelf());
  s.Seconds(0.6);
  EXPECT_FALSE(s.IsBlocked());
  EXPECT_FALSE(s.parts.header.quitDialog->IsActiveSelf());
  EXPECT_EQ(s.StepCount(), 1u) << "cancel keeps the drawing";
  // Opened again, it stays open: no close left over from the first opening.
  s.TapNode(s.parts.header.backButton);
  ASSERT_TRUE(s.parts.header.quitDialog->IsActiveSelf());
  s.Seconds(1.1);
  EXPECT_TRUE(s.parts.header.quitDialog->IsActiveSelf());
}

TEST(QuitDialogControllerTest, OkLeavesForTheStartSceneWithoutTheContinuedWorkOrTheLoader) {
  struct Forget {
    ~Forget() { HudControls::continueEditing = false; }
  } forget;
  DrawingScreen s;
  bool startLoaded = false;
  s.engine.Scenes().Register(shell::SceneNames::StartScene,
                             [&](engine::Engine&) { startLoaded = true; });
  OpenWithAStroke(s);
  HudControls::continueEditing = true;
  s.bridge->showLoader = true;
  s.TapNode(s.parts.header.quitOk);
  s.Frames(1);
  EXPECT_TRUE(startLoaded);
  EXPECT_FALSE(HudControls::continueEditing);
  EXPECT_FALSE(s.bridge->showLoader);
}

}  // namespace
}  // namespace screen
