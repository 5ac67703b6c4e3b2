// SeasonalBrushSet: what the five holiday brush sets share: the index of the last chosen brush of
// the set, which the stroke engine reads for the sticker size, and the clearing of the set's
// selection frames that the regular brush set asks for. It builds no brush elements and chooses
// no brush. Which set is in force, and where each side of the screen keeps it, is SeasonalSets.h.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace tools {

class SeasonalBrushSet : public engine::Component {
 public:
  int globalSpriteIndex = 0;                     // the last chosen brush of this set; 0 at start
  engine::Ref<engine::Node> brushElementHolder;  // scene: parent of the set's brush elements
  engine::Ref<engine::Sprite> normalBrushFrame;  // scene: frame of every brush not chosen

 protected:
  // Gives every element under brushElementHolder (its frame image, child 0) normalBrushFrame;
  // with no elements yet it does nothing. globalSpriteIndex stays.
  void ClearFrames() {
    engine::Node* holder = brushElementHolder.Get();
    if (!holder) return;
    for (size_t i = 0; i < holder->GetChildCount(); ++i) {
      engine::Node* element = holder->GetChild(i);
      if (element->GetChildCount() == 0) continue;
      if (auto* frame = element->GetChild(0)->GetComponent<engine::ui::Image>())
        frame->sprite = normalBrushFrame;
    }
  }
};

}  // namespace tools
