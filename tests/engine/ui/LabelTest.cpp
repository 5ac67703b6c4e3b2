// ui::Label wrapping with fallback fonts: every line fits the rectangle as the font measures it
// (runs of several fonts included), lines break at spaces and, in Chinese, between letters but
// never before closing punctuation; the lines put back together give the text.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

// The lines a label draws in a rectangle of the given width, as the texts of their quads.
std::vector<std::string> LinesOf(const std::string& font, const std::string& text, float width,
                                 std::vector<int>* widths = nullptr) {
  Engine engine;
  Node* node = Node::Create("Label");
  auto* label = node->AddComponent<ui::Label>();
  label->font = font;
  label->fontSize = 32;
  label->text = text;
  std::vector<OverlayQuad> quads;
  label->BuildQuads({0, 0, width, 400}, 1.0f, {0, 0, 2000, 2000}, quads);
  std::vector<std::string> lines;
  for (const OverlayQuad& q : quads) {
    lines.push_back(q.texture->name);
    if (widths) widths->push_back(q.texture->Width());
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, const std::string& glue) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? glue : "") + lines[i];
  return out;
}

TEST(LabelTest, WrapsMixedScriptsAndChineseToTheWidth) {
  const char* bold =
      "Noto Sans:bold, Noto Sans CJK KR:bold, Noto Sans Arabic:bold, Noto Sans Thai:bold, "
      "DejaVu Sans:bold";
  const char* standard =
      "Noto Sans, Noto Sans Arabic, Noto Sans CJK SC, Noto Sans Thai, DejaVu Sans";
  struct Case {
    const char* font;
    std::string text;
    const char* glue;  // what the lines are joined with to give the text back
  };
  const Case cases[] = {
      {bold, "Korean 한국어 설정 and Thai ไทย ภาษา words", " "},
      {standard, "这是一个很长的中文句子，用来测试自动换行。", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int> widths;
    const std::vector<std::string> lines = LinesOf(c.font, c.text, 200.0f, &widths);
    ASSERT_GE(lines.size(), 2u);
    for (int w : widths) EXPECT_LE(w, 200);
    EXPECT_EQ(Joined(lines, c.glue), c.text);
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_NE(lines[i].rfind("，", 0), 0u) << lines[i];
      EXPECT_NE(lines[i].rfind("。", 0), 0u) << lines[i];
    }
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Shaped right-to-left text arrives in visual order: its first words stand at the right end.
// Wrapped, the top line must hold the first words (the right end of the text), every line in
// visual order, so that the lines read top to bottom in the order of the sentence.
TEST(LabelTest, RightToLeftTextWrapsFromItsRightEnd) {
  // Visual order of a four-word sentence whose logical order is w1 w2 w3 w4 (each a shaped
  // Arabic word): the string reads w4 w3 w2 w1 from left to right.
  const std::string w1 = "\xEF\xBA\x8E\xEF\xBA\x92\xEF\xBA\xA3\xEF\xBA\xAE\xEF\xBB\xA3";  // مرحبا
  const std::string w2 = "\xEF\xBB\xA1\xEF\xBB\xBC\xEF\xBA\xB3";                          // سلام
  const std::string w3 = w1 + w1;
  const std::string w4 = w2 + w2;
  const std::string visual = w4 + " " + w3 + " " + w2 + " " + w1;
  const char* font = "Noto Sans Arabic";
  const std::vector<std::string> one = LinesOf(font, visual, 2000.0f);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], visual) << "a line that fits is left as it stands";
  std::vector<int> widths;
  const std::vector<std::string> lines = LinesOf(font, visual, 150.0f, &widths);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front().substr(lines.front().size() - w1.size()), w1) << "first word on top";
  EXPECT_EQ(lines.back().substr(0, w4.size()), w4) << "last word at the bottom";
  std::string back;  // the lines bottom to top, joined, give the visual string again
  for (size_t k = lines.size(); k-- > 0;) back += (back.empty() ? "" : " ") + lines[k];
  EXPECT_EQ(back, visual);
  for (int w : widths) EXPECT_LE(w, 150);
}

// A language table's text scale is the label node's own scale: the text shrinks in its box.
TEST(LabelTest, TheNodesScaleShrinksTheText) {
  Engine engine;
  Node* node = Node::Create("Label");
  auto* label = node->AddComponent<ui::Label>();
  label->fontSize = 40;
  label->text = "Brushes";
  EXPECT_EQ(label->PixelSize(1.0f), 40);
  const Vector2 full = label->LaidOutSize({0, 0, 1000, 100}, 1.0f);
  uint64_t before = 1, after = 1;
  label->HashState(before);
  node->SetLocalScale({0.5f, 0.5f, 0.5f});
  label->HashState(after);
  EXPECT_EQ(label->PixelSize(1.0f), 20);
  EXPECT_NE(before, after) << "the overlay redraws it";
  const Vector2 half = label->LaidOutSize({0, 0, 1000, 100}, 1.0f);
  EXPECT_LT(half.x, full.x * 0.6f);
  EXPECT_FLOAT_EQ(half.y, full.y * 0.5f);
}

}  // namespace
}  // namespace engine
