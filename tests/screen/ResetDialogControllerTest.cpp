// The reset dialog as a user meets it on the drawing screen as the app builds it, through the real
// pointer on its buttons: OK clears the strokes, the stroke in progress and the background,
// Cancel keeps everything, the never-ask-again toggle is stored and flushed, and the close event
// clears only while the dialog is open.
#include <gtest/gtest.h>

#include "screen/ResetDialogController.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "tests/scenes/DrawingScreenBed.h"
#include "tests/scenes/PrefsOnDisk.h"
#include "tools/SetBackgroundElements.h"

namespace screen {
namespace {

using bed::DrawingScreen;
using bed::Hex;

// A background other than colour 0, two finished strokes, a continued work shown, and the reset
// dialog opened by the new button.
void OpenWithTwoStrokes(DrawingScreen& s) {
  s.Frames(1);
  s.parts.footer.backgrounds->SetBackgroundColor(3);
  s.Seconds(0.55);
  ASSERT_EQ(s.BackgroundColor(), Hex("280202"));
  s.Stroke();
  s.Stroke();
  ASSERT_EQ(s.StepCount(), 2u);
  s.parts.hud.imageHolder->SetActive(true);
  s.TapNode(s.parts.header.newButton);
  ASSERT_TRUE(s.parts.header.resetDialog->IsActiveSelf());
}

TEST(ResetDialogControllerTest, OkClearsEverythingAndGivesDrawingBack) {
  DrawingScreen s;
  OpenWithTwoStrokes(s);
  HudControls::continueEditing = true;
  // A stroke in progress under the dialog's blocker cannot start, so leave one piece by hand.
  engine::Node* runtime = s.parts.stroke.runtime.Get();
  engine::Node::Create("pivot", runtime);
  s.TapNode(s.parts.header.resetOk);
  EXPECT_EQ(s.StepCount(), 0u);
  EXPECT_EQ(runtime->GetChildCount(), 0u);
  EXPECT_FALSE(s.parts.hud.imageHolder->IsActiveSelf());
  EXPECT_EQ(s.BackgroundColor(), Hex("000000")) << "background colour 0";
  EXPECT_FALSE(HudControls::continueEditing);
  EXPECT_FALSE(s.parts.header.resetDialog->IsActiveSelf());
  EXPECT_TRUE(DrawingScreen::LogHas("POZVAO ResetBackgroundImage"));
  EXPECT_TRUE(DrawingScreen::LogHas("POZVAO CloseDialog"));
  EXPECT_FALSE(s.anim->headerIsHiden);
  s.Seconds(0.55);
  EXPECT_FALSE(s.IsBlocked());
  s.Stroke();
  EXPECT_EQ(s.StepCount(), 1u);
}

TEST(ResetDialogControllerTest, CancelKeepsStrokesAndBackground) {
  DrawingScreen s;
  OpenWithTwoStrokes(s);
  HudControls::continueEditing = true;
  s.TapNode(s.parts.header.resetCancel);
  s.Frames(1);
  EXPECT_EQ(s.StepCount(), 2u);
  EXPECT_TRUE(s.parts.hud.imageHolder->IsActiveSelf());
  EXPECT_EQ(s.BackgroundColor(), Hex("280202"));
  EXPECT_TRUE(HudControls::continueEditing);
  EXPECT_FALSE(s.parts.header.resetDialog->IsActiveSelf());
  EXPECT_FALSE(DrawingScreen::LogHas("POZVAO ResetBackgroundImage"));
  s.Seconds(0.55);
  EXPECT_FALSE(s.IsBlocked());
  HudControls::continueEditing = false;
}

TEST(ResetDialogControllerTest, NeverAskToggleIsStoredFlushedAndThenSkipsTheDialog) {
  bed::PrefsOnDisk prefs("reset_prefs");
  {
    bed::Options o;
    bool opened = false;
    o.beforeBuild = [&] { opened = prefs.Open(); };
    DrawingScreen s(o);
    ASSERT_TRUE(opened);
    OpenWithTwoStrokes(s);
    const engine::Node* tick = s.parts.header.neverAskButton->GetChild(0);
    ASSERT_FALSE(tick->IsActiveSelf());
    for (const bool ticked : {true, false, true}) {
      s.TapNode(s.parts.header.neverAskButton);
      EXPECT_EQ(tick->IsActiveSelf(), ticked);
      EXPECT_EQ(shell::PrefsConversions::GetBool("NeverAskMeAgain"), ticked);
      EXPECT_EQ(prefs.Stored("NeverAskMeAgain"), ticked ? 1 : 0) << "flushed at once";
    }
    s.TapNode(s.parts.header.resetCancel);
    s.Seconds(0.55);
    EXPECT_EQ(s.StepCount(), 2u);
    // Now the new button clears at once.
    s.TapNode(s.parts.header.newButton);
    EXPECT_FALSE(s.parts.header.resetDialog->IsActiveSelf());
    EXPECT_EQ(s.StepCount(), 0u);
  }
}

TEST(ResetDialogControllerTest, CloseEventClearsOnlyWhileTheDialogIsOpen) {
  DrawingScreen s;
  s.Frames(1);
  s.Stroke();
  shell::CustomEvents::closeResetDialogEvent.Raise();
  s.Frames(1);
  EXPECT_EQ(s.StepCount(), 1u) << "closed: not listening";
  s.TapNode(s.parts.header.newButton);
  ASSERT_TRUE(s.parts.header.resetDialog->IsActiveSelf());
  shell::CustomEvents::closeResetDialogEvent.Raise();
  s.Frames(1);
  EXPECT_EQ(s.StepCount(), 0u);
  EXPECT_FALSE(s.parts.header.resetDialog->IsActiveSelf());
}

TEST(ResetDialogControllerTest, ExitDialogWaitsForTheBlockToLift) {
  DrawingScreen s;
  ResetDialogController* reset = s.parts.header.resetController.Get();
  s.Frames(1);
  s.TapNode(s.parts.header.newButton);
  ASSERT_TRUE(s.IsBlocked());
  reset->StartTask(reset->ExitDialog());
  s.Seconds(1.0);
  EXPECT_TRUE(s.parts.header.resetDialog->IsActiveSelf());
  shell::CustomEvents::enableDrawingEvent.Raise();
  s.Seconds(1.1);
  EXPECT_FALSE(s.parts.header.resetDialog->IsActiveSelf());
}

}  // namespace
}  // namespace screen
