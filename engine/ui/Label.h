// ui::Label: text in its rectangle, wrapped at spaces to the width, aligned, in a font found for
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
  int fontSize = 40;        // canvas units
  TextAlign alignment = TextAlign::Center;
  std::string font;         // language code or family; empty: the default family
  void BuildQuads(const Rect& screenRect, float scale, const IntRect& clip,
                  std::vector<OverlayQuad>& out) const override;
  void HashState(uint64_t& h) const override;
  void DumpState(nlohmann::json& node) const override;
};

}  // namespace engine::ui
