// SetHalloweenBrushComponent: one of the holiday brush sets (see SeasonalBrushSet.h).
#pragma once

#include "tools/SeasonalBrushSet.h"

namespace tools {

class SetHalloweenBrushComponent : public SeasonalBrushSet {
 public:
  ENGINE_COMPONENT(SetHalloweenBrushComponent)
  // Clears this set's selection frames.
  void DeselectAllHalloweenBrushes() { ClearFrames(); }
};

}  // namespace tools
