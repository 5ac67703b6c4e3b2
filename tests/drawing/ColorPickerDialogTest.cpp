// The picker dialog's buttons on the drawing screen as the app builds it: the press look, a click
// only on the same button, and the close button's ending that gives drawing back.
#include <gtest/gtest.h>

#include "drawing/ColorPickerDialog.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "screen/DialogController.h"
#include "tests/scenes/DrawingScreenBed.h"
#include "tests/scenes/PointerModes.h"

using bed::DrawingScreen;

namespace {

// The Colors tab, then the palette's picker button, and the picker's first frame.
void OpenPicker(DrawingScreen& s) {
  s.Frames(1);
  s.TapTab(3);
  s.TapNode(s.parts.colors.pickerButton);
  ASSERT_TRUE(s.parts.picker.dialog->IsActiveSelf());
  s.Frames(1);
}

// The press look: the "buttonPressed" parameter of the button's animation controller.
bool Pressed(const engine::Ref<engine::Node>& button) {
  const auto* look = button->GetComponent<engine::ui::Animator>();
  return look && look->GetBool(drawing::ColorPickerDialog::kPressedParameter);
}

// Every case runs once with the mouse and once with a finger.
class ColorPickerDialogTest : public ::testing::TestWithParam<scenes::PointerMode> {
 protected:
  // Options whose pointer helpers press with the case's device.
  bed::Options Mode() const {
    bed::Options o;
    o.touch = GetParam() == scenes::PointerMode::Touch;
    return o;
  }
};
INSTANTIATE_TEST_SUITE_P(Pointer, ColorPickerDialogTest, scenes::kPointerModes,
                         scenes::PointerModeName);

}  // namespace

TEST_P(ColorPickerDialogTest, APressOnOneButtonAndAReleaseOnAnotherClicksNothing) {
  DrawingScreen s(Mode());
  const scenes::PickerDialogParts& picker = s.parts.picker;
  OpenPicker(s);
  const engine::Vector2 set = s.PointOf(picker.setButton.Get());
  const engine::Vector2 close = s.PointOf(picker.closeButton.Get());
  s.Down(set);
  EXPECT_EQ(picker.pickerDialog->pom, "ButtonSetColor");
  s.Up(close);
  EXPECT_TRUE(picker.dialog->IsActiveSelf());
  EXPECT_FALSE(engine::PreferenceStore::HasKey("lastBackgroundColor"));
  // The close button on its own closes, with the ending: drawing comes back.
  s.Tap(close);
  EXPECT_FALSE(picker.dialog->IsActiveSelf());
  EXPECT_TRUE(s.parts.colors.dialogController->gotoColorPicker) << "set when the dialog opened";
  EXPECT_FALSE(engine::PreferenceStore::HasKey("lastBackgroundColor"));
  EXPECT_FALSE(s.anim->headerIsHiden);
  EXPECT_TRUE(s.Highlighted().empty());
  s.Seconds(0.6);
  EXPECT_FALSE(s.IsBlocked());
  for (const engine::ui::Button* tab : s.tabs) EXPECT_TRUE(tab->interactable);
}

TEST_P(ColorPickerDialogTest, AButtonLooksPressedWhileHeldAndTheReleaseElsewhereUndoesIt) {
  DrawingScreen s(Mode());
  const scenes::PickerDialogParts& picker = s.parts.picker;
  for (const engine::Ref<engine::Node>& button : {picker.setButton, picker.closeButton})
    EXPECT_NE(button->GetComponent<engine::ui::Animator>(), nullptr) << button->GetName();
  OpenPicker(s);
  s.Down(s.PointOf(picker.setButton.Get()));
  EXPECT_TRUE(Pressed(picker.setButton));
  EXPECT_FALSE(Pressed(picker.closeButton));
  s.Up(s.PointOf(picker.closeButton.Get()));
  EXPECT_FALSE(Pressed(picker.setButton));
  EXPECT_FALSE(Pressed(picker.closeButton));
}
