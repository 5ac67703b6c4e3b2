// ValentinesDayBrushComponent: one of the holiday brush sets (see SeasonalBrushSet.h).
#pragma once

#include "tools/SeasonalBrushSet.h"

namespace tools {

class ValentinesDayBrushComponent : public SeasonalBrushSet {
 public:
  ENGINE_COMPONENT(ValentinesDayBrushComponent)
  // Clears this set's selection frames.
  void DeselectAllValentinesDay() { ClearFrames(); }
};

}  // namespace tools
