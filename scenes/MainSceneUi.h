// The parts of the drawing screen's node tree that are layout rather than behaviour: the UI
// canvas with the header bar, the footer with its four tabs and the panels above it, and the
// colour dialog in the world in front of the canvas. The scene file wires components to them.
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Node;
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

namespace scenes {

struct FooterNodes {
  engine::Ref<engine::Node> canvas;
  engine::Ref<engine::Node> header;          // "HeaderObject"
  engine::Ref<engine::Node> footer;          // "FooterObject"
  engine::Ref<engine::Node> tabs[4];         // Background, Brushes, Patterns, Colors
  engine::Ref<engine::Node> backgroundPanel, brushesPanel, patternsPanel;  // "...ScrollRect"
  engine::Ref<engine::Node> backgroundHolder, brushesHolder, patternsHolder;  // their grids
  engine::Ref<engine::Node> newCategoryHolder;
  engine::Ref<engine::Node> seasonalPanels[5];   // Halloween, New Year, Valentine's, Women's, Easter
  engine::Ref<engine::Node> seasonalHolders[5];
  engine::Ref<engine::Node> elementTemplate;     // a panel element: child 0 frame, child 1 preview
  engine::Ref<engine::Node> loadingScreen;
  // Header buttons: back, undo, new, settings, finish.
  engine::Ref<engine::Node> backButton, undoButton, newButton, settingsButton, shareButton;
  engine::Ref<engine::Node> helperHand;      // the pointing hand, inactive
  engine::Ref<engine::Node> resetDialog;     // "ResetDialog", inactive
  engine::Ref<engine::Node> resetTitle, neverAskButton, resetCancel, resetOk;
  engine::Ref<engine::Node> quitDialog;      // "QuitDialog", inactive
  engine::Ref<engine::Node> quitCancel, quitOk;
};

// Builds the UI canvas (a camera canvas in front of camera) with header, footer and panels.
FooterNodes BuildFooter(engine::Camera* camera);

struct ColorDialogNodes {
  engine::Ref<engine::Node> dialog;          // "colorDialog", inactive
  engine::Ref<engine::Node> backdrop;        // child 1: the part hidden while help shows
  engine::Ref<engine::Node> penParent;
  engine::Ref<engine::Node> pageTemplate;    // "OnePalleteHolder"
  engine::Ref<engine::Node> swatchTemplate;  // a swatch: first child with the two looks
  engine::Ref<engine::Node> rainbowModeOff, rainbowModeOn;
  engine::Ref<engine::Node> dotTemplate;     // a page dot
  engine::Ref<engine::Node> dotsHolder;
  engine::Ref<engine::Node> okButton, closeButton, pickerButton, infoButton;
  engine::Ref<engine::Node> helpDialog;      // "RainbowModeHelpDialog", inactive
  engine::Ref<engine::Node> helpCloseButton;
};

// Builds the colour dialog in the world, centred on the canvas and fitted to its width.
ColorDialogNodes BuildColorDialog(const engine::Camera& camera);

struct PickerDialogNodes {
  engine::Ref<engine::Node> dialog;      // the colour wheel's dialog, inactive
  engine::Ref<engine::Node> plane;       // "Plane": the wheel, a textured quad with a quad collider
  engine::Ref<engine::Node> paleta;      // the wheel picture whose width sets the knob's radius
  engine::Ref<engine::Node> knob;        // follows the finger over the wheel
  engine::Ref<engine::Node> previews[6];  // bg active, bg active mid, gradient, small, large, middle
  // The brightness slider: its knob "MoveSlider", the end markers and its snapshot source.
  engine::Ref<engine::Node> sliderKnob, sliderLeft, sliderRight;
  engine::Ref<engine::RenderTexture> sliderSnapshot;
};

// Builds the colour wheel's dialog in the world, in front of the canvas.
PickerDialogNodes BuildPickerDialog(const engine::Camera& camera);

// The background plane "Background" on its own layer, drawn by a camera of its own behind the
// main camera's strokes, so that changing its colour never redraws them.
constexpr int kBackgroundLayer = 8;
engine::Node* BuildBackground(const engine::Camera& mainCamera);

}  // namespace scenes
