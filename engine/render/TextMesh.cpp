// TextMesh: a line of text as one quad of the font's rendered texture.
#include "engine/render/TextMesh.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace engine {

void TextMesh::DumpState(nlohmann::json& node) const { node["text"] = text; }

bool TextMesh::BuildQuad(RenderQuad& out) const {
  if (text.empty() || !GetNode()) return false;
  Font* f = Font::Get(font, fontSize > 0 ? fontSize : 13);
  if (!f) return false;
  const Texture2D* t = f->Render(text);
  if (!t) return false;
  const float scale = characterSize * 0.1f;
  const float w = t->Width() * scale, h = t->Height() * scale;
  const Matrix4x4 m = GetNode()->LocalToWorldMatrix();
  out.p0 = m.MultiplyPoint({-w * 0.5f, -h * 0.5f, 0.0f});
  out.p1 = m.MultiplyPoint({w * 0.5f, -h * 0.5f, 0.0f});
  out.p3 = m.MultiplyPoint({-w * 0.5f, h * 0.5f, 0.0f});
  out.texture = t;
  const Material* mat = sharedMaterial.Get();
  out.tint = mat ? color * mat->color : color;
  out.blend = BlendMode::Alpha;
  return true;
}

uint64_t TextMesh::PictureSignature() const {
  uint64_t h = Renderer::PictureSignature();
  h = HashBytes(h, text.data(), text.size());
  h = HashBytes(h, font.data(), font.size());
  h = HashValue(h, fontSize);
  h = HashValue(h, characterSize);
  return HashValue(h, color);
}

}  // namespace engine
