// UI labels: wrapped, aligned lines of text.
#include "engine/ui/Label.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

namespace {

std::vector<std::string> WrapLines(Font& font, const std::string& text, float maxWidth) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t nl = text.find('\n', start);
    const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
      size_t sp = para.find(' ', i);
      if (sp == std::string::npos) sp = para.size();
      const std::string word = para.substr(i, sp - i);
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && font.Measure(candidate).x > maxWidth) {
        out.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      i = sp + 1;
    }
    out.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace

void Label::BuildQuads(const Rect& r, float scale, const IntRect& clip,
                       std::vector<OverlayQuad>& out) const {
  const Color c = EffectiveColor();
  if (text.empty() || c.a <= 0.0f) return;
  const int px = std::max(6, static_cast<int>(std::lround(fontSize * scale)));
  Font* f = Font::Get(font.empty() ? "DejaVu Sans" : font, px);
  if (!f) return;
  const std::vector<std::string> lines = WrapLines(*f, text, r.width);
  const float lineHeight = px * 1.2f;
  const float total = lineHeight * static_cast<float>(lines.size());
  float top = r.y + r.height * 0.5f + total * 0.5f;  // vertically centred block
  for (const std::string& line : lines) {
    const Texture2D* t = f->Render(line);
    top -= lineHeight;
    if (!t) continue;
    const float w = static_cast<float>(t->Width());
    const float h = static_cast<float>(t->Height());
    float x = r.x;
    if (alignment == TextAlign::Center) x = r.x + (r.width - w) * 0.5f;
    if (alignment == TextAlign::Right) x = r.x + r.width - w;
    const float y = top + (lineHeight - h) * 0.5f;
    x = std::round(x);
    const float yy = std::round(y);
    out.push_back({{x, yy}, {x + w, yy}, {x, yy + h}, t, {0, 0, 1, 1}, c, BlendMode::Alpha, clip});
  }
}

void Label::HashState(uint64_t& h) const {
  Graphic::HashState(h);
  HashMix(h, std::hash<std::string>{}(text));
  HashMix(h, std::hash<std::string>{}(font));
  HashMix(h, static_cast<uint64_t>(fontSize) * 4 + static_cast<uint64_t>(alignment));
  HashMix(h, Font::Generation());  // the rendered lines are the fonts' textures
}

void Label::DumpState(nlohmann::json& node) const { node["text"] = text; }

}  // namespace engine::ui
