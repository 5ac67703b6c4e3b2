// Font: fallback lists of fontconfig patterns. Each letter takes the first font that has it,
// runs of different fonts share a baseline, measuring agrees with rendering, patterns that find
// nothing are skipped, letters no font has are reported. Uses the Noto and DejaVu fonts from
// scripts/packages.txt. With MANDALIGHT_FONT_DUMP set to a folder, the sample lines are also
// written there as PNG files, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

const char* const kBold =
    "Noto Sans:bold, Noto Sans CJK KR:bold, Noto Sans Arabic:bold, Noto Sans Thai:bold, "
    "DejaVu Sans:bold";
const char* const kStandard =
    "Noto Sans, Noto Sans Arabic, Noto Sans CJK SC, Noto Sans Thai, DejaVu Sans";
const char* const kThai =
    "Noto Sans Thai, Noto Sans, Noto Sans CJK SC, Noto Sans Arabic, DejaVu Sans";
// "مرحبا" shaped: presentation forms in visual order (left to right: alef, beh, hah, reh, meem).
const char* const kMarhaba = "\uFE8E\uFE91\uFEA3\uFEAE\uFEE3";

Font* Get(const std::string& name, int px = 32) {
  Font* font = Font::Get(name, px);
  EXPECT_NE(font, nullptr) << name;
  return font;
}

// The lowest row (counted from the bottom) where columns [x0, x1) hold ink; -1 for none.
int LowestInk(const Texture2D& t, int x0, int x1) {
  for (int y = 0; y < t.Height(); ++y)
    for (int x = x0; x < x1; ++x)
      if (t.GetPixels32()[static_cast<size_t>(y) * t.Width() + x].a > 128) return y;
  return -1;
}

void DumpIfAsked(const std::string& name, const Texture2D* t) {
  const char* folder = std::getenv("MANDALIGHT_FONT_DUMP");
  if (!folder || !t) return;
  // White text on a dark background, so the picture reads in any viewer.
  std::vector<Color32> pixels = t->GetPixels32();
  for (Color32& p : pixels) {
    const auto mix = [&](int bg) { return static_cast<uint8_t>(bg + (255 - bg) * p.a / 255); };
    p = {mix(20), mix(24), mix(40), 255};
  }
  const std::vector<uint8_t> bytes = Png::Encode(pixels, t->Width(), t->Height());
  std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TEST(FontTest, ListFindsEveryFontAndMixedTextHasNothingMissing) {
  Font* bold = Get(kBold);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->FaceFiles().size(), 5u);
  const std::string latin = "Mandalight ";
  const std::string mixed = latin + "한국어 中文 ไทย " + kMarhaba;
  EXPECT_TRUE(bold->MissingGlyphs(mixed).empty());
  const Texture2D* whole = bold->Render(mixed);
  const Texture2D* part = bold->Render(latin);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(part, nullptr);
  EXPECT_GT(whole->Width(), part->Width() + 100);
  DumpIfAsked("mixed_bold", whole);
}

