// The parts of the drawing screen's node tree that are layout rather than behaviour: the UI
// canvas with the header bar, the footer with its four tabs and the panels above it, and the
// colour dialog in the world in front of the canvas. The scene file wires components to them.
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Node;
class Camera;
class Material;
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

}  // namespace scenes
