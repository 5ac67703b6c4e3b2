// SetBrushComponent: the regular brush set. When created it builds one button per preview
// picture under brushElementHolder; choosing a brush reconfigures the stroke engine (stickers or
// lines, copies, material, mirroring, width), moves the selection frame, clears the seasonal
// sets' frames, closes the footer panels, gives drawing back and greys the Patterns tab while a
// sticker brush is in use. The seasonal sets, the footer and the pattern chooser are found on
// its own node by type when needed; any of them may be missing. It draws nothing itself.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace drawing {
class DrawSim;
}

namespace screen {
class HudControls;
}

namespace tools {

class SetBrushComponent : public engine::Component {
 public:
  ENGINE_COMPONENT(SetBrushComponent)
  // Fields; all are set in the scene except globalSpriteIndex.
  std::vector<engine::Ref<engine::Sprite>> brushSpritesPreview;     // one per brush
  std::vector<engine::Ref<engine::Sprite>> brushFlowersElements;    // brush 0: first three used
  std::vector<engine::Ref<engine::Sprite>> brushSnowflakeElements;  // brush 1
  std::vector<engine::Ref<engine::Sprite>> brushBubblesElements;    // brush 2
  std::vector<engine::Ref<engine::Sprite>> brushHeartsElements;     // brush 3
  std::vector<engine::Ref<engine::Sprite>> brushStarsElements;      // brush 4
  // Fixed stickers of brushes 5 to 8, each named so that the name contains its brush index.
  std::vector<engine::Ref<engine::Sprite>> brushSingleElements;
  engine::Ref<engine::Sprite> selectedBrushFrame;
  engine::Ref<engine::Sprite> normalBrushFrame;
  // Template of a brush element: a ui::Button on the root, child 0 the frame ui::Image, child 1
  // the preview ui::Image.
  engine::Ref<engine::Node> brushContainer;
  // The footer's Patterns tab: child 0 its icon ui::Image, child 1 its ui::Label.
  engine::Ref<engine::ui::Button> patterntButton;
  engine::Ref<drawing::DrawSim> drawSimScript;
  engine::Ref<screen::HudControls> hudController;            // the screen controller
  std::vector<engine::Ref<engine::Material>> materialArray;  // line materials; 12 are used
  engine::Ref<engine::Node> brushElementHolder;  // parent of the brush elements, nothing else
  int globalSpriteIndex = 0;                     // the last chosen brush; 0 until one is chosen

  // Builds the brush elements; the last one starts framed; nothing reaches the stroke engine.
  void Awake() override;

  // Chooses a brush: below 9 a sticker brush, 9 and above a line brush (19 mirrors).
  void SetBrush(int brushIndex);
  // For brushes 0 to 4 a random one of the first three pictures of the brush's list; for other
  // brushes the picture returned last time (null until one was drawn). Called by the stroke
  // engine at each press.
  engine::Sprite* ReturnRandomSprite();
  // Every element of this set shows normalBrushFrame; globalSpriteIndex stays.
  void DeselectAllBrushes();
  // The Patterns tab: interactable with white icon and label, or not with dark grey ones.
  void SetPatternsTabState(bool enabled);
  // Whether the brush in use leaves the Patterns tab usable (false after a sticker brush), so
  // that giving the footer tabs back does not undo the grey.
  bool IsPatternsTabEnabled() const { return patternsTabEnabled; }

 private:
  engine::Ref<engine::Sprite> brushSprite;       // the fixed sticker of the last single brush
  engine::Ref<engine::Sprite> localBrushSprite;  // the picture ReturnRandomSprite gave last
  bool patternsTabEnabled = true;                // the state SetPatternsTabState gave last
  void ClearSeasonalFrames();
  // The copies of the pattern chosen in the pattern chooser, or the engine's current count
  // without a chooser.
  int PatternCopies() const;
  void SetFrame(size_t index, engine::Sprite* frame);
};

}  // namespace tools