// Measuring gives the size rendering has, whether the text is one run or many; a run break in
// the list does not change the width a string of one font has in that font alone.
TEST(FontTest, MeasureMatchesRenderingAndOneFontTextKeepsItsWidth) {
  struct Case {
    const char* list;
    std::string text;
    const char* alone;  // the font that has every letter of text; null: text mixes fonts
  };
  const Case cases[] = {
      {kBold, "Hello, world", "Noto Sans:bold"},
      {kBold, "한국어 텍스트", "Noto Sans CJK KR:bold"},
      {kStandard, "中文 简体", "Noto Sans CJK SC"},
      {kThai, "ภาษาไทย ที่นี่", "Noto Sans Thai"},
      {kStandard, "Tiếng Việt", "Noto Sans"},
      {kStandard, kMarhaba, "Noto Sans Arabic"},
      {kBold, std::string("Mix 한국 ไทย ") + kMarhaba + " 中", nullptr},
      {kThai, "Thai ไทย and Latin", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Font* font = Get(c.list);
    ASSERT_NE(font, nullptr);
    const Texture2D* t = font->Render(c.text);
    ASSERT_NE(t, nullptr);
    const Vector2 size = font->Measure(c.text);
    EXPECT_EQ(size.x, static_cast<float>(t->Width()));
    EXPECT_EQ(size.y, static_cast<float>(t->Height()));
    if (c.alone) {
      Font* alone = Get(c.alone);
      ASSERT_NE(alone, nullptr);
      EXPECT_EQ(alone->Measure(c.text).x, size.x);
    }
  }
}

// Runs of different fonts stand on one baseline: after a Latin "H" of the first font, a Thai
// letter with a flat foot ends on the H's bottom row, and a Hangul letter sits as high as it does
// after the "H" of its own font, though the fonts' ascents differ.
TEST(FontTest, RunsShareTheBaseline) {
  // How far the letter's lowest ink sits above the H's, in a rendering of "H" + letter.
  const auto rise = [](Font& font, const std::string& letter) {
    const Texture2D* t = font.Render("H" + letter);
    const int h = static_cast<int>(font.Measure("H").x);
    const int hBottom = t ? LowestInk(*t, 0, h) : -1;
    EXPECT_GE(hBottom, 0);
    return t ? LowestInk(*t, h, t->Width()) - hBottom : 0;
  };
  Font* bold = Get(kBold, 48);
  Font* korean = Get("Noto Sans CJK KR:bold", 48);
  ASSERT_NE(bold, nullptr);
  ASSERT_NE(korean, nullptr);
  EXPECT_NEAR(rise(*bold, "\u0E01"), 0, 1);
  EXPECT_NEAR(rise(*bold, "\uD55C"), rise(*korean, "\uD55C"), 1);
}

// The highest row (counted from the top) that holds ink; -1 for none.
int HighestInk(const Texture2D& t) {
  for (int y = t.Height() - 1; y >= 0; --y)
    for (int x = 0; x < t.Width(); ++x)
      if (t.GetPixels32()[static_cast<size_t>(y) * t.Width() + x].a > 128)
        return t.Height() - 1 - y;
  return -1;
}

// Thai runs are shaped as Thai: in "น้ำ" the tone mark stands above the ring of SARA AM
// instead of on top of it, so the word reaches clearly higher than "นำ".
TEST(FontTest, ThaiToneMarkStacksAboveSaraAm) {
  for (const char* list : {kThai, kBold}) {
    SCOPED_TRACE(list);
    Font* font = Get(list, 40);
    ASSERT_NE(font, nullptr);
    const Texture2D* withTone = font->Render("\u0E19\u0E49\u0E33");
    const Texture2D* plain = font->Render("\u0E19\u0E33");
    ASSERT_NE(withTone, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(withTone->Height(), plain->Height());
    EXPECT_LE(HighestInk(*withTone) + 5, HighestInk(*plain));
  }
}

// A fallback font is opened when a letter first needs it: Latin text in the bold list opens
// only its first font, a Hangul letter opens the next, a Thai one every font up to the Thai
// font, and a letter no font has all of them. Each step keeps what it shows.
TEST(FontTest, FallbackFontsOpenWhenALetterNeedsThem) {
  Font* bold = Get(kBold, 27);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->OpenFaceCount(), 1u);
  struct Step {
    std::string text;
    size_t open;  // faces open after rendering text
  };
  const Step steps[] = {
      {"Reset the drawing?", 1}, {"OK 1234", 1}, {"\uD55C", 2}, {"\u0E01", 4}, {"\uE123", 5}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    EXPECT_NE(bold->Render(step.text), nullptr);
    EXPECT_EQ(bold->OpenFaceCount(), step.open);
  }
  EXPECT_EQ(bold->FaceFiles().size(), 5u);
  // Measuring opens what rendering would, and finds every letter a later font has.
  Font* standard = Get(kStandard, 27);
  ASSERT_NE(standard, nullptr);
  EXPECT_GT(standard->Measure("Latin \u4E2D").x, standard->Measure("Latin ").x);
  EXPECT_EQ(standard->OpenFaceCount(), 3u);
}

TEST(FontTest, PatternThatFindsNothingIsSkippedWithOneLogLine) {
  Log::ClearLines();
  const std::string list = "No Such Family Qwzx:bold, DejaVu Sans";
  Font* font = Get(list);
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->FaceFiles().size(), 1u);
  EXPECT_NE(font->FaceFiles()[0].find("DejaVuSans"), std::string::npos);
  Get("No Such Family Qwzx:bold, Noto Sans", 20);
  int lines = 0;
  for (const std::string& line : Log::Lines())
    lines += line.find("No Such Family Qwzx") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // A single name still takes fontconfig's best match, as it always has.
  Font* single = Get("No Such Family Qwzx");
  ASSERT_NE(single, nullptr);
  EXPECT_NE(single->Render("text"), nullptr);
}

