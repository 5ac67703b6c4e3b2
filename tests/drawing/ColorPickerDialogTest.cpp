// The picker dialog's buttons: the press look, a click only on the same button, and the close
// button's ending that gives drawing back.
#include <gtest/gtest.h>

#include "tests/drawing/PickerFixture.h"

using fixture::PickerScreen;

TEST(ColorPickerDialogTest, APressOnOneButtonAndAReleaseOnAnotherClicksNothingAndUndoesThePress) {
  PickerScreen s;
  s.Frames(1);
  auto pressed = [](engine::Node* n) { return n->GetComponent<engine::ui::Animator>()->GetBool("buttonPressed"); };
  s.Down(s.setButton->GetPosition());
  EXPECT_TRUE(pressed(s.setButton));
  EXPECT_EQ(s.pickerDialog->pom, "ButtonSetColor");
  s.Up(s.closeButton->GetPosition());
  EXPECT_FALSE(pressed(s.setButton));
  EXPECT_FALSE(pressed(s.closeButton));
  EXPECT_TRUE(s.dialog->IsActiveSelf());
  EXPECT_FALSE(engine::PreferenceStore::HasKey("lastBackgroundColor"));
  // The close button on its own closes, with the ending: drawing comes back.
  s.Down(s.closeButton->GetPosition());
  s.Up(s.closeButton->GetPosition());
  EXPECT_FALSE(s.dialog->IsActiveSelf());
  EXPECT_TRUE(s.dialogs->gotoColorPicker) << "set when the dialog opened";
  EXPECT_FALSE(engine::PreferenceStore::HasKey("lastBackgroundColor"));
  s.Seconds(0.6);
  EXPECT_FALSE(s.blocker->IsActiveSelf());
  EXPECT_TRUE(s.tabs[0]->interactable);
}
