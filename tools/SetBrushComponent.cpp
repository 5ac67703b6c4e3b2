#include "tools/SetBrushComponent.h"

#include "engine/core/Random.h"

namespace tools {

engine::Sprite* SetBrushComponent::ReturnRandomSprite() {
  const int r = engine::Random::Range(0, 3);
  if (globalSpriteIndex >= 0 && globalSpriteIndex <= 4 &&
      static_cast<size_t>(globalSpriteIndex) < randomStickerLists.size()) {
    const auto& list = randomStickerLists[static_cast<size_t>(globalSpriteIndex)];
    if (static_cast<size_t>(r) < list.size()) localBrushSprite = list[static_cast<size_t>(r)];
  }
  return localBrushSprite.Get();
}

}  // namespace tools
