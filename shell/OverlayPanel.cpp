// Placing a surviving panel's canvas before the scene's main camera; see the header.
#include "shell/OverlayPanel.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace shell {

void FaceMainCamera(engine::Node& node) {
  engine::ui::Canvas* canvas = node.GetComponent<engine::ui::Canvas>();
  if (!canvas) return;
  canvas->worldCamera = engine::Camera::Main();
  canvas->PlaceNodesInWorld();
}

}  // namespace shell
