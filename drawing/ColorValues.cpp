// ColorValues: the constructor of one palette entry; nothing else lives here.
#include "drawing/ColorValues.h"

#include <utility>

namespace drawing {

ColorValues::ColorValues(int colorIndex_, std::string colorValue_, bool colorSet_)
    : colorIndex(colorIndex_), colorValue(std::move(colorValue_)), colorSet(colorSet_) {}

}  // namespace drawing