TEST(FontTest, LettersNoFontHasAreReportedOnce) {
  Font* font = Get("Noto Sans, DejaVu Sans");
  ASSERT_NE(font, nullptr);
  // Thai is in neither font; U+E123 is private use; joiners and line breaks are not letters.
  const std::vector<char32_t> missing = font->MissingGlyphs("A\u0E01b\u200D\n\t\uE123\u0E01");
  EXPECT_EQ(missing, (std::vector<char32_t>{0x0E01, 0xE123}));
  EXPECT_NE(font->Render("A\u0E01b"), nullptr);  // drawn with a box, not dropped
  EXPECT_TRUE(Get(kThai)->MissingGlyphs("A\u0E01b\u200D\n").empty());
}

// A block of lines with runs: two lines high, as wide as the widest line, measured as drawn,
// and aligned inside the block.
TEST(FontTest, BlockOfMixedLines) {
  Font* bold = Get(kBold);
  ASSERT_NE(bold, nullptr);
  const std::string top = "Korean 한국어";
  const std::string bottom = "ไทย";
  const Texture2D* left = bold->RenderLines(top + "\n" + bottom, -1);
  const Texture2D* right = bold->RenderLines(top + "\n" + bottom, 1);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->Width(), static_cast<int>(bold->Measure(top).x));
  EXPECT_GT(left->Height(), static_cast<int>(bold->Measure(top).y * 1.5f));  // two lines
  EXPECT_EQ(bold->Measure(top + "\n" + bottom),
            (Vector2{static_cast<float>(left->Width()), static_cast<float>(left->Height())}));
  // The short bottom line sits at the left of one block and at the right of the other: there
  // the ink reaches lower than beside it, where only the top line has ink.
  const int w = left->Width();
  const int bw = static_cast<int>(bold->Measure(bottom).x);
  EXPECT_LT(LowestInk(*left, 0, bw), LowestInk(*left, bw + 2, w));
  EXPECT_LT(LowestInk(*right, w - bw, w), LowestInk(*right, 0, w - bw - 2));
  DumpIfAsked("block_left", left);
  DumpIfAsked("block_right", right);
}

// Sample lines of each font group, written out for looking at when asked; each renders with
// nothing missing.
TEST(FontTest, SampleLinesOfEveryGroup) {
  struct Sample {
    const char* file;
    const char* list;
    std::string text;
  };
  const Sample samples[] = {
      {"korean_bold", kBold, "한국어 설정 Korean"},
      {"thai", kThai, "ภาษาไทย ผู้ใช้ ที่นี่ น้ำ Thai"},
      {"vietnamese", kStandard, "Tiếng Việt: Cài đặt ngôn ngữ"},
      {"vietnamese_decomposed", kStandard, "Tie\u0302\u0301ng Vie\u0323\u0302t"},
      {"arabic", kStandard, std::string(kMarhaba) + " Arabic"},
      {"arabic_bold", kBold, kMarhaba},
      {"chinese", kStandard, "中文 简体字 设置"},
      {"russian_bold", kBold, "Русский язык"},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.file);
    Font* font = Get(s.list, 40);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->MissingGlyphs(s.text).empty());
    const Texture2D* t = font->Render(s.text);
    ASSERT_NE(t, nullptr);
    DumpIfAsked(s.file, t);
  }
}

}  // namespace
}  // namespace engine
