// SetBrushComponent: the regular brush set. This first version carries what the stroke engine
// reads: the chosen brush index and the sticker picture of a random-sticker brush.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace tools {

class SetBrushComponent : public engine::Component {
 public:
  ENGINE_COMPONENT(SetBrushComponent)
  int globalSpriteIndex = 0;  // the last chosen brush; 0 until one is chosen
  // The random sticker lists of brushes 0 to 4 (flowers, snowflakes, bubbles, hearts, stars).
  std::vector<std::vector<engine::Ref<engine::Sprite>>> randomStickerLists;
  // A random one of the first three pictures of the chosen brush's list for brushes 0 to 4;
  // for other brushes the picture returned last time (empty until one was drawn).
  engine::Sprite* ReturnRandomSprite();

 private:
  engine::Ref<engine::Sprite> localBrushSprite;
};

}  // namespace tools
