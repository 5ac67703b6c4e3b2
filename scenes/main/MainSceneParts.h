// The builders of "2. MainScene", the drawing screen. Each builder creates one part of the screen,
// sets the fields its components need, wires them to the parts built before it, and returns the
// nodes and components it made, so the next builder and the tests take them by reference rather
// than finding them by name. BuildDrawingScreen is the scene: the builders in their order. A test
// builds the same list (or its first few builders) on a bare engine between BeginBuild and
// EndBuild. Layout numbers live in tables beside each builder.
//
// Index:
//   StrokeEngineParts   camera, canvas surface, runtime holder, templates, the stroke engine
//   BackgroundParts     the background plane on a camera of its own
//   HudParts            the drawing block, the footer's close area, the screen controller
//   HeaderParts         the UI canvas, header bar and buttons, reset and quit dialogs, hand
//   FooterParts         tabs, panels, brush sets, pattern and background choosers
//   ColorDialogParts    the colour dialog with the palette, its page dots and rainbow help
//   PickerDialogParts   the colour wheel's dialog with the brightness slider
//   LocalizationParts   the table holder "Localization" and the texts that follow the language
//   DrawingScreenParts  all of them, in the order they are built
#pragma once

#include <array>

#include "engine/core/Object.h"

namespace engine {
class Camera;
class Engine;
class Material;
class Node;
class RenderTexture;
namespace ui {
class Button;
}
}  // namespace engine
namespace drawing {
class ColorDialogHelper;
class ColorPalletteControler;
class ColorPicker;
class ColorPickerDialog;
class DrawSim;
class MoveSlider;
class NavigationDotsControler;
}  // namespace drawing
namespace screen {
class AnimationController;
class ArrangeFooterIcons;
class DialogController;
class FooterController;
class HeaderController;
class HudControls;
class ResetDialogController;
class QuitDialogController;
}  // namespace screen
namespace localization {
class xmlParser;
}
namespace works {
class SaveTexture;
}
namespace tools {
class SeasonalBrushSet;
class SetBackgroundElements;
class SetBrushComponent;
class SetPatternElement;
}  // namespace tools

