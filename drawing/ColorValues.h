// ColorValues: one entry of the colour palette, its place in the palette, its colour as eight
// hex digits (red, green, blue, alpha) and whether it has been handed out. A plain value: it
// converts nothing and knows no page or swatch; ColorPalletteControler owns the list.
#pragma once

#include <string>

namespace drawing {

class ColorValues {
 public:
  ColorValues() = default;
  ColorValues(int colorIndex_, std::string colorValue_, bool colorSet_);

  int colorIndex = 0;      // position in the palette, 0 ... 219
  std::string colorValue;  // "RRGGBBAA", upper case
  bool colorSet = false;   // set once SetColorOnPenElement has handed this entry out
};

}  // namespace drawing
