// TextLayer: puts the renderer of its node (typically a mesh text) into a named draw layer at an
// order within it, before the first frame, so a text set up in the scene draws over or under
// the pictures around it. The engine numbers its layers; this class knows their names. It does
// not touch UI labels, which draw in their canvas's order.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace localization {

class TextLayer : public engine::Component {
 public:
  ENGINE_COMPONENT(TextLayer)
  std::string NazivLayera = "Default";  // the draw layer's name
  int sortingOrder = 0;                 // the order within that layer

  // Sets the layer and order of the node's renderer; a name that is no layer keeps the
  // renderer's layer (logged) and still sets the order.
  void Start() override;
  bool WantsUpdate() const override { return false; }

  // The engine's number of a draw layer by name into number: "Background" (under the strokes),
  // "Default", "Foreground" (over everything of the default layer); false for any other name.
  static bool LayerNumber(const std::string& name, int& number);
};

}  // namespace localization
