// SeasonalBrushSet: what the five holiday brush sets share. This first version carries what the
// stroke engine reads: the index of the last chosen brush of the set.
#pragma once

#include "engine/core/Component.h"

namespace tools {

class SeasonalBrushSet : public engine::Component {
 public:
  int globalSpriteIndex = 0;  // the last chosen brush of this set; 0 at start
};

}  // namespace tools
