// ColorPicker: the free colour wheel. This first version carries what the stroke engine reads:
// the picked colours and the app-wide flag raised when a colour has been picked for strokes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace drawing {

class ColorPicker : public engine::Component {
 public:
  ENGINE_COMPONENT(ColorPicker)
  static inline bool colorChanged = false;  // raised with selectedColor; the stroke engine clears it
  engine::Color selectedColor{1, 1, 1, 1};
  engine::Color selectedColorForBackground{0, 0, 0, 0};
};

}  // namespace drawing
