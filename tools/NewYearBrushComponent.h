// NewYearBrushComponent: one of the holiday brush sets (see SeasonalBrushSet.h).
#pragma once

#include "tools/SeasonalBrushSet.h"

namespace tools {

class NewYearBrushComponent : public SeasonalBrushSet {
 public:
  ENGINE_COMPONENT(NewYearBrushComponent)
  // Clears this set's selection frames.
  void DeselectAllNewYearBrushes() { ClearFrames(); }
};

}  // namespace tools
