// ColorPickerDialog: the dialog routine, the press look and the taps. Closing the dialog first
// and finishing the ending afterwards is deliberate: OnDisable gives the footer tabs back, and the
// ending then resets the dialogs and the header.
#include "drawing/ColorPickerDialog.h"
#include "shell/Picks.h"

#include "drawing/ColorPicker.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Animator.h"
#include "screen/AnimationController.h"
#include "screen/DialogController.h"
#include "screen/FooterController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "tools/SetBackgroundElements.h"

namespace drawing {

// Drives the picker dialog's buttons: a press stores the picked name and shows that button
// pressed, and a release that picks the same name goes on to ClickOn. Closing deactivates the
// node, and CommonEnding then clears the state shared with the HUD, the footer and the background
// chooser. Two references can lead to the background tools: the chooser flag is taken from the
// controller first, the background to paint from the script first, each falling back to the other.
// The flag must be read before CommonEnding clears it.
tools::SetBackgroundElements* ColorPickerDialog::Chooser() const {
  if (auto* c = setBackgroundElementsController.Get()) return c;
  return setBackgroundElementsScript.Get();
}

tools::SetBackgroundElements* ColorPickerDialog::Backgrounds() const {
  if (auto* s = setBackgroundElementsScript.Get()) return s;
  return setBackgroundElementsController.Get();
}

void ColorPickerDialog::OnEnable() {
  if (screen::DialogController* dialogs = dialogController.Get()) dialogs->gotoColorPicker = true;
  if (screen::HudControls* hud = hudController.Get()) hud->DisableFooterButtons();
}

// Tied to deactivation and not to a button, so the footer tabs come back however the dialog is
// closed, the back key included.
void ColorPickerDialog::OnDisable() {
  if (screen::HudControls* hud = hudController.Get()) hud->EnableFooterButtons();
}

std::string ColorPickerDialog::RaycastFunct2DCamera(engine::Vector3 point) const {
  return shell::Picks::PickName(HudCamera.Get(), point);
}

void ColorPickerDialog::Update() {
  using engine::Input;
  if (Input::GetKeyUp(engine::KeyCode::Escape)) CloseColorPickerDialog();
  const engine::PrimaryPointer& pointer = Input::Pointer();
  if (pointer.pressed) {
    rez2dKamera = RaycastFunct2DCamera(pointer.pressPosition);
    ButtonAnim(rez2dKamera, 0);
  } else if (pointer.released) {
    // Picks again at the release point, so sliding off a button before letting go cancels the
    // click.
    const std::string name = RaycastFunct2DCamera(pointer.releasePosition);
    if (name == rez2dKamera) ClickOn(name);
    ButtonAnim(rez2dKamera, 1);
  } else if (pointer.cancelled) {
    ButtonAnim(rez2dKamera, 1);  // the pressed look goes, with no click
  }
}

// After the first branch arg and pom hold the same name in both cases, so a release clears the
// button that was pressed even when the pointer has moved elsewhere. A press that missed stores an
// empty name, which makes the following release do nothing here.
void ColorPickerDialog::ButtonAnim(std::string arg, int on) {
  bool pressed = false;
  if (on == 0) {
    pom = arg;
    pressed = true;
  } else {
    arg = pom;
  }
  // A miss picks the empty name, which names no button.
  if (arg.empty() || pom.empty()) return;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine || !engine->Find(arg)) return;
  if (engine::Node* node = engine->Find(pom))
    if (auto* animator = node->GetComponent<engine::ui::Animator>())
      animator->SetBool(kPressedParameter, pressed);
}

void ColorPickerDialog::CloseColorPickerDialog() { GetNode()->SetActive(false); }

// Names are matched by substring and the close test comes first, so a name containing both texts
// would only close.
void ColorPickerDialog::ClickOn(const std::string& boxName) {
  if (boxName.find("closeDialog") != std::string::npos) {
    engine::RenderTexture::active = {};
    CloseColorPickerDialog();
    CommonEnding();
  } else if (boxName.find("ButtonSetColor") != std::string::npos) {
    CloseColorPickerDialog();
    // Only a colour set for the background is remembered as the background; a stroke colour
    // leaves the remembered one as it was.
    const tools::SetBackgroundElements* chooser = Chooser();
    if (chooser && chooser->chooseBackgroundOpened) {
      // ColorPicker filled this colour on the press, so it is ready by the time the release gets
      // here. Without a picker the clear colour is stored and painted.
      const ColorPicker* picker = colorPickerScript.Get();
      const engine::Color forBackground =
          picker ? picker->selectedColorForBackground : engine::Color::Clear();
      shell::PrefsConversions::SetColor(tools::SetBackgroundElements::kLastBackgroundColorKey,
                                        forBackground);
      if (tools::SetBackgroundElements* backgrounds = Backgrounds())
        tools::SetBackgroundElements::PaintBackground(backgrounds->background.Get(), forBackground);
    }
    CommonEnding();
  } else {
    // Any other name ends here, including the empty one when press and release both miss; the
    // dialog itself stays open.
    if (screen::HudControls* hud = hudControl.Get())
      if (screen::AnimationController* anim = hud->animController.Get()) anim->ShowHeader();
    if (screen::FooterController* footer = footerController.Get())
      footer->chooseColorDialogOpened = false;
  }
}

// The drawing event, the chooser flag and the footer flag do not depend on the HUD, so they are
// handled even when hudControl is unset.
void ColorPickerDialog::CommonEnding() {
  shell::CustomEvents::enableDrawingEvent.Raise();
  screen::HudControls* hud = hudControl.Get();
  if (hud) hud->ResetAllDialogs();
  if (tools::SetBackgroundElements* chooser = Chooser()) chooser->chooseBackgroundOpened = false;
  if (hud)
    if (screen::AnimationController* anim = hud->animController.Get()) anim->ShowHeader();
  if (screen::FooterController* footer = footerController.Get())
    footer->chooseColorDialogOpened = false;
}

}  // namespace drawing
