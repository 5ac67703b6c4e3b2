// SpriteRenderer, MeshRenderer and TextMesh pictures: each one textured quad. MeshRenderer and
// TextMesh live in their own files; this one holds the sprite's.
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"

namespace engine {

void SpriteRenderer::DumpState(nlohmann::json& node) const {
  const Sprite* s = sprite.Get();
  std::string picture;
  if (s) picture = s->texture.Get() ? s->texture->name : s->name;
  node["sprite"] = {{"picture", s ? nlohmann::json(picture) : nlohmann::json(nullptr)},
                    {"color", {color.r, color.g, color.b, color.a}}};
}

bool SpriteRenderer::BuildQuad(RenderQuad& out) const {
  const Sprite* s = sprite.Get();
  if (!s || !GetNode() || s->pixelsPerUnit <= 0.0f) return false;
  const float w = s->rect.width / s->pixelsPerUnit;
  const float h = s->rect.height / s->pixelsPerUnit;
  const float x0 = -s->pivot.x * w, y0 = -s->pivot.y * h;
  const Matrix4x4 m = GetNode()->LocalToWorldMatrix();
  out.p0 = m.MultiplyPoint({x0, y0, 0.0f});
  out.p1 = m.MultiplyPoint({x0 + w, y0, 0.0f});
  out.p3 = m.MultiplyPoint({x0, y0 + h, 0.0f});
  out.texture = s->texture.Get();
  out.uv = s->UvRect();
  const Material* mat = sharedMaterial.Get();
  out.tint = mat ? color * mat->color : color;
  out.blend = BlendMode::Alpha;
  return true;
}

uint64_t SpriteRenderer::PictureSignature() const {
  uint64_t h = Renderer::PictureSignature();
  const Sprite* s = sprite.Get();
  h = HashValue(h, s);
  if (s) {
    h = HashValue(h, s->rect);
    h = HashValue(h, s->pixelsPerUnit);
    h = HashValue(h, s->pivot);
    const Texture2D* t = s->texture.Get();
    h = HashValue(h, t);
    if (t) h = HashValue(h, t->Revision());
  }
  return HashValue(h, color);
}

}  // namespace engine
