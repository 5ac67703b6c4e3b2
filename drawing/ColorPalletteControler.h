// ColorPalletteControler: the colour dialog's 220 fixed colours on 22 pages of 10 swatches, its
// taps (swatches, arrows, rainbow switch, OK, close, picker, help) and rainbow mode. It hands a
// chosen colour to the stroke engine only through setNewColor/newSelectedColor, which the stroke
// engine polls; it never writes the stroke colour itself. The shown page index lives in the
// stroke engine (indexOfShownPallete). It builds no dialog layout: the scene gives the templates.
//
// Sections: palette data; fields (in their order); building the pages; showing and paging;
// rainbow mode and colours; selection marker; taps.
#pragma once

#include <string>
#include <vector>

#include "drawing/ColorValues.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace engine {
class Node;
}

namespace screen {
class DialogController;
class FooterController;
class HudControls;
}  // namespace screen

namespace drawing {

class ColorDialogHelper;
class DrawSim;
class NavigationDotsControler;

class ColorPalletteControler : public engine::Component {
 public:
  ENGINE_COMPONENT(ColorPalletteControler)

  // --- Palette data ------------------------------------------------------------------------
  static const std::vector<std::string>& PaletteHex();  // the 220 colours in palette order
  // The engine's colour text, three decimals: "RGBA(1.000, 0.000, 0.000, 1.000)".
  static std::string ColorText(const engine::Color& color);
  static const char* BoolText(bool value) { return value ? "True" : "False"; }

  // --- Fields; "scene" marks what the scene sets ------------------------------------------
  std::vector<ColorValues> listOfColorValues;  // the entries, built by GenerateListOfColors
  int numberOfColors = 220;                    // entries in use; at most 220
  std::vector<std::string> tempColorStringValue = PaletteHex();  // for lookups by value
  int numberOfColorsInOnePallete = 10;                           // swatches per page
  int numberOfColorHolders = 22;               // pages: numberOfColors / numberOfColorsInOnePallete
  engine::Ref<engine::Node> penParent;         // scene: parent of the page nodes
  engine::Ref<engine::Node> onePalleteHolder;  // scene: the page template
  int xPalletePos = -60;                       // world x of the next page built; +6 per page
  engine::Ref<engine::Node> penTemplate;       // scene: the swatch template; its first child
                                               // holds the normal (0) and selected (1) looks,
                                               // each with a SpriteRenderer
  engine::Ref<DrawSim> drawSimScript;          // scene: the stroke engine
  engine::Ref<engine::Node> colorPickerDialog;  // scene: the free colour picker dialog
  engine::Ref<engine::Node> rainbowModeOff;     // scene: the switch looks; exactly one is active
  engine::Ref<engine::Node> rainbowModeOn;      //   after any switch
  engine::Ref<ColorDialogHelper> dialogHelper;  // scene: shows and hides the rainbow help dialog
  engine::Ref<engine::Node> thisDialog;         // scene: the colour dialog itself
  int lastSelectedPenIndex = 0;                 // palette index of the last confirmed colour
  int pomPenIndex = 0;                          // tapped in the open dialog, not yet confirmed
  engine::Color newSelectedColor{1, 1, 1, 1};   // taken by the stroke engine on setNewColor
  engine::Ref<NavigationDotsControler> navigationControler;     // scene: the page dots
  engine::Ref<screen::FooterController> footerController;       // scene
  engine::Ref<screen::HudControls> hudController;               // scene: its animController's
                                                                //   headerIsHiden is written
  engine::Ref<screen::DialogController> dialogController;       // scene: gotoColorPicker
  std::vector<engine::Ref<engine::Node>> arrayOfPalleteColors;  // one page per entry once built
  bool rainbowModeStatus = true;                   // rainbow mode; the stroke engine polls it
  std::vector<engine::Color> listOfRainbowColors;  // scratch: the shown page's colours
  bool setNewColor = false;  // raised for the stroke engine, which clears it in its next frame

  // --- Engine callbacks --------------------------------------------------------------------
  void OnEnable() override;  // the dialog opens: shows the stroke engine's page
  void Update() override;    // a release of mouse button 0 dispatches the pick at the pointer

  // --- Building the pages ------------------------------------------------------------------
  // GenerateListOfColors, then the pages (when the scene gave the templates and penParent);
  // entry k of arrayOfPalleteColors becomes child k of penParent.
  void GenerateColorsPallette();
  void GenerateListOfColors();  // numberOfColors entries (index, hex, not set), palette order
  // Page k: swatches "Pen"+k+s at world (x_s, 0.42 | -0.26, -1) under a page moved to
  // (xPalletePos, 0, 1), so page k lies at x = -60 + 6k.
  void CreateOnePallete(int palleteIndex);

  // --- Showing and paging ------------------------------------------------------------------
  // Activates page index (moved to local (0, 0, 1)) and makes it the shown page; every other
  // page is deactivated. An index outside the pages hides all and keeps the shown index.
  void ShowAppropriatePallete(int index);
  void MovePalleteLeft();   // back one page; 0 wraps to the last
  void MovePalleteRight();  // on one page; the last wraps to 0
  int ShownPage() const;    // the stroke engine's indexOfShownPallete

  // --- Rainbow mode and colours ------------------------------------------------------------
  void RainbowModeControler(bool mode);       // true: on (shows rainbowModeOn), false: off
  engine::Color ReturnNewColorFromPallete();  // a uniformly random colour of the shown page
  // The colour of palette entry colorIndex; transparent black outside 0 ... numberOfColors-1.
  // Reads the string array, which exists from creation, so the stroke engine's rainbow step
  // works even before the pages are built.
  engine::Color SetColor(int colorIndex) const;
  // Slot 0 of the shown page, with the marker on it; logs "VRACA BOJU: " and the lookup lines.
  engine::Color SetDefaultFirstColor();
  // The palette index of a colour by its "RRGGBBFF" text (lowest entry of a repeated colour),
  // 0 when not in the palette. Logs "RESULT: " + text and, on a match, "INDEX JE: " + slot + 1.
  int ConverColorToHex(const engine::Color& color);
  // The first entry not yet handed out, marked handed out; transparent black when none is left.
  engine::Color32 SetColorOnPenElement();

  // --- Selection marker --------------------------------------------------------------------
  void SetNewSpriteColorIcon(int colorIndex);  // marker on slot index mod 10 of the shown page
  void ResetColorSprites();                    // normal look on every swatch of every page

  // --- Taps --------------------------------------------------------------------------------
  // The pick name at a screen point with the main camera (depth + 4.71, ray length 30); empty
  // when nothing is hit.
  std::string RaycastFunct2DCamera(engine::Vector3 point);
  void ClickOn(const std::string& boxName);  // the dialog's tap dispatcher, first match acts

 private:
  int shownPageWithoutSim = 15;  // the shown page when no stroke engine is wired (tests, tools)
  void SetShownPage(int index);
  // Runs the helper's ControlDialogs as a frame task of this component; nothing without a helper.
  void RunControlDialogs(bool backgroundVisibility, bool helperVisibility);
};

}  // namespace drawing
