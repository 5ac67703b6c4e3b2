// Buttons: listeners and the press tint.
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Canvas.h"

namespace engine::ui {

void Button::Click() {
  if (!interactable) return;
  // Listeners may add or remove listeners; call a copy.
  const auto copy = listeners_;
  for (const auto& l : copy) l();
}

Color Button::CurrentTint() const {
  if (!interactable) return disabledColor;
  if (Canvas::PressedButton() == this && Canvas::IsPressedPointerOver()) return pressedColor;
  return normalColor;
}

void Button::DumpState(nlohmann::json& node) const { node["interactable"] = interactable; }

}  // namespace engine::ui
