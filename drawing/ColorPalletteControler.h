// ColorPalletteControler: the 220 palette colours on 22 pages and rainbow mode, and the two
// fields through which the stroke engine takes a chosen colour (setNewColor, newSelectedColor).
// This first version holds the palette, the shown-page and rainbow-mode operations the stroke
// engine calls, and builds the pages when the scene gives it templates; the colour dialog's tap
// dispatch comes with the dialog.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace drawing {

class DrawSim;

class ColorPalletteControler : public engine::Component {
 public:
  ENGINE_COMPONENT(ColorPalletteControler)
  static const std::vector<std::string>& PaletteHex();  // the 220 colours in palette order

  int numberOfColors = 220;
  int numberOfColorsInOnePallete = 10;
  int numberOfColorHolders = 22;
  engine::Ref<engine::Node> penParent;          // scene: parent of the page nodes
  engine::Ref<engine::Node> onePalleteHolder;   // scene: the page template
  int xPalletePos = -60;
  engine::Ref<engine::Node> penTemplate;        // scene: the swatch template
  engine::Ref<DrawSim> drawSimScript;
  engine::Ref<engine::Node> rainbowModeOff;     // the switch looks; exactly one is active
  engine::Ref<engine::Node> rainbowModeOn;
  std::vector<engine::Ref<engine::Node>> arrayOfPalleteColors;  // one per page once built
  engine::Color newSelectedColor{1, 1, 1, 1};
  bool rainbowModeStatus = true;
  std::vector<engine::Color> listOfRainbowColors;  // scratch: the shown page's colours
  bool setNewColor = false;  // raised for the stroke engine, which clears it

  void GenerateColorsPallette();
  void CreateOnePallete(int palleteIndex);
  void ShowAppropriatePallete(int index);
  void RainbowModeControler(bool mode);
  engine::Color ReturnNewColorFromPallete();
  engine::Color SetColor(int colorIndex) const;
  void ResetColorSprites();
  int ShownPage() const;
};

}  // namespace drawing
