// FooterController: tab clicks, panel toggling and the tab looks. The panels' content is built
// by the brush, pattern and background choosers, not here.
#include "screen/FooterController.h"

#include "drawing/ColorDialogHelper.h"
#include "drawing/HexToColorScript.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/CommunicationController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"
#include "tools/SeasonalSets.h"

namespace screen {
namespace {

// Label colours as hex text, converted by SetTabLook each time a tab changes its look.
constexpr const char* kNormalLabel = "ffffff";
constexpr const char* kClickedLabel = "ffe006";

void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

bool IsOpen(const engine::Node* panel) { return panel && panel->IsActiveSelf(); }

}  // namespace

// The listeners can outlive this component, so each keeps its own copy of the reference and does
// nothing once it no longer resolves. The wire helper itself may hold self by reference because it
// is used only inside Start.
void FooterController::Start() {
  const engine::Ref<FooterController> self = this;
  auto wire = [&self](const engine::Ref<engine::ui::Button>& button,
                      void (FooterController::*action)()) {
    if (engine::ui::Button* b = button.Get())
      b->AddListener([self, action] {
        if (FooterController* f = self.Get()) (f->*action)();
      });
  };
  wire(BackgroundButton, &FooterController::ShowBackground);
  wire(BrushesButton, &FooterController::ShowBrushes);
  wire(PatternsButton, &FooterController::ShowPatterns);
  wire(ColorsButton, &FooterController::ShowColorDialog);
  wire(CloseRainbowHelperDialog, &FooterController::CloseHelperDialog);
}

// Icon and label are handled separately: a tab with one child still gets its icon, and a child
// lacking the expected component is passed over.
void FooterController::SetTabLook(engine::ui::Button* tab, engine::Sprite* icon,
                                  const std::string& labelHex) {
  if (!tab) return;
  engine::Node* node = tab->GetNode();
  if (node->GetChildCount() > 0)
    if (auto* image = node->GetChild(0)->GetComponent<engine::ui::Image>()) image->sprite = icon;
  if (node->GetChildCount() > 1)
    if (auto* label = node->GetChild(1)->GetComponent<engine::ui::Label>())
      label->color = drawing::HexToColorScript::Convert(labelHex).ToColor();
}

void FooterController::ResetAllFooterIcons() {
  SetTabLook(BackgroundButton.Get(), normalBackgroundButton.Get(), kNormalLabel);
  SetTabLook(BrushesButton.Get(), normalBrushesButton.Get(), kNormalLabel);
  SetTabLook(PatternsButton.Get(), normalPatternButton.Get(), kNormalLabel);
  SetTabLook(ColorsButton.Get(), normalColorButton.Get(), kNormalLabel);
}

// This changes neither the tab looks nor the drawing block; callers handle both. The seasonal
// nodes go through SetSeasonalPanelActive and are therefore left as they are while no new category
// is active.
void FooterController::ResetAllFooterContainers() {
  SetSeasonalPanelActive(false);
  SetActive(backgroundScrollRect.Get(), false);
  SetActive(brushesScrollRect.Get(), false);
  SetActive(patternsScrollRect.Get(), false);
  SetActive(HideAllFooterElements.Get(), false);
  chooseColorDialogOpened = false;
  SetActive(colorDialog.Get(), false);
}

engine::Node* FooterController::SeasonalPanel() const {
  const tools::SeasonalSets::Row* set =
      tools::SeasonalSets::Offered(platform::CommunicationController::instance.Get());
  // The row's panel is a pointer to member that selects one of the seasonal scroll view references
  // of this controller.
  return set ? (this->*set->panel).Get() : nullptr;
}

void FooterController::SetSeasonalPanelActive(bool active) {
  const platform::CommunicationController* bridge =
      platform::CommunicationController::instance.Get();
  // With the flag off, or without a bridge, the holder and the panel keep their present state, for
  // closing as well as for opening.
  if (!bridge || !bridge->newCateoryActive) return;
  SetActive(NewCategoryHolder.Get(), active);
  // SeasonalPanel may be null although the flag is set; the holder has then still been switched
  // and this call does nothing.
  SetActive(SeasonalPanel(), active);
}

// Whether a tap opens or closes is read from the panel node itself, so a panel closed by other
// code opens again at the next tap. With Brushes open, a tap on Patterns takes the else branch:
// Brushes and its seasonal panel close, then Patterns opens. A second tap on Patterns takes the
// first branch and raises enableDrawingEvent.
void FooterController::TogglePanel(engine::Node* panel, engine::ui::Button* tab,
                                   engine::Sprite* normalIcon, engine::Sprite* clickedIcon,
                                   bool withSeasonal) {
  // The icons are reset before the branch, so a tab highlighted earlier loses its look when
  // another one is tapped.
  ResetAllFooterIcons();
  if (IsOpen(panel)) {
    // Raised while the panel and the close area are still active; handlers that run during the
    // raise see them open.
    shell::CustomEvents::enableDrawingEvent.Raise();
    if (withSeasonal) SetSeasonalPanelActive(false);
    SetActive(panel, false);
    SetActive(HideAllFooterElements.Get(), false);
    SetTabLook(tab, normalIcon, kNormalLabel);
  } else {
    if (HudControls* hud = hudController.Get()) hud->BlockDrawing();
    // This must come before the activations below. It deactivates the three main panels and the
    // close area, so running it later would shut the panel just opened.
    ResetAllFooterContainers();
    if (withSeasonal) SetSeasonalPanelActive(true);
    SetActive(panel, true);
    // While a panel is open, a tap anywhere on the canvas closes it (the drawing screen reacts
    // to the close area's pick name).
    SetActive(HideAllFooterElements.Get(), true);
    SetTabLook(tab, clickedIcon, kClickedLabel);
  }
}

void FooterController::ShowBackground() {
  TogglePanel(backgroundScrollRect.Get(), BackgroundButton.Get(), normalBackgroundButton.Get(),
              clickedBackgroundButton.Get(), false);
}

void FooterController::ShowBrushes() {
  TogglePanel(brushesScrollRect.Get(), BrushesButton.Get(), normalBrushesButton.Get(),
              clickedBrushesButton.Get(), true);
}

void FooterController::ShowPatterns() {
  TogglePanel(patternsScrollRect.Get(), PatternsButton.Get(), normalPatternButton.Get(),
              clickedPatternButton.Get(), false);
}

// Unlike the panel tabs this has no closing branch: a tap while the dialog is open resets the
// footer and opens the dialog again. HideAllFooterElements stays off, so the close area is not
// active under the dialog.
void FooterController::ShowColorDialog() {
  ResetAllFooterIcons();
  ResetAllFooterContainers();
  if (HudControls* hud = hudController.Get()) hud->BlockDrawing();
  SetTabLook(ColorsButton.Get(), clickedColorButton.Get(), kClickedLabel);
  // Set after ResetAllFooterContainers, which clears this flag and deactivates the dialog.
  chooseColorDialogOpened = true;
  SetActive(colorDialog.Get(), true);
}

// Only the help dialog and the backdrop are touched; drawing stays blocked or free as it was.
void FooterController::CloseHelperDialog() {
  SetActive(RainbowModeHelpDialog.Get(), false);
  if (auto* helper = colorDialogHelperController.Get())
    if (engine::Node* backdrop = helper->BackgroundObject.Get()) backdrop->SetActive(true);
}

}  // namespace screen
