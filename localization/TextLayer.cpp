// TextLayer: a renderer's draw layer by name; see the header.
#include "localization/TextLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace localization {
namespace {

struct NamedLayer {
  const char* name;
  int number;
};

// Layers draw in ascending number; "Default" is where every renderer starts.
constexpr NamedLayer kLayers[] = {
    {"Background", -1},
    {"Default", 0},
    {"Foreground", 1},
};

}  // namespace

bool TextLayer::LayerNumber(const std::string& name, int& number) {
  for (const NamedLayer& layer : kLayers) {
    if (name == layer.name) {
      number = layer.number;
      return true;
    }
  }
  return false;
}

void TextLayer::Start() {
  engine::Renderer* renderer = GetNode()->GetComponent<engine::Renderer>();
  if (!renderer) return;
  int number = 0;
  if (LayerNumber(NazivLayera, number)) {
    renderer->SetSortingLayer(number);
  } else {
    engine::Log::Warning("TextLayer on " + GetNode()->GetName() + ": no draw layer named \"" +
                         NazivLayera + "\"; its layer is kept");
  }
  renderer->SetSortingOrder(sortingOrder);
}

}  // namespace localization
