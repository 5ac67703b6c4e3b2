// SetBrushComponent: building the brush elements and what a brush choice sets. The stroke
// engine decides sticker sizes itself; nothing here draws.
#include "tools/SetBrushComponent.h"

#include <string>

#include "drawing/DrawSim.h"
#include "drawing/HexToColorScript.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screen/FooterController.h"
#include "shell/CustomEvents.h"
#include "tools/EasterBrushComponent.h"
#include "tools/NewYearBrushComponent.h"
#include "tools/SetHalloweenBrushComponent.h"
#include "tools/SetPatternElement.h"
#include "tools/ValentinesDayBrushComponent.h"
#include "tools/WomensDayBrushComponent.h"

namespace tools {
namespace {

// Builds a row of brush buttons and turns each click into settings written straight into the
// stroke engine. Awake clones the template once per preview, and element i's listener calls
// SetBrush(i), so child order under the holder is the brush index everywhere. SetBrush chooses
// sticker or line mode, takes the copy count through PatternCopies, then updates frames, footer
// and Patterns tab. ReturnRandomSprite later reads the index SetBrush stored. Every collaborator
// is tested before use, so a choice still completes with parts missing.
constexpr int kFirstLineBrush = 9;
constexpr int kMandalaBrush = 19;

// Gives null for a missing node, too few children or a child without an image, so callers need
// only one test.
engine::ui::Image* ChildImage(engine::Node* node, size_t child) {
  if (!node || node->GetChildCount() <= child) return nullptr;
  return node->GetChild(child)->GetComponent<engine::ui::Image>();
}

}  // namespace

// Without both the template and the holder no element is built. Elements are appended in list
// order, which SetFrame relies on to find brush i as child i.
void SetBrushComponent::Awake() {
  const engine::Node* original = brushContainer.Get();
  engine::Node* holder = brushElementHolder.Get();
  if (!original || !holder) return;
  const engine::Ref<SetBrushComponent> self = this;
  const size_t count = brushSpritesPreview.size();
  for (size_t i = 0; i < count; ++i) {
    engine::Node* element = engine::Node::Instantiate(*original, {0, 0, 0}, engine::Quaternion{});
    element->SetName("BrushElement" + std::to_string(i));
    // Only the frame picture is chosen here: with 20 previews, element 19 starts framed while
    // globalSpriteIndex stays 0.
    if (engine::ui::Image* frame = ChildImage(element, 0))
      frame->sprite = i + 1 == count ? selectedBrushFrame : normalBrushFrame;
    if (engine::ui::Image* preview = ChildImage(element, 1))
      preview->sprite = brushSpritesPreview[i];
    element->SetParent(holder);
    // Set after parenting, so the element has unit scale relative to the holder whatever the
    // parenting did to it.
    element->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* button = element->GetComponent<engine::ui::Button>()) {
      const int index = static_cast<int>(i);
      // The index is captured by value, and the component is reached through a Ref that is tested
      // at each click.
      button->AddListener([self, index] {
        if (SetBrushComponent* s = self.Get()) s->SetBrush(index);
      });
    }
  }
}

void SetBrushComponent::ClearSeasonalFrames() {
  const engine::Node* node = GetNode();
  if (auto* s = node->GetComponent<SetHalloweenBrushComponent>()) s->DeselectAllHalloweenBrushes();
  if (auto* s = node->GetComponent<NewYearBrushComponent>()) s->DeselectAllNewYearBrushes();
  if (auto* s = node->GetComponent<ValentinesDayBrushComponent>()) s->DeselectAllValentinesDay();
  if (auto* s = node->GetComponent<WomensDayBrushComponent>()) s->DeselectAllWomensDay();
  // The Easter set's method shares its name with the Women's Day one above, but it is a different
  // component, so both calls are needed.
  if (auto* s = node->GetComponent<EasterBrushComponent>()) s->DeselectAllWomensDay();
}

// Reads selectedPatternIndex, not the framed pomIndex: with the default table, index 6 gives 16.
// An index outside the table falls back to the engine's current count, and a missing engine to 1.
int SetBrushComponent::PatternCopies() const {
  const SetPatternElement* patterns = GetNode()->GetComponent<SetPatternElement>();
  const int index = patterns ? patterns->selectedPatternIndex : -1;
  if (patterns && index >= 0 && static_cast<size_t>(index) < patterns->numberOfLinesArray.size())
    return patterns->numberOfLinesArray[static_cast<size_t>(index)];
  const drawing::DrawSim* sim = drawSimScript.Get();
  return sim ? sim->numberOfLines : 1;
}

// An index without a child is ignored, so callers may loop over the previews even when no elements
// were built.
void SetBrushComponent::SetFrame(size_t index, engine::Sprite* frame) {
  engine::Node* holder = brushElementHolder.Get();
  if (!holder || index >= holder->GetChildCount()) return;
  if (engine::ui::Image* image = ChildImage(holder->GetChild(index), 0)) image->sprite = frame;
}

