// The colour dialog's and the rainbow help dialog's buttons.
#include <gtest/gtest.h>

#include "screen/DialogController.h"
#include "tests/screen/DrawingScreenFixture.h"

using engine::Node;
using fixture::DrawingScreen;

namespace {

struct Dialogs : DrawingScreen {
  screen::DialogController* dialogs = nullptr;
  Node* help = nullptr;
  engine::ui::Button *rainbowClose = nullptr, *colorClose = nullptr, *colorOk = nullptr;
  Dialogs() {
    engine.BeginBuild();
    Node::Create("Backdrop", colorDialog);
    Node::Create("Palette", colorDialog);
    help = Node::Create("RainbowHelperDialog", canvas);
    Node* node = Node::Create("DialogController");
    dialogs = node->AddComponent<screen::DialogController>();
    rainbowClose = Node::Create("RainbowDialogButton", help)->AddComponent<engine::ui::Button>();
    colorClose =
        Node::Create("CloseColorDialogButton", colorDialog)->AddComponent<engine::ui::Button>();
    colorOk = Node::Create("OkColorDialogButton", colorDialog)->AddComponent<engine::ui::Button>();
    dialogs->RainbowDialogButton = rainbowClose;
    dialogs->CloseColorDialogButton = colorClose;
    dialogs->OkColorDialogButton = colorOk;
    dialogs->RainbowHelperDialog = help;
    dialogs->ColorDialog = colorDialog;
    dialogs->hudController = hud;
    engine.EndBuild();
    Frames(1);
  }
};

}  // namespace

TEST(DialogControllerTest, OkAndCloseClearThePickerFlagAndGiveTheTabsBack) {
  struct Case {
    bool ok;
    bool dialogOpenAfter;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    Dialogs d;
    d.tabs[3]->Click();  // the Colors tab opens the dialog
    d.hud->DisableFooterButtons();
    d.dialogs->gotoColorPicker = true;
    (c.ok ? d.colorOk : d.colorClose)->Click();
    EXPECT_FALSE(d.dialogs->gotoColorPicker);
    for (auto* tab : d.tabs) EXPECT_TRUE(tab->interactable);
    EXPECT_EQ(d.colorDialog->IsActiveSelf(), c.dialogOpenAfter) << (c.ok ? "OK" : "close");
  }
}

TEST(DialogControllerTest, ClosingTheHelpDialogGivesDrawingBackButLeavesTheHeaderHidden) {
  Dialogs d;
  d.tabs[3]->Click();
  d.colorDialog->GetChild(1)->SetActive(false);  // hidden while the help dialog shows
  ASSERT_TRUE(d.blocker->IsActiveSelf());
  d.rainbowClose->Click();
  EXPECT_TRUE(d.colorDialog->GetChild(1)->IsActiveSelf());
  EXPECT_FALSE(d.help->IsActiveSelf());
  EXPECT_TRUE(d.anim->headerIsHiden);
  d.Seconds(0.55);
  EXPECT_FALSE(d.blocker->IsActiveSelf());
  EXPECT_TRUE(d.anim->headerIsHiden);
}
