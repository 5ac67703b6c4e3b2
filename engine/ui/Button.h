// ui::Button: calls its listeners when clicked (pressed and released over it) while
// interactable. Tints the graphic on its node while pressed or when not interactable.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Button : public Component {
 public:
  ENGINE_COMPONENT(Button)
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool WantsUpdate() const override { return false; }
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Calls the listeners as a click would (nothing when not interactable).
  void Click();
  Color CurrentTint() const;
  void DumpState(nlohmann::json& node) const override;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine::ui
