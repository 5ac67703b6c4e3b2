// ColorDialogHelper: the delayed dialog switch, the help text alignment and the footer tabs.
// The press pick goes straight to ClickOn, so the tabs come back on the press, as the buttons'
// own listeners do on the click.
#include "drawing/ColorDialogHelper.h"

#include <cmath>
#include "shell/Picks.h"

#include "drawing/ColorPicker.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "screen/HudControls.h"
#include "shell/PrefsKeys.h"

namespace drawing {

engine::Task ColorDialogHelper::ControlDialogs(bool backgroundVisibility, bool helperVisibility) {
  co_await engine::WaitForSeconds{0.5f};
  if (engine::Node* backdrop = BackgroundObject.Get()) backdrop->SetActive(backgroundVisibility);
  if (engine::Node* help = rainbowModeHelpDialog.Get()) help->SetActive(helperVisibility);
}

void ColorDialogHelper::OnEnable() {
  engine::TextMesh* text = helperText.Get();
  if (!text) return;
  const std::string language =
      engine::PreferenceStore::GetString(shell::PrefsKeys::CurrentLanguagePrefsKey, "");
  const bool rightToLeft = language == "Arabic";
  text->SetAlignment(rightToLeft ? engine::TextAlignment::Right : engine::TextAlignment::Left);
  // The text hangs from the margin on its own side: the left margin for left-aligned text, the
  // same margin mirrored about the card's centre for right-aligned text.
  if (engine::Node* node = text->GetNode()) {
    engine::Vector3 p = node->GetLocalPosition();
    p.x = rightToLeft ? std::abs(p.x) : -std::abs(p.x);
    node->SetLocalPosition(p);
  }
}

void ColorDialogHelper::Start() {
  const engine::Ref<ColorDialogHelper> self = this;
  auto giveTabsBack = [self] {
    if (ColorDialogHelper* helper = self.Get())
      if (screen::HudControls* hud = helper->hudController.Get()) hud->EnableFooterButtons();
  };
  if (engine::ui::Button* ok = OkButton.Get()) ok->AddListener(giveTabsBack);
  if (engine::ui::Button* close = CloseDialog.Get()) close->AddListener(giveTabsBack);
}

void ColorDialogHelper::Update() {
  const engine::PrimaryPointer& pointer = engine::Input::Pointer();
  if (!pointer.pressed) return;
  rez2dKamera = shell::Picks::PickName(HudCamera.Get(), pointer.pressPosition);
  ClickOn(rez2dKamera);
}

void ColorDialogHelper::ClickOn(const std::string& boxName) {
  if (boxName != "CloseColorDialog" && boxName != "OkColorButton") return;
  if (screen::HudControls* hud = hudController.Get()) hud->EnableFooterButtons();
}

}  // namespace drawing
