// SetPatternElement: building the pattern elements, choosing a pattern and the re-enable rule.
// Nothing is stored in the preference store.
#include "tools/SetPatternElement.h"

#include <string>

#include "drawing/DrawSim.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screen/FooterController.h"
#include "shell/CustomEvents.h"

namespace tools {
namespace {

// Builds the pattern buttons in Start and turns a click into a copy count for the stroke engine.
// Two indices are kept: pomIndex follows the frame in the panel, while selectedPatternIndex
// changes only in line mode and is what SetBrushComponent reads for its next line brush. OnEnable
// reapplies pomIndex to the frames and the engine. The elementsCreated flag separates the calls
// made before Start from those made after it.
engine::ui::Image* ChildImage(engine::Node* node, size_t child) {
  if (!node || node->GetChildCount() <= child) return nullptr;
  return node->GetChild(child)->GetComponent<engine::ui::Image>();
}

}  // namespace

// A missing engine counts as not being in line mode.
bool SetPatternElement::IsLineMode() const {
  const drawing::DrawSim* sim = drawSimScript.Get();
  return sim && sim->lineType == drawing::TypeOfLine::Line;
}

// With the default table, pattern 6 gives 16 copies; -1 or 8 gives 1.
int SetPatternElement::CopiesOf(int patternIndex) const {
  if (patternIndex < 0 || static_cast<size_t>(patternIndex) >= numberOfLinesArray.size()) return 1;
  return numberOfLinesArray[static_cast<size_t>(patternIndex)];
}

void SetPatternElement::SetFrame(size_t index, engine::Sprite* frame) {
  engine::Node* holder = patternElementHolder.Get();
  if (!holder || index >= holder->GetChildCount()) return;
  if (engine::ui::Image* image = ChildImage(holder->GetChild(index), 0)) image->sprite = frame;
}

void SetPatternElement::Start() {
  const engine::Node* original = patternElement.Get();
  engine::Node* holder = patternElementHolder.Get();
  if (original && holder) {
    const engine::Ref<SetPatternElement> self = this;
    const size_t count = patternSprites.size();
    const bool lineMode = IsLineMode();
    for (size_t i = 0; i < count; ++i) {
      engine::Node* element = engine::Node::Instantiate(*original, {0, 0, 0}, engine::Quaternion{});
      element->SetName("PatternElement" + std::to_string(i));
      // Frames the last element but one: with eight previews that is index 6, matching the initial
      // pomIndex. Outside line mode no element starts framed.
      if (engine::ui::Image* frame = ChildImage(element, 0))
        frame->sprite = lineMode && i + 2 == count ? selectedPatternFrame : normalPatternFrame;
      if (element->GetChildCount() > 1) {
        engine::Node* preview = element->GetChild(1);
        // The first two previews get their own proportions; the scale set on the root below leaves
        // these child scales alone.
        if (i == 0) preview->SetLocalScale({0.7f, 0.7f, 1.0f});
        if (i == 1) preview->SetLocalScale({0.225f, 0.6f, 1.0f});
        if (auto* image = preview->GetComponent<engine::ui::Image>())
          image->sprite = patternSprites[i];
      }
      element->SetParent(holder);
      element->SetLocalScale({1.0f, 1.0f, 1.0f});
      if (auto* button = element->GetComponent<engine::ui::Button>()) {
        const int index = static_cast<int>(i);
        button->AddListener([self, index] {
          if (SetPatternElement* s = self.Get()) s->SetPattern(index);
        });
      }
    }
  }
  // Set even when the template or holder is missing; SetFrame then ignores the absent children,
  // while copy counts still reach the engine.
  elementsCreated = true;
}

// An enable that comes before Start returns at once, leaving pomIndex and the engine's count
// untouched.
void SetPatternElement::OnEnable() {
  if (!elementsCreated) return;
  drawing::DrawSim* sim = drawSimScript.Get();
  // Only the framed index is reset, so the engine gets one copy from the default table while
  // selectedPatternIndex keeps the line choice, say 6, for PatternCopies.
  if (!IsLineMode()) pomIndex = 0;
  for (size_t i = 0; i < patternSprites.size(); ++i) {
    if (static_cast<int>(i) == pomIndex) {
      SetFrame(i, selectedPatternFrame.Get());
      if (sim) sim->numberOfLines = CopiesOf(pomIndex);
    } else {
      SetFrame(i, normalPatternFrame.Get());
    }
  }
}

// Before the elements exist only the engine's count changes and neither index moves. Afterwards,
// an index beyond the previews clears the frames and is kept in pomIndex, but leaves the count and
// selectedPatternIndex as they were.
void SetPatternElement::SetPattern(int patternIndex) {
  drawing::DrawSim* sim = drawSimScript.Get();
  if (elementsCreated) {
    pomIndex = patternIndex;
    for (size_t i = 0; i < patternSprites.size(); ++i) {
      if (static_cast<int>(i) != patternIndex) {
        SetFrame(i, normalPatternFrame.Get());
        continue;
      }
      SetFrame(i, selectedPatternFrame.Get());
      if (sim) sim->numberOfLines = CopiesOf(patternIndex);
      if (IsLineMode()) {
        // Logged before the assignment, so the message shows the previous pattern: going from 6 to
        // 3 logs 6.
        engine::Log::Message("selectedPatternIndex U SET PATTERN: " +
                             std::to_string(selectedPatternIndex));
        selectedPatternIndex = patternIndex;
      }
    }
  } else if (sim) {
    sim->numberOfLines = CopiesOf(patternIndex);
  }
  engine::Log::Message("NUMBER OF LINES U SET PATTERN: " +
                       std::to_string(sim ? sim->numberOfLines : 0));
  if (auto* footer = GetNode()->GetComponent<screen::FooterController>()) {
    footer->ResetAllFooterIcons();
    footer->ResetAllFooterContainers();
  }
  // Raised on every path, with or without a footer or an engine.
  shell::CustomEvents::enableDrawingEvent.Raise();
}

}  // namespace tools
