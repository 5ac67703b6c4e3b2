// The colour dialog's and the rainbow help dialog's buttons on the drawing screen as the app
// builds it, tapped with the mouse and with a finger.
#include <gtest/gtest.h>

#include <string>

#include "screen/DialogController.h"
#include "tests/scenes/DrawingScreenBed.h"

using bed::DrawingScreen;

namespace {

bed::Options Pointer(bool touch) {
  bed::Options o;
  o.touch = touch;
  return o;
}

const char* PointerName(bool touch) { return touch ? "touch" : "mouse"; }

}  // namespace

// Whichever of OK and X closes the colour dialog, the picker flag is cleared, the four tabs take
// taps again (the picker had greyed them), and no tab stays lit.
TEST(DialogControllerTest, OkAndCloseClearThePickerFlagAndGiveTheTabsBack) {
  for (const bool touch : {false, true}) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::string(PointerName(touch)) + (ok ? ", OK" : ", X"));
      DrawingScreen d(Pointer(touch));
      screen::DialogController* dialogs = d.parts.colors.dialogController.Get();
      d.Frames(1);
      d.TapTab(3);  // the Colors tab opens the dialog
      ASSERT_TRUE(d.colorDialog->IsActiveSelf());
      d.hud->DisableFooterButtons();
      dialogs->gotoColorPicker = true;
      d.TapNode(ok ? d.parts.colors.okButton : d.parts.colors.closeButton);
      EXPECT_FALSE(dialogs->gotoColorPicker);
      for (auto* tab : d.tabs) EXPECT_TRUE(tab->interactable);
      EXPECT_TRUE(d.Highlighted().empty());
      EXPECT_FALSE(d.colorDialog->IsActiveSelf());
    }
  }
}

// Closing the rainbow help brings the colour dialog's content back; the colour dialog is still
// open over the canvas, so the header stays hidden and drawing stays blocked until it closes.
TEST(DialogControllerTest, ClosingTheHelpDialogKeepsTheCanvasBlockedUnderTheColourDialog) {
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(PointerName(touch));
    DrawingScreen d(Pointer(touch));
    engine::Node* help = d.parts.colors.helpDialog.Get();
    engine::Node* content = d.parts.colors.backdrop.Get();
    ASSERT_EQ(content, d.colorDialog->GetChild(1));
    d.Frames(1);
    d.TapTab(3);
    d.TapNode(d.parts.colors.infoButton);
    d.Seconds(0.6);
    ASSERT_TRUE(help->IsActiveSelf());
    ASSERT_FALSE(content->IsActiveSelf()) << "hidden while the help shows";
    ASSERT_TRUE(d.IsBlocked());

    d.TapNode(d.parts.colors.helpCloseButton);
    EXPECT_TRUE(content->IsActiveSelf());
    EXPECT_FALSE(help->IsActiveSelf());
    EXPECT_TRUE(d.anim->headerIsHiden);
    d.Seconds(0.6);
    EXPECT_TRUE(d.colorDialog->IsActiveSelf());
    EXPECT_TRUE(content->IsActiveSelf());
    EXPECT_FALSE(help->IsActiveSelf());
    EXPECT_TRUE(d.IsBlocked());
    EXPECT_TRUE(d.anim->headerIsHiden);

    d.TapNode(d.parts.colors.okButton);
    d.Seconds(0.55);
    EXPECT_FALSE(d.colorDialog->IsActiveSelf());
    EXPECT_FALSE(d.IsBlocked());
    d.Stroke();
    EXPECT_EQ(d.StepCount(), 1u);
  }
}
