// TextMesh: one line of world-space text, anchored at its centre on the node's origin. The
// glyphs come from Font (SDL_ttf); a texture pixel is characterSize / 10 world units, so a
// fontSize of 10 with characterSize 1 is about one world unit tall. No wrapping, no rich text.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  ENGINE_COMPONENT(TextMesh)
  std::string text;
  int fontSize = 13;            // pixels of the rendered glyphs
  float characterSize = 1.0f;   // world units per 10 glyph pixels
  Color color = Color::White();
  std::string font = "en";      // a language code or a font family

  void DumpState(nlohmann::json& node) const override;
  bool BuildQuad(RenderQuad& out) const override;
  uint64_t PictureSignature() const override;
};

}  // namespace engine
