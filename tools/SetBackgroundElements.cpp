// SetBackgroundElements: building the elements, choosing a background and the marks.
// The mark of the last element is the pipette icon and stays shown whatever is chosen.
#include "tools/SetBackgroundElements.h"

#include "drawing/HexToColorScript.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screen/FooterController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"

namespace tools {
namespace {

// Passes null through and gives null for a missing child, so an element lacking its mark or swatch
// is skipped by the callers instead of read out of range.
engine::Node* ChildOf(engine::Node* node, size_t child) {
  return node && node->GetChildCount() > child ? node->GetChild(child) : nullptr;
}

engine::ui::Image* ImageOf(engine::Node* node) {
  return node ? node->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

// Colours only the first component found, in the order sprite, mesh, image; a plane with none of
// them is left alone.
void SetBackgroundElements::PaintBackground(engine::Node* plane, const engine::Color& color) {
  if (!plane) return;
  if (auto* sprite = plane->GetComponent<engine::SpriteRenderer>()) {
    sprite->SetColor(color);
  } else if (auto* mesh = plane->GetComponent<engine::MeshRenderer>()) {
    mesh->GetMaterial()->color = color;
  } else if (auto* image = plane->GetComponent<engine::ui::Image>()) {
    image->color = color;
  }
}

// Looks in the same order as PaintBackground, so that the colour comes from the component that was
// painted. No plane, or none of the three components, gives the clear colour; a mesh without a
// material counts as white.
engine::Color SetBackgroundElements::BackgroundColorOf(const engine::Node* plane) {
  if (!plane) return engine::Color::Clear();
  if (auto* sprite = plane->GetComponent<engine::SpriteRenderer>()) return sprite->GetColor();
  if (auto* mesh = plane->GetComponent<engine::MeshRenderer>())
    return mesh->GetSharedMaterial() ? mesh->GetSharedMaterial()->color : engine::Color::White();
  if (auto* image = plane->GetComponent<engine::ui::Image>()) return image->color;
  return engine::Color::Clear();
}

// A footer on this node takes precedence over the one the HUD refers to. The result may be null,
// which SetBackgroundColor checks.
screen::FooterController* SetBackgroundElements::Footer() const {
  if (auto* footer = GetNode()->GetComponent<screen::FooterController>()) return footer;
  const screen::HudControls* hud = hudController.Get();
  return hud ? hud->footerController.Get() : nullptr;
}

void SetBackgroundElements::Awake() {
  const engine::Node* original = backgroundElement.Get();
  engine::Node* holder = setBackgroundColor.Get();
  if (!original || !holder) return;
  // The click listeners capture this handle instead of a raw pointer and check it on each click,
  // so a button that outlives the component does nothing.
  const engine::Ref<SetBackgroundElements> self = this;
  const size_t count = backgroundColorStringValue.size();
  for (size_t i = 0; i < count; ++i) {
    engine::Node* element = engine::Node::Instantiate(*original, {0, 0, 0}, engine::Quaternion{});
    element->SetName("BackgroundColorElement" + std::to_string(i));
    engine::Node* mark = ChildOf(element, 0);
    engine::Node* swatch = ChildOf(element, 1);
    if (mark) {
      // The first element starts out as the chosen one; the other marks are hidden until
      // UpdateMarks shows them.
      if (i == 0) {
        if (auto* image = ImageOf(mark)) image->sprite = selectedColor;
      } else {
        mark->SetActive(false);
      }
    }
    // The last entry is the picker, so its string is never converted to a colour and its swatch is
    // hidden. With a single entry this runs after the branch above and the pipette replaces the
    // selected sprite.
    if (i + 1 == count) {
      if (mark) {
        if (auto* image = ImageOf(mark)) image->sprite = pippete;
        mark->SetActive(true);
      }
      if (swatch) swatch->SetActive(false);
    } else if (auto* image = ImageOf(swatch)) {
      image->color = drawing::HexToColorScript::Convert(backgroundColorStringValue[i]).ToColor();
    }
    // UpdateMarks compares a child's position under the holder with the colour index, so element i
    // has to become child i. That holds only if the holder has no children before this loop.
    element->SetParent(holder);
    element->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* button = element->GetComponent<engine::ui::Button>()) {
      const int index = static_cast<int>(i);
      button->AddListener([self, index] {
        if (SetBackgroundElements* s = self.Get()) s->SetBackgroundColor(index);
      });
    }
  }
}

void SetBackgroundElements::SetBackgroundColor(int colorIndex) {
  // Cleared first, so the flag stays true only after the last element is chosen.
  chooseBackgroundOpened = false;
  const int count = static_cast<int>(backgroundColorStringValue.size());
  // Tested before the ordinary range, which also contains this index. With 5 entries, index 4
  // opens the dialog and leaves the background as it is, while 0 to 3 paint.
  if (count > 0 && colorIndex == count - 1) {
    chooseBackgroundOpened = true;
    if (engine::Node* dialog = colorPickerDialog.Get()) dialog->SetActive(true);
  } else if (colorIndex == -1) {
    // -1 stands for no element of the list: it paints the colour stored in the preferences.
    PaintBackground(background.Get(), shell::PrefsConversions::GetColor(kLastBackgroundColorKey));
  } else if (colorIndex >= 0 && colorIndex < count) {
    PaintBackground(background.Get(),
                    drawing::HexToColorScript::Convert(
                        backgroundColorStringValue[static_cast<size_t>(colorIndex)])
                        .ToColor());
  }
  // Runs for every index: -1 or one out of range matches no child, which leaves just the last mark
  // shown.
  UpdateMarks(colorIndex);
  if (screen::FooterController* footer = Footer()) {
    footer->ResetAllFooterIcons();
    footer->ResetAllFooterContainers();
  }
  // Raised on every path, also when the picker dialog was opened or nothing was painted.
  shell::CustomEvents::enableDrawingEvent.Raise();
}

void SetBackgroundElements::UpdateMarks(int colorIndex) {
  engine::Node* holder = setBackgroundColor.Get();
  if (!holder) return;
  const size_t count = holder->GetChildCount();
  for (size_t i = 0; i < count; ++i) {
    engine::Node* mark = ChildOf(holder->GetChild(i), 0);
    if (!mark) continue;
    // With 5 elements and colorIndex 2, the marks of children 2 and 4 are on and the rest off.
    mark->SetActive(static_cast<int>(i) == colorIndex || i + 1 == count);
  }
}

}  // namespace tools
