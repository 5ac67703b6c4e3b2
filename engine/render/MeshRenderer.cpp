// MeshRenderer: the unit quad with the material's texture.
#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"

namespace engine {

void MeshRenderer::DumpState(nlohmann::json& node) const {
  const Material* m = GetSharedMaterial();
  const Texture2D* t = m ? m->mainTexture.Get() : nullptr;
  const Color c = m ? m->color : Color::White();
  // Without a material or texture the picture is written as an explicit null, so the key is
  // present either way; the colour then falls back to white only if the material itself is
  // missing.
  node["mesh"] = {{"picture", t ? nlohmann::json(t->name) : nlohmann::json(nullptr)},
                  {"color", {c.r, c.g, c.b, c.a}}};
}

// Returns false and leaves out untouched without a node. A missing material still gives a quad:
// solid white, alpha blended.
bool MeshRenderer::BuildQuad(RenderQuad& out) const {
  if (!GetNode()) return false;
  const Material* m = GetSharedMaterial();
  const Matrix4x4 mat = GetNode()->LocalToWorldMatrix();
  // Three corners define the parallelogram; the fourth follows as p1 + p3 - p0.
  out.p0 = mat.MultiplyPoint({-0.5f, -0.5f, 0.0f});
  out.p1 = mat.MultiplyPoint({0.5f, -0.5f, 0.0f});
  out.p3 = mat.MultiplyPoint({-0.5f, 0.5f, 0.0f});
  out.texture = m ? m->mainTexture.Get() : nullptr;
  out.tint = m ? m->color : Color::White();
  out.blend = m ? m->blend : BlendMode::Alpha;
  return true;
}

}  // namespace engine
