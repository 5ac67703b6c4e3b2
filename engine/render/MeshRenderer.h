// MeshRenderer: draws a unit quad (1 x 1 in the node's local XY plane, centred on its origin)
// with its material's main texture, tint and blend mode. No other meshes are supported.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  ENGINE_COMPONENT(MeshRenderer)
  void DumpState(nlohmann::json& node) const override;
  bool BuildQuad(RenderQuad& out) const override;
};

}  // namespace engine
