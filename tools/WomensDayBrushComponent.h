// WomensDayBrushComponent: one of the holiday brush sets (see SeasonalBrushSet.h).
#pragma once

#include "tools/SeasonalBrushSet.h"

namespace tools {

class WomensDayBrushComponent : public SeasonalBrushSet {
 public:
  ENGINE_COMPONENT(WomensDayBrushComponent)
  // Clears this set's selection frames.
  void DeselectAllWomensDay() { ClearFrames(); }
};

}  // namespace tools
