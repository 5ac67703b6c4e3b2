// SetPatternElement: the pattern chooser. Before its first frame it builds one button per
// pattern preview under patternElementHolder; choosing a pattern sets the stroke engine's number
// of copies and, in line mode, remembers the choice so that the next line brush draws the same
// number of copies. Sticker brushes always draw one copy; a re-enable in sticker mode frames
// pattern 0. Nothing is stored between visits: every visit starts from pattern 6 (16 copies).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Node;
}

namespace drawing {
class DrawSim;
}

namespace screen {
class HudControls;
}

namespace tools {

class SetPatternElement : public engine::Component {
 public:
  ENGINE_COMPONENT(SetPatternElement)
  std::vector<engine::Ref<engine::Sprite>> patternSprites;  // scene: one preview per pattern
  // Copies per pattern; at least as long as patternSprites. Read by the brush sets.
  std::vector<int> numberOfLinesArray{1, 2, 4, 5, 6, 8, 16, 32};
  // Template of a pattern element: a ui::Button on the root, child 0 the frame ui::Image,
  // child 1 the preview ui::Image.
  engine::Ref<engine::Node> patternElement;
  engine::Ref<engine::Sprite> selectedPatternFrame;
  engine::Ref<engine::Sprite> normalPatternFrame;
  engine::Ref<engine::Node> patternElementHolder;  // element i is its child i
  engine::Ref<drawing::DrawSim> drawSimScript;
  engine::Ref<screen::HudControls> hudController;  // the screen controller
  int pomIndex = 6;                                // the pattern framed as chosen in the panel
  int selectedPatternIndex = 6;                    // the pattern whose copies line brushes use

  void OnEnable() override;  // after the elements exist: the re-enable rule
  void Start() override;     // builds the elements

  // Chooses a pattern: the click action of each element.
  void SetPattern(int patternIndex);
  bool ElementsCreated() const { return elementsCreated; }

 private:
  bool elementsCreated = false;  // true once the elements exist
  bool IsLineMode() const;
  int CopiesOf(int patternIndex) const;  // entry of numberOfLinesArray, 1 when out of range
  void SetFrame(size_t index, engine::Sprite* frame);
};

}  // namespace tools
