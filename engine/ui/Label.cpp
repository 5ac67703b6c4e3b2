// UI labels: wrapped, aligned lines of text. Lines break at spaces, and between the letters of
// scripts written without spaces (Chinese, Japanese); text is never reordered here.
#include "engine/ui/Label.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

namespace {

using utf8::InRanges;
using utf8::NextCodePoint;

// Scripts written without spaces between words: a line may break between any two of their
// letters (Han, kana, CJK punctuation and full-width forms). Hangul is written with spaces.
bool BreaksAnywhere(char32_t c) {
  // clang-format off
  return InRanges(c, {{0x2E80, 0x2FDF}, {0x3000, 0x30FF}, {0x31F0, 0x31FF}, {0x3400, 0x4DBF},
                      {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF}});
  // clang-format on
}

// Closing punctuation, small kana and marks that must not start a line.
bool NoBreakBefore(char32_t c) {
  // clang-format off
  return InRanges(c, {{0x0021, 0x0021}, {0x0029, 0x0029}, {0x002C, 0x002E}, {0x003A, 0x003B},
                      {0x003F, 0x003F}, {0x005D, 0x005D}, {0x007D, 0x007D}, {0x0300, 0x036F},
                      {0x200C, 0x200D}, {0x3001, 0x3002}, {0x3005, 0x3005}, {0x3009, 0x3009},
                      {0x300B, 0x300B}, {0x300D, 0x300D}, {0x300F, 0x300F}, {0x3011, 0x3011},
                      {0x3015, 0x3015}, {0x3017, 0x3017}, {0x3019, 0x3019}, {0x301B, 0x301B},
                      {0x3041, 0x3041}, {0x3043, 0x3043}, {0x3045, 0x3045}, {0x3047, 0x3047},
                      {0x3049, 0x3049}, {0x3063, 0x3063}, {0x3083, 0x3083}, {0x3085, 0x3085},
                      {0x3087, 0x3087}, {0x3099, 0x309E}, {0x30FB, 0x30FE}, {0xFE00, 0xFE0F},
                      {0xFF01, 0xFF01}, {0xFF09, 0xFF09}, {0xFF0C, 0xFF0E}, {0xFF1A, 0xFF1B},
                      {0xFF1F, 0xFF1F}, {0xFF3D, 0xFF3D}, {0xFF5D, 0xFF5D}, {0xE0100, 0xE01EF}});
  // clang-format on
}

// Opening punctuation that must not end a line.
bool NoBreakAfter(char32_t c) {
  // clang-format off
  return InRanges(c, {{0x0028, 0x0028}, {0x005B, 0x005B}, {0x007B, 0x007B}, {0x3008, 0x3008},
                      {0x300A, 0x300A}, {0x300C, 0x300C}, {0x300E, 0x300E}, {0x3010, 0x3010},
                      {0x3014, 0x3014}, {0x3016, 0x3016}, {0x3018, 0x3018}, {0x301A, 0x301A},
                      {0xFF08, 0xFF08}, {0xFF3B, 0xFF3B}, {0xFF5B, 0xFF5B}});
  // clang-format on
}

// A word cut where a line may break inside it: between letters of scripts without spaces. A
// word of other scripts stays whole.
std::vector<std::string> WordPieces(const std::string& word) {
  std::vector<std::string> pieces(1);
  char32_t previous = 0;
  for (size_t i = 0; i < word.size();) {
    const size_t start = i;
    const char32_t c = NextCodePoint(word, i);
    if (!pieces.back().empty() && (BreaksAnywhere(previous) || BreaksAnywhere(c)) &&
        !NoBreakBefore(c) && !NoBreakAfter(previous))
      pieces.emplace_back();
    pieces.back().append(word, start, i - start);
    previous = c;
  }
  return pieces;
}

// Text already put in visual order for a right-to-left script (shaped Arabic, Hebrew): its
// first words stand at the right end of each line.
bool IsVisualRightToLeft(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (InRanges(c, {{0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFC}})) return true;
  }
  return false;
}

// The words of a right-to-left paragraph in visual order, filled into lines from its right end
// (its first words), each line keeping the visual order of its words.
std::vector<std::string> WrapRightToLeft(Font& font, const std::string& para, float maxWidth) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i <= para.size()) {
    size_t sp = para.find(' ', i);
    if (sp == std::string::npos) sp = para.size();
    words.push_back(para.substr(i, sp - i));
    i = sp + 1;
  }
  std::vector<std::string> out;
  std::string line;
  for (size_t k = words.size(); k-- > 0;) {
    const std::string candidate = line.empty() ? words[k] : words[k] + " " + line;
    if (!line.empty() && font.Measure(candidate).x > maxWidth) {
      out.push_back(line);
      line = words[k];
    } else {
      line = candidate;
    }
  }
  out.push_back(line);
  return out;
}

// Lines at '\n', each filled word by word (piece by piece in scripts without spaces) while the
// font's measure of the line, runs of fallback fonts included, fits the width.
std::vector<std::string> WrapLines(Font& font, const std::string& text, float maxWidth) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t nl = text.find('\n', start);
    const std::string para =
        text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (IsVisualRightToLeft(para)) {
      for (std::string& l : WrapRightToLeft(font, para, maxWidth)) out.push_back(std::move(l));
      if (nl == std::string::npos) break;
      start = nl + 1;
      continue;
    }
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
      size_t sp = para.find(' ', i);
      if (sp == std::string::npos) sp = para.size();
      const std::vector<std::string> pieces = WordPieces(para.substr(i, sp - i));
      for (size_t k = 0; k < pieces.size(); ++k) {
        const std::string& piece = pieces[k];
        const std::string candidate = line.empty() ? piece : line + (k == 0 ? " " : "") + piece;
        if (!line.empty() && font.Measure(candidate).x > maxWidth) {
          out.push_back(line);
          line = piece;
        } else {
          line = candidate;
        }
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

int Label::PixelSize(float scale) const {
  // The node's own scale (a language table's text scale) shrinks the text inside its box.
  const float own = GetNode() ? GetNode()->GetLocalScale().x : 1.0f;
  return std::max(6, static_cast<int>(std::lround(fontSize * scale * (own > 0.0f ? own : 1.0f))));
}

Vector2 Label::LaidOutSize(const Rect& r, float scale) const {
  if (text.empty()) return {};
  const int px = PixelSize(scale);
  Font* f = Font::Get(font.empty() ? "DejaVu Sans" : font, px);
  if (!f) return {};
  const std::vector<std::string> lines = WrapLines(*f, text, r.width);
  float widest = 0.0f;
  for (const std::string& line : lines) widest = std::max(widest, f->Measure(line).x);
  return {widest, px * 1.2f * static_cast<float>(lines.size())};
}

void Label::BuildQuads(const Rect& r, float scale, const IntRect& clip,
                       std::vector<OverlayQuad>& out) const {
  const Color c = EffectiveColor();
  if (text.empty() || c.a <= 0.0f) return;
  const int px = PixelSize(scale);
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
  HashMix(h, static_cast<uint64_t>(PixelSize(1000.0f)));  // the node's scale, to a thousandth
  HashMix(h, Font::Generation());  // the rendered lines are the fonts' textures
}

void Label::DumpState(nlohmann::json& node) const { node["text"] = text; }

}  // namespace engine::ui
