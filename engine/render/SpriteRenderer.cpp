// SpriteRenderer, MeshRenderer and TextMesh pictures: each one textured quad. MeshRenderer and
// TextMesh live in their own files; this one holds the sprite's.
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"

namespace engine {

// Turns a sprite, its tint and the node's transform into one textured quad. The setters ignore
// equal values and otherwise call MarkChanged. PictureSignature covers the sprite and material
// state, while BuildQuad works out the corners afresh on each call. The sprite's own fields can be
// edited without passing through a setter here, so such an edit needs its own MarkChanged.
void SpriteRenderer::SetSprite(Sprite* sprite) {
  if (sprite == sprite_.Get()) return;
  sprite_ = sprite;
  MarkChanged();
}

void SpriteRenderer::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  MarkChanged();
}

void SpriteRenderer::DumpState(nlohmann::json& node) const {
  const Sprite* s = sprite_.Get();
  std::string picture;
  if (s) picture = s->texture.Get() ? s->texture->name : s->name;
  node["sprite"] = {{"picture", s ? nlohmann::json(picture) : nlohmann::json(nullptr)},
                    {"color", {color_.r, color_.g, color_.b, color_.a}}};
}

bool SpriteRenderer::BuildQuad(RenderQuad& out) const {
  const Sprite* s = sprite_.Get();
  // Rejecting zero or negative pixels per unit also protects the divisions below.
  if (!s || !GetNode() || s->pixelsPerUnit <= 0.0f) return false;
  const float w = s->rect.width / s->pixelsPerUnit;
  const float h = s->rect.height / s->pixelsPerUnit;
  // Puts the pivot at the node's origin: a 200 by 100 pixel rectangle at 100 pixels per unit with
  // pivot (0.5, 0.5) is 2 by 1 units, so its lower-left corner is (-1, -0.5).
  const float x0 = -s->pivot.x * w, y0 = -s->pivot.y * h;
  const Matrix4x4 m = GetNode()->LocalToWorldMatrix();
  out.p0 = m.MultiplyPoint({x0, y0, 0.0f});
  out.p1 = m.MultiplyPoint({x0 + w, y0, 0.0f});
  out.p3 = m.MultiplyPoint({x0, y0 + h, 0.0f});
  out.texture = s->texture.Get();
  out.uv = s->UvRect();
  const Material* mat = GetSharedMaterial();
  out.tint = mat ? color_ * mat->color : color_;
  out.blend = BlendMode::Alpha;
  return true;
}

uint64_t SpriteRenderer::PictureSignature() const {
  uint64_t h = Renderer::PictureSignature();
  const Sprite* s = sprite_.Get();
  h = HashValue(h, s);
  if (s) {
    // The nine-slice borders are not hashed, as BuildQuad does not read them.
    h = HashValue(h, s->rect);
    h = HashValue(h, s->pixelsPerUnit);
    h = HashValue(h, s->pivot);
    const Texture2D* t = s->texture.Get();
    h = HashValue(h, t);
    if (t) h = HashValue(h, t->Revision());
  }
  return HashValue(h, color_);
}

}  // namespace engine
