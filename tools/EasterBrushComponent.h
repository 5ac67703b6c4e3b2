// EasterBrushComponent: one of the holiday brush sets (see SeasonalBrushSet.h).
#pragma once

#include "tools/SeasonalBrushSet.h"

namespace tools {

class EasterBrushComponent : public SeasonalBrushSet {
 public:
  ENGINE_COMPONENT(EasterBrushComponent)
};

}  // namespace tools