namespace scenes {

using engine::Ref;

// The background plane's layer, drawn by its own camera behind the strokes.
constexpr int kBackgroundLayer = 8;
// The layer of the off-screen brightness ramp the slider samples.
constexpr int kSliderLayer = 9;

struct StrokeEngineParts {
  Ref<engine::Camera> camera;         // "Main Camera", orthographic, centred on the canvas
  Ref<engine::Node> surface;          // "ColiderCatcher": a press on it starts a stroke
  Ref<engine::Node> runtime;          // "ParentRuntimeHolder": the stroke in progress
  Ref<engine::Node> dotTemplate, pivotTemplate, stepTemplate, stickerTemplate;
  Ref<engine::Material> glow;         // the default line material
  Ref<drawing::DrawSim> sim;
};
// The camera, the drawing surface, the templates, the hex converter and the stroke engine.
StrokeEngineParts BuildStrokeEngine(engine::Engine& engine);

struct BackgroundParts {
  Ref<engine::Camera> camera;  // "BackgroundCamera", one step behind the main camera
  Ref<engine::Node> plane;     // "Background"
};
// The background plane on its own layer and camera, so a new background never redraws strokes.
BackgroundParts BuildBackground(const StrokeEngineParts& stroke);

struct HudParts {
  Ref<engine::Node> blocker;     // "GlobalBoxColider": in front of the canvas while blocked
  Ref<engine::Node> closeArea;   // "HideAllFooterElements": a tap on it closes the open panel
  Ref<engine::Node> imageHolder; // the continued work, behind the strokes
  Ref<engine::Node> saveImage, saveImageCamera;  // the capture nodes, inactive
  Ref<engine::RenderTexture> saveTarget;         // the save camera's 1024 x 1024 picture
  Ref<works::SaveTexture> capture;               // on saveImage
  Ref<screen::HudControls> hud;
};
// The drawing screen controller with its blocker, close area and continued-work holder.
HudParts BuildHud(const StrokeEngineParts& stroke);

struct HeaderParts {
  Ref<engine::Node> canvas;  // the UI canvas, a camera canvas in front of the main camera
  Ref<engine::Node> header;  // "HeaderObject"
  Ref<engine::Node> backButton, undoButton, newButton, settingsButton, shareButton;
  Ref<engine::Node> helperHand;     // the pointing hand, inactive
  Ref<engine::Node> loadingScreen;  // shown while a drawing is saved
  Ref<engine::Node> resetDialog;    // "ResetDialog", inactive
  Ref<engine::Node> resetTitle, neverAskButton, resetCancel, resetOk;
  Ref<engine::Node> quitDialog;     // "QuitDialog", inactive
  Ref<engine::Node> quitNeverAsk, quitCancel, quitOk;
  Ref<screen::AnimationController> headerAnimation;
  Ref<screen::HeaderController> headerController;
  Ref<screen::ResetDialogController> resetController;
  Ref<screen::QuitDialogController> quitController;
};
// The UI canvas with the header bar, its dialogs, the pointing hand and the loading overlay.
HeaderParts BuildHeader(const StrokeEngineParts& stroke, const HudParts& hud);

// The five seasonal sets, in this order everywhere.
constexpr int kSeasonalSets = 5;

struct FooterParts {
  Ref<engine::Node> footer;  // "FooterObject"
  std::array<Ref<engine::Node>, 4> tabs;  // Background, Brushes, Patterns, Colors
  Ref<engine::Node> backgroundPanel, brushesPanel, patternsPanel;  // "...ScrollRect"
  Ref<engine::Node> backgroundHolder, brushesHolder, patternsHolder;  // their grids
  Ref<engine::Node> newCategoryHolder;
  std::array<Ref<engine::Node>, kSeasonalSets> seasonalPanels, seasonalHolders;
  Ref<engine::Node> elementTemplate;  // a panel element: child 0 frame, child 1 preview
  Ref<engine::Node> tools;            // the node the footer's components share
  Ref<screen::FooterController> footerController;
  Ref<screen::ArrangeFooterIcons> arrange;
  Ref<tools::SetBrushComponent> brushes;
  Ref<tools::SetPatternElement> patterns;
  Ref<tools::SetBackgroundElements> backgrounds;
  std::array<Ref<tools::SeasonalBrushSet>, kSeasonalSets> seasonal;
};
// The footer bar with its four tabs and the panels above it, and the choosers behind them.
FooterParts BuildFooter(engine::Engine& engine, const StrokeEngineParts& stroke,
                        const BackgroundParts& background, const HudParts& hud,
                        const HeaderParts& header);

struct ColorDialogParts {
  Ref<engine::Node> dialog;          // "colorDialog", inactive
  Ref<engine::Node> backdrop;        // child 1: the part hidden while the help shows
  Ref<engine::Node> penParent;
  Ref<engine::Node> pageTemplate;    // "OnePalleteHolder"
  Ref<engine::Node> swatchTemplate;  // a swatch: first child with the two looks
  Ref<engine::Node> rainbowModeOff, rainbowModeOn;
  Ref<engine::Node> dotTemplate;     // a page dot
  Ref<engine::Node> dotsHolder;
  Ref<engine::Node> okButton, closeButton, pickerButton, infoButton;
  Ref<engine::Node> helpDialog;      // "RainbowModeHelpDialog", inactive
  Ref<engine::Node> helpCloseButton;
  Ref<screen::DialogController> dialogController;
  Ref<drawing::ColorPalletteControler> palette;
  Ref<drawing::NavigationDotsControler> dots;
  Ref<drawing::ColorDialogHelper> helper;
};
// The colour dialog in the world in front of the canvas, with the palette on it.
ColorDialogParts BuildColorDialog(const StrokeEngineParts& stroke, const HudParts& hud,
                                  const FooterParts& footer);
// How much the world-space dialogs are enlarged for the camera's screen shape: 1 on tall
// screens, more on wide ones, so they stay a usable size.
float DialogScale(const engine::Camera& camera);

struct PickerDialogParts {
  Ref<engine::Node> dialog;   // "ColorPickerDialog", inactive
  Ref<engine::Node> plane;    // "Plane": the wheel, a textured quad with a quad collider
  Ref<engine::Node> paleta;   // the picture whose width sets the knob's radius
  Ref<engine::Node> knob;     // follows the finger over the wheel
  std::array<Ref<engine::Node>, 6> previews;  // bg active, bg active mid, gradient, small, large, middle
  Ref<engine::Node> setButton, closeButton;
  Ref<engine::Node> sliderKnob, sliderLeft, sliderRight;  // "MoveSlider" and its ends
  Ref<engine::RenderTexture> sliderSnapshot;
  Ref<drawing::ColorPicker> picker;
  Ref<drawing::ColorPickerDialog> pickerDialog;
  Ref<drawing::MoveSlider> slider;
};
// The colour wheel's dialog, opened by the pipette and by the palette's picker button.
PickerDialogParts BuildPickerDialog(const StrokeEngineParts& stroke, const HudParts& hud,
                                    const FooterParts& footer, const ColorDialogParts& colors);

struct DrawingScreenParts;

// The node "Localization" with the scene's table holder, whose registered texts are every text
// of the screen that follows the language (tabs, dialog titles, buttons, help); the reset
// dialog looks its title up through it.
struct LocalizationParts {
  Ref<engine::Node> node;
  Ref<localization::xmlParser> parser;
};
LocalizationParts BuildLocalization(const DrawingScreenParts& parts);

struct DrawingScreenParts {
  StrokeEngineParts stroke;
  BackgroundParts background;
  HudParts hud;
  HeaderParts header;
  FooterParts footer;
  ColorDialogParts colors;
  PickerDialogParts picker;
  LocalizationParts localization;
};
// Hands the controller the dialogs and panels it checks for "something is open", once every
// part exists: the dialogs first (eight places), then the footer panels.
void ListDialogsAndPanels(const DrawingScreenParts& parts);

// "2. MainScene": every builder above, in order.
DrawingScreenParts BuildDrawingScreen(engine::Engine& engine);

}  // namespace scenes
