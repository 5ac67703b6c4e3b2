// ui::Label: text in its rectangle, wrapped to the width at spaces (and between the letters of
// scripts written without them), aligned, in a font or fallback list of fonts found for
// a language or family (DejaVu Sans by default). Text arrives already shaped and ordered for
// display; this class only lays out lines.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAlign { Left, Center, Right };

class Label : public Graphic {
 public:
  ENGINE_COMPONENT(Label)
  Label() { raycastTarget = false; }
  std::string text;
  int fontSize = 40;  // canvas units
  TextAlign alignment = TextAlign::Center;
  std::string font;  // language code, family or fallback list (Font::Get); empty: the default
  void BuildQuads(const Rect& screenRect, float scale, const IntRect& clip,
                  std::vector<OverlayQuad>& out) const override;
  // The pixel size the text is drawn at on a canvas of that scale: fontSize, times the node's
  // own scale.
  int PixelSize(float scale) const;
  // The widest line and the height of the lines the text wraps into in that rectangle; a text
  // fits its box when neither is larger than the rectangle.
  Vector2 LaidOutSize(const Rect& screenRect, float scale) const;
  void HashState(uint64_t& h) const override;
  void DumpState(nlohmann::json& node) const override;
};

}  // namespace engine::ui
