// TextMesh: world-space text on the node's origin at its centre (or, aligned, at its left or
// right end); lines break at '\n' only, the block's vertical centre on the origin and each line
// aligned like the block. The glyphs come from Font (SDL_ttf); a texture pixel is
// characterSize / 10 world units, so a fontSize of 10 with characterSize 1 is about one world
// unit tall. A text given a width it may take shrinks, whole, to fit it. No automatic wrapping,
// no rich text.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Which point of the text sits on the node's origin: its left end, centre or right end.
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
 public:
  ENGINE_COMPONENT(TextMesh)
  // Setters report the change to the render system.
  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text);
  int GetFontSize() const { return fontSize_; }  // pixels of the rendered glyphs
  void SetFontSize(int size);
  float GetCharacterSize() const { return characterSize_; }  // world units per 10 glyph pixels
  void SetCharacterSize(float size);
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  const std::string& GetFont() const { return font_; }  // a language code or a font family
  void SetFont(const std::string& font);
  TextAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  // The widest the text may be, in the node's own units (0: no limit); a wider text is drawn
  // smaller, keeping its proportions.
  float GetMaxWidth() const { return maxWidth_; }
  void SetMaxWidth(float width);
  // How much the text is shrunk to keep within its width: 1 when it fits as it is.
  float FitScale() const;
  // Below this share of its size a shrunk text reads poorly: its wording should be shorter.
  static constexpr float kLegibleFit = 0.7f;

  void DumpState(nlohmann::json& node) const override;
  bool BuildQuad(RenderQuad& out) const override;
  uint64_t PictureSignature() const override;

 private:
  std::string text_;
  int fontSize_ = 13;
  float characterSize_ = 1.0f;
  Color color_ = Color::White();
  std::string font_ = "en";
  TextAlignment alignment_ = TextAlignment::Center;
  float maxWidth_ = 0.0f;
};

}  // namespace engine
