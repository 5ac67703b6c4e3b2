// TextMesh: a line of text as one quad of the font's rendered texture.
#include "engine/render/TextMesh.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Holds the settings of a text and turns them into a textured quad on request. A setter that
// receives the value already held returns without calling MarkChanged. BuildQuad renders the text
// through Font, shrinks it by FitScale and places it with the node's matrix, while
// PictureSignature hashes the same settings.
void TextMesh::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  MarkChanged();
}

void TextMesh::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  MarkChanged();
}

void TextMesh::SetCharacterSize(float size) {
  if (size == characterSize_) return;
  characterSize_ = size;
  MarkChanged();
}

void TextMesh::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  MarkChanged();
}

void TextMesh::SetFont(const std::string& font) {
  if (font == font_) return;
  font_ = font;
  MarkChanged();
}

void TextMesh::SetAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  MarkChanged();
}

void TextMesh::DumpState(nlohmann::json& node) const { node["text"] = text_; }

void TextMesh::SetMaxWidth(float width) {
  if (width == maxWidth_) return;
  maxWidth_ = width;
  MarkChanged();
}

float TextMesh::FitScale() const {
  // Empty text leaves here, so the division below only runs with a width above a positive limit.
  if (maxWidth_ <= 0.0f || text_.empty()) return 1.0f;
  Font* f = Font::Get(font_, fontSize_ > 0 ? fontSize_ : 13);
  if (!f) return 1.0f;
  // A measured width of 200 at characterSize 1 gives 20 units; with maxWidth 10 the result is 0.5.
  const float width = f->Measure(text_).x * characterSize_ * 0.1f;
  return width > maxWidth_ ? maxWidth_ / width : 1.0f;
}

bool TextMesh::BuildQuad(RenderQuad& out) const {
  if (text_.empty() || !GetNode()) return false;
  // Must pick the same font and fallback size as FitScale, or the shrink would be worked out for
  // other glyphs than those drawn.
  Font* f = Font::Get(font_, fontSize_ > 0 ? fontSize_ : 13);
  if (!f) return false;
  const int align = alignment_ == TextAlignment::Left ? -1 : alignment_ == TextAlignment::Right ? 1 : 0;
  const Texture2D* t = f->RenderLines(text_, align);
  if (!t) return false;
  const float scale = characterSize_ * 0.1f * FitScale();
  const float w = t->Width() * scale, h = t->Height() * scale;
  const Matrix4x4 m = GetNode()->LocalToWorldMatrix();
  const float left = alignment_ == TextAlignment::Left    ? 0.0f
                     : alignment_ == TextAlignment::Right ? -w
                                                          : -w * 0.5f;
  // Nothing is written to out before this point, so a false return leaves it untouched.
  out.p0 = m.MultiplyPoint({left, -h * 0.5f, 0.0f});
  out.p1 = m.MultiplyPoint({left + w, -h * 0.5f, 0.0f});
  out.p3 = m.MultiplyPoint({left, h * 0.5f, 0.0f});
  out.texture = t;
  const Material* mat = GetSharedMaterial();
  out.tint = mat ? color_ * mat->color : color_;
  out.blend = BlendMode::Alpha;
  return true;
}

// A new setting that alters the drawn text has to be hashed here too.
uint64_t TextMesh::PictureSignature() const {
  uint64_t h = Renderer::PictureSignature();
  h = HashBytes(h, text_.data(), text_.size());
  h = HashBytes(h, font_.data(), font_.size());
  h = HashValue(h, fontSize_);
  h = HashValue(h, characterSize_);
  h = HashValue(h, alignment_);
  h = HashValue(h, maxWidth_);
  return HashValue(h, color_);
}

}  // namespace engine
