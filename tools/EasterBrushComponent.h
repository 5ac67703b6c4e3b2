// EasterBrushComponent: one of the holiday brush sets (see SeasonalBrushSet.h).
#pragma once

#include "tools/SeasonalBrushSet.h"

namespace tools {

class EasterBrushComponent : public SeasonalBrushSet {
 public:
  ENGINE_COMPONENT(EasterBrushComponent)
  // Clears this set's selection frames (the Easter set keeps the name it shares with Women's Day).
  void DeselectAllWomensDay() { ClearFrames(); }
};

}  // namespace tools
