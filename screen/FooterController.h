// FooterController: the footer bar of the drawing screen with its four tabs (Background,
// Brushes, Patterns, Colors). The first three toggle their panel above the footer; at most one
// panel is open, an open panel blocks drawing, and its tab shows the clicked icon and a yellow
// label. When a seasonal category is active the Brushes tab also opens that set's panel. Colors
// opens the colour dialog, which closes itself. Panels are the nodes of scroll views: opening and
// closing a panel is activating and deactivating its node. It builds no panel content.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

namespace drawing {
class ColorDialogHelper;
}

namespace screen {

class AnimationController;
class HudControls;

class FooterController : public engine::Component {
 public:
  ENGINE_COMPONENT(FooterController)
  // Tabs: child 0 is the icon image, child 1 the label.
  engine::Ref<engine::ui::Button> BackgroundButton;
  engine::Ref<engine::ui::Button> BrushesButton;
  engine::Ref<engine::ui::Button> PatternsButton;
  engine::Ref<engine::ui::Button> ColorsButton;
  engine::Ref<engine::ui::Button> CloseRainbowHelperDialog;  // the help dialog's close button
  engine::Ref<engine::Node> backgroundScrollRect;            // panels: the scroll view nodes
  engine::Ref<engine::Node> brushesScrollRect;
  engine::Ref<engine::Node> patternsScrollRect;
  engine::Ref<engine::Node> NewCategoryHolder;  // holder of the five seasonal panels
  engine::Ref<engine::Node> halloweenBrushesScrollRect;
  engine::Ref<engine::Node> newYearBrushesScrollRect;
  engine::Ref<engine::Node> ValentinesDayBrushesScrollRect;
  engine::Ref<engine::Node> WomensDayBrushesScrollRect;
  engine::Ref<engine::Node> EasterBrushesScrollRect;
  engine::Ref<engine::Sprite> normalBackgroundButton;  // tab icons, normal
  engine::Ref<engine::Sprite> normalBrushesButton;
  engine::Ref<engine::Sprite> normalPatternButton;
  engine::Ref<engine::Sprite> normalColorButton;
  engine::Ref<engine::Sprite> clickedBackgroundButton;  // tab icons, highlighted
  engine::Ref<engine::Sprite> clickedBrushesButton;
  engine::Ref<engine::Sprite> clickedPatternButton;
  engine::Ref<engine::Sprite> clickedColorButton;
  engine::Ref<AnimationController> animController;  // the header slide; the screen controller moves it
  // The background chooser (a tools::SetBackgroundElements once it exists); the header's
  // reset reaches it through here. Not used by the operations here.
  engine::Ref<engine::Component> SetBackgroundElementsController;
  // The colour dialog's companion; CloseHelperDialog activates its BackgroundObject.
  engine::Ref<drawing::ColorDialogHelper> colorDialogHelperController;
  engine::Ref<HudControls> hudController;  // blocks drawing when a panel opens
  engine::Ref<engine::Node> colorDialog;   // the colour dialog
  engine::Ref<engine::Node> RainbowModeHelpDialog;
  engine::Ref<engine::Node> HideAllFooterElements;  // close area; the drawing screen reacts to it
  bool chooseColorDialogOpened = false;  // true while the colour dialog was opened by its tab

  void Start() override;  // wires the four tabs and the help dialog's close button

  // Every tab gets its normal icon and the white label "ffffff".
  void ResetAllFooterIcons();
  // Closes every panel (the seasonal one and its holder included) and the colour dialog.
  void ResetAllFooterContainers();
  // Tab clicks: the first three toggle their panel; ShowColorDialog always opens.
  void ShowBackground();
  void ShowBrushes();
  void ShowPatterns();
  void ShowColorDialog();
  void CloseHelperDialog();  // closes the help dialog, shows the colour dialog's backdrop

  // The panel of the active seasonal category, or null: none unless the bridge's
  // newCateoryActive is set, else the first set flag of Halloween, New Year, Valentine's Day,
  // Women's Day, Easter.
  engine::Node* SeasonalPanel() const;

 private:
  void TogglePanel(engine::Node* panel, engine::ui::Button* tab, engine::Sprite* normalIcon,
                   engine::Sprite* clickedIcon, bool withSeasonal);
  // Opens or closes the seasonal panel, and NewCategoryHolder whenever newCateoryActive is set.
  void SetSeasonalPanelActive(bool active);
  static void SetTabLook(engine::ui::Button* tab, engine::Sprite* icon,
                         const std::string& labelHex);
};

}  // namespace screen
