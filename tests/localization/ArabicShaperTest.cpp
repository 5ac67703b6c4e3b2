// ArabicShaper: known words against their presentation forms, worked out by hand from the
// isolated/initial/medial/final columns of the Arabic Presentation Forms-B block and written in
// visual order (leftmost first); text without right-to-left letters passing through byte for
// byte; ill-formed UTF-8 and over-long input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "localization/ArabicShaper.h"

namespace localization {
namespace {

std::string Utf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Checks well-formed UTF-8 strictly (no overlong forms, surrogates or values past U+10FFFF)
// and lists the code points in hex, so that a failing case shows what came back.
bool DecodeStrict(const std::string& s, std::string* hex) {
  size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int need = 0;
    uint32_t cp = lead;
    uint32_t min = 0;
    if (lead > 0xF4) {
      return false;
    } else if (lead >= 0xF0) {
      need = 3, cp = lead & 0x07u, min = 0x10000;
    } else if (lead >= 0xE0) {
      need = 2, cp = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xC0) {
      need = 1, cp = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0x80) {
      return false;
    }
    if (i + static_cast<size_t>(need) >= s.size()) return false;
    for (int k = 1; k <= need; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (hex) {
      char buf[12];
      std::snprintf(buf, sizeof buf, "%04X ", cp);
      *hex += buf;
    }
    i += static_cast<size_t>(need) + 1;
  }
  return true;
}

std::string Hex(const std::string& s) {
  std::string hex;
  if (!DecodeStrict(s, &hex)) return "(ill-formed UTF-8)";
  return hex;
}

struct ShapeCase {
  const char* input;
  bool keepDiacritics;
  bool arabicIndicDigits;
  std::u32string_view expected;  // visual order, leftmost first
  const char* shows;
};

TEST(ArabicShaperTest, KnownWordsGiveHandCheckedForms) {
  const ShapeCase cases[] = {
      // seen initial, lam medial + alef final as the final lam-alef ligature, then meem
      // isolated because alef never joins the letter after it; the whole word reversed.
      {"سلام", false, false, U"\uFEE1\uFEFC\uFEB3", "salam: ligature inside a word"},
      // meem initial, reh final (reh joins only to the right), hah initial again after it,
      // beh medial, alef final.
      {"مرحبا", false, false, U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3", "marhaba: right-joining reh"},
      {"لا", false, false, U"\uFEFB", "lam-alef alone is the isolated ligature"},
      // kaf initial, teh medial, beh final, each followed by its fatha: marks stay after their
      // base letter in visual order, where a left-to-right renderer draws them on it.
      {"كَتَبَ", true, false, U"\uFE90\u064E\uFE98\u064E\uFEDB\u064E", "kataba, marks kept"},
      {"كَتَبَ", false, false, U"\uFE90\uFE98\uFEDB", "kataba, fatha removed"},
      // sheen initial, kaf medial, reh final carrying fathatan, alef isolated after reh.
      {"شكرًا", true, false, U"\uFE8D\uFEAE\u064B\uFEDC\uFEB7", "shukran, tanween kept"},
      // heh initial, thal final, alef isolated; the superscript alef U+0670 is removed too.
      {"هٰذا", false, false, U"\uFE8D\uFEAC\uFEEB", "hadha, superscript alef removed"},
      // With the fatha between them lam and alef are not adjacent: lam initial, alef final.
      {"لَا", true, false, U"\uFE8E\uFEDF\u064E", "lam, fatha, alef: no ligature"},
      // The fatha is removed before shaping, so the pair becomes the ligature.
      {"لَا", false, false, U"\uFEFB", "lam, fatha, alef: ligature once the mark is gone"},
      // Right-to-left line: the Arabic word goes to the left, "Mandalight 2026" stays one
      // left-to-right run (the number follows the Latin word's direction).
      {"Mandalight 2026 مرحبا", false, false, U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3 Mandalight 2026",
       "mixed line"},
      // Arabic-Indic digits are a run of their own between the Arabic word and the Latin one,
      // still written left to right.
      {"Mandalight 2026 مرحبا", false, true,
       U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3 \u0662\u0660\u0662\u0666 Mandalight",
       "mixed line, Arabic-Indic digits"},
      // "5 of 10": the words read right to left, each number left to right ("10", not "01");
      // meem initial, noon final.
      {"5 من 10", false, false, U"10 \uFEE6\uFEE3 5", "numbers keep their digit order"},
      {"5 من 10", false, true, U"\u0661\u0660 \uFEE6\uFEE3 \u0665",
       "same with Arabic-Indic digits"},
      // Each line is reversed on its own: the first line stays first.
      {"سلام\nمرحبا", false, false, U"\uFEE1\uFEFC\uFEB3\n\uFE8E\uFE92\uFEA3\uFEAE\uFEE3",
       "two lines"},
      // A "\r\n" ending stays at the end of its line; a trailing '\n' stays.
      {"سلام\r\nمرحبا\n", false, false, U"\uFEE1\uFEFC\uFEB3\r\n\uFE8E\uFE92\uFEA3\uFEAE\uFEE3\n",
       "CRLF and trailing newline"},
      // Brackets are mirrored in the reversed run, so they still enclose the word.
      {"(مرحبا)", false, false, U"(\uFE8E\uFE92\uFEA3\uFEAE\uFEE3)", "mirrored brackets"},
      // Hebrew is reordered but has no joining forms: shalom reversed, final mem leftmost.
      {"שלום", false, false, U"\u05DD\u05D5\u05DC\u05E9", "Hebrew"},
      // A U+FEFF that was in the text is kept; only the filler a ligature leaves is dropped.
      {"\uFEFFلا", false, false, U"\uFEFB\uFEFF", "text's own U+FEFF kept"},
  };
  for (const ShapeCase& c : cases) {
    const std::string got = ArabicShaper::Shape(c.input, c.keepDiacritics, c.arabicIndicDigits);
    EXPECT_EQ(got, Utf8(c.expected))
        << c.shows << ": got " << Hex(got) << ", expected " << Hex(Utf8(c.expected));
  }
}

TEST(ArabicShaperTest, TextWithoutRightToLeftLettersIsUnchanged) {
  const std::string texts[] = {
      "",
      "Mandalight",
      "Hello, world! (2026)",
      "Line one\nLine two\n",
      "Français Русский 中文 한국어 ไทย Tiếng Việt",
      "\xD9\x8E",          // a lone fatha is a mark, not a letter
      "\xD9\xA2\xD9\xA0",  // Arabic-Indic digits alone are numbers, not letters
      "abc\xFF\xC0",  // ill-formed bytes are not this function's to repair when nothing is shaped
  };
  for (const std::string& text : texts) {
    for (int options = 0; options < 4; ++options) {
      EXPECT_EQ(ArabicShaper::Shape(text, options & 1, options & 2), text)
          << "\"" << text << "\" options " << options;
    }
  }
}

TEST(ArabicShaperTest, IllFormedUtf8BecomesReplacementCharacters) {
  const ShapeCase cases[] = {
      // U+FFFD is neutral: at the start of a right-to-left line it ends up rightmost.
      {"\x80لا", false, false, U"\uFEFB\uFFFD", "stray continuation byte"},
      {"لا\xD9", false, false, U"\uFFFD\uFEFB", "two-byte letter cut off at the end"},
      {"لا\xE2\x82", false, false, U"\uFFFD\uFEFB", "cut-off three-byte sequence is one U+FFFD"},
      {"لا\xC0\xAF", false, false, U"\uFFFD\uFFFD\uFEFB", "overlong '/'"},
      {"لا\xED\xA0\x80", false, false, U"\uFFFD\uFFFD\uFFFD\uFEFB", "encoded surrogate"},
      {"لا\xF4\x90\x80\x80", false, false, U"\uFFFD\uFFFD\uFFFD\uFFFD\uFEFB", "past U+10FFFF"},
      // The bad byte sits between lam and alef and breaks their join: both isolated.
      {"ل\xD9ا", false, false, U"\uFE8D\uFFFD\uFEDD", "bad byte inside a word"},
  };
  for (const ShapeCase& c : cases) {
    const std::string got = ArabicShaper::Shape(c.input, c.keepDiacritics, c.arabicIndicDigits);
    EXPECT_EQ(got, Utf8(c.expected)) << c.shows << ": got " << Hex(got);
  }
}

// Byte soup around Arabic letters, marks, digits and newlines, from a fixed seed: whatever comes
// in, what comes out is well-formed UTF-8.
TEST(ArabicShaperTest, AnyInputWithArabicGivesWellFormedUtf8) {
  const std::string pieces[] = {"\xD9\x84", "\xD8\xA7", "\xD9\x8E",     "\xD9\x91", "1",    "\n",
                                "(",        " ",        "\xD9",         "\xE2\x82", "\x80", "\xFF",
                                "\xF4\x90", "\xED\xA0", "\xEF\xBB\xBF", "\r"};
  uint32_t state = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string text = "\xD8\xB3";  // seen, so that the text is always shaped
    const int count = round % 40;
    for (int k = 0; k < count; ++k) {
      state = state * 1664525u + 1013904223u;
      text += pieces[(state >> 16) % std::size(pieces)];
    }
    const std::string got = ArabicShaper::Shape(text, round & 1, round & 2);
    ASSERT_TRUE(DecodeStrict(got, nullptr)) << "round " << round;
  }
}

TEST(ArabicShaperTest, TextPastTheCapIsUnchanged) {
  std::string atCap;
  while (atCap.size() < ArabicShaper::kMaxInputBytes) atCap += "\xD8\xA8";  // beh, two bytes
  ASSERT_EQ(atCap.size(), ArabicShaper::kMaxInputBytes);
  // At the cap it is shaped: the run of behs starts (rightmost, so last in visual order) with
  // the initial form and ends (leftmost) with the final form.
  const std::string shaped = ArabicShaper::Shape(atCap, false, false);
  EXPECT_EQ(shaped.substr(0, 3), Utf8(U"\uFE90"));
  EXPECT_EQ(shaped.substr(shaped.size() - 3), Utf8(U"\uFE91"));
  const std::string pastCap = atCap + " ";
  EXPECT_EQ(ArabicShaper::Shape(pastCap, false, false), pastCap);
}

}  // namespace
}  // namespace localization
