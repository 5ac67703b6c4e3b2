// WomensDayBrushComponent: one of the holiday brush sets (see SeasonalBrushSet.h).
#pragma once

#include "tools/SeasonalBrushSet.h"

namespace tools {

class WomensDayBrushComponent : public SeasonalBrushSet {
 public:
  ENGINE_COMPONENT(WomensDayBrushComponent)
};

}  // namespace tools