void SetBrushComponent::SetBrush(int brushIndex) {
  drawing::DrawSim* sim = drawSimScript.Get();
  if (sim) sim->newCategoryModeSelected = false;
  ClearSeasonalFrames();
  globalSpriteIndex = brushIndex;
  const bool sticker = brushIndex < kFirstLineBrush;
  if (sim) sim->lineType = sticker ? drawing::TypeOfLine::Sticker : drawing::TypeOfLine::Line;

  // Read before the sticker branch writes 1 into the engine, because PatternCopies may fall back
  // to that same field. For a sticker the value is only logged.
  const int copies = PatternCopies();
  if (sticker) {
    if (sim) sim->numberOfLines = 1;
    engine::Log::Message("selectedPatternIndex 1: " + std::to_string(copies));
  } else {
    engine::Log::Message("selectedPatternIndex 2: " + std::to_string(copies));
    if (sim) {
      sim->numberOfLines = copies;
      // A material missing from the list leaves the engine's material as it is.
      auto material = [this](int entry) -> engine::Material* {
        return static_cast<size_t>(entry) < materialArray.size()
                   ? materialArray[static_cast<size_t>(entry)].Get()
                   : nullptr;
      };
      // The mirroring brush takes material entry 11, outside the index-minus-8 rule of the other
      // line brushes.
      if (brushIndex == kMandalaBrush) {
        if (engine::Material* m = material(11)) sim->lineMaterial = m;
        sim->mandalaMod = true;
      } else if (brushIndex <= 18) {
        // Brushes 9 to 18 map to entries 1 to 10: brush 9 uses entry 1 and brush 18 entry 10.
        if (engine::Material* m = material(brushIndex - 8)) sim->lineMaterial = m;
        sim->mandalaMod = false;
      }
    }
  }
  engine::Log::Message("NUMBER OF LINES U SET BRUSH: " +
                       std::to_string(sim ? sim->numberOfLines : 0));

  // Applies to stickers too: brush 10 gets 1.0, brush 19 gets 0.3 and the rest 0.2.
  if (sim) sim->lineWidth = brushIndex == 10 ? 1.0f : brushIndex == kMandalaBrush ? 0.3f : 0.2f;
  if (brushIndex >= 5 && brushIndex <= 8) {
    const std::string digit = std::to_string(brushIndex);
    // The digit may stand anywhere in the name and the last match wins, so for brush 5 a name
    // containing "15" matches as well. Without a match the previous sticker is kept.
    for (const engine::Ref<engine::Sprite>& picture : brushSingleElements)
      if (picture && picture->name.find(digit) != std::string::npos) brushSprite = picture;
  }

  for (size_t i = 0; i < brushSpritesPreview.size(); ++i) {
    if (static_cast<int>(i) == brushIndex) {
      SetFrame(i, selectedBrushFrame.Get());
      // The dot's first child receives brushSprite for whichever brush is chosen; outside 5 to 8
      // that is the sticker of the last single brush, or null if there was none.
      if (engine::Node* dot = sim ? sim->spriteDot.Get() : nullptr; dot && dot->GetChildCount() > 0)
        if (auto* sr = dot->GetChild(0)->GetComponent<engine::SpriteRenderer>())
          sr->SetSprite(brushSprite.Get());
    } else {
      SetFrame(i, normalBrushFrame.Get());
    }
  }

  if (auto* footer = GetNode()->GetComponent<screen::FooterController>()) {
    footer->ResetAllFooterIcons();
    footer->ResetAllFooterContainers();
  }
  shell::CustomEvents::enableDrawingEvent.Raise();
  SetPatternsTabState(brushIndex >= kFirstLineBrush);
}

void SetBrushComponent::SetPatternsTabState(bool enabled) {
  // Stored before the button is looked up, so IsPatternsTabEnabled answers correctly even without
  // a tab button.
  patternsTabEnabled = enabled;
  engine::ui::Button* tab = patterntButton.Get();
  if (!tab) return;
  tab->interactable = enabled;
  const engine::Color color =
      drawing::HexToColorScript::Convert(enabled ? "FFFFFFFF" : "3C3C3CFF").ToColor();
  engine::Node* node = tab->GetNode();
  if (engine::ui::Image* icon = ChildImage(node, 0)) icon->color = color;
  if (node->GetChildCount() > 1)
    if (auto* label = node->GetChild(1)->GetComponent<engine::ui::Label>()) label->color = color;
}

engine::Sprite* SetBrushComponent::ReturnRandomSprite() {
  // The upper bound is exclusive, so r is 0, 1 or 2 and later entries of a longer list are not
  // picked.
  const int r = engine::Random::Range(0, 3);
  // The order must follow brush indices 0 to 4, since globalSpriteIndex selects the list directly.
  const std::vector<engine::Ref<engine::Sprite>>* lists[] = {
      &brushFlowersElements, &brushSnowflakeElements, &brushBubblesElements, &brushHeartsElements,
      &brushStarsElements};
  if (globalSpriteIndex >= 0 && globalSpriteIndex <= 4) {
    const auto& list = *lists[globalSpriteIndex];
    // A list shorter than three keeps the previous picture rather than reading past its end.
    if (static_cast<size_t>(r) < list.size()) localBrushSprite = list[static_cast<size_t>(r)];
  }
  return localBrushSprite.Get();
}

void SetBrushComponent::DeselectAllBrushes() {
  for (size_t i = 0; i < brushSpritesPreview.size(); ++i) SetFrame(i, normalBrushFrame.Get());
}

}  // namespace tools
