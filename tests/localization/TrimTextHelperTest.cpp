// Titles cut to a number of characters with "...", descriptions broken into three lines whose
// length follows the screen's shape; characters are code points, so no cut splits a letter.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "localization/TrimTextHelper.h"

namespace {

using localization::TrimTextHelper;

// The screen size for one test, put back afterwards.
struct ScreenSize {
  int width = engine::Screen::width;
  int height = engine::Screen::height;
  ScreenSize(int w, int h) {
    engine::Screen::width = w;
    engine::Screen::height = h;
  }
  ~ScreenSize() {
    engine::Screen::width = width;
    engine::Screen::height = height;
  }
};

TEST(TrimTextHelperTest, TitlesAreCutToTheirLengthWithDots) {
  struct Case {
    const char* text;
    int max;
    const char* expected;
  };
  const Case cases[] = {
      {"Twenty characters!!!", 12, "Twenty ch..."},          // 9 characters and the dots
      {"Twenty characters!!!", 20, "Twenty characters!!!"},  // exactly as long: unchanged
      {"Twenty characters!!!", 25, "Twenty characters!!!"},
      {"", 5, ""},
      {"Sunset", 3, "..."},  // room for the dots alone
      {"Sunset", 2, ".."},
      {"Sunset", 0, ""},
      {"Sunset", -4, ""},
      // Letters of two and three bytes count once each, and whole letters are kept.
      {"Рисунок мандалы", 10, "Рисунок..."},
      {"我的作品我的作品", 6, "我的作..."},
      {"Tiếng Việt rất đẹp", 13, "Tiếng Việt..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.max));
    EXPECT_EQ(TrimTextHelper::TrimTitleText(c.text, c.max), c.expected);
  }
}

TEST(TrimTextHelperTest, TheLineLengthFollowsTheScreenShape) {
  struct Case {
    int width, height, length;
  };
  const Case cases[] = {
      {1080, 2220, 27},  // ratio below 0.5: a narrow phone
      {1000, 2000, 27},  // exactly half as wide as high
      {1080, 1920, 45},  // 0.5625
      {1920, 1080, 45},  // landscape
      {0, 0, 45},        // no screen yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(TrimTextHelper::LineLengthFor(c.width, c.height), c.length);
  }
}

TEST(TrimTextHelperTest, DescriptionsFillThreeLinesInTurn) {
  const std::string tenWords = "abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd";  // 49
  const std::string nineWords = "abcd abcd abcd abcd abcd abcd abcd abcd abcd";
  struct Case {
    const char* what;
    int width, height;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"shorter than a line, line breaks made blanks", 1080, 1920, "Glow\nand colour",
       "Glow and colour"},
      // Line 1 reaches 45 characters with the blanks of nine words; the tenth goes to line 2.
      {"ten words on a regular screen", 1080, 1920, tenWords, nineWords + "\nabcd\n"},
      // On a narrow screen a line takes words while it is shorter than 27: six words.
      {"ten words on a narrow screen", 1080, 2220, tenWords,
       "abcd abcd abcd abcd abcd abcd\nabcd abcd abcd abcd\n"},
      // A line takes words while it is shorter than 27, so it may end longer; the word that
      // finds all three full is dropped and "..." follows the last word of line 3.
      {"too long for three lines", 1080, 2220,
       "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
       "fifteen sixteen seventeen",
       "one two three four five six\nseven eight nine ten eleven\ntwelve thirteen fourteen "
       "fifteen ..."},
      // Cyrillic letters are two bytes each: 30 letters are still shorter than a line of 45.
      {"letters, not bytes", 1080, 1920, "Рисуй светом и цветом каждый д",
       "Рисуй светом и цветом каждый д"},
      // The empty word between two blanks fills line 1 to 27 with its blank.
      {"two blanks make an empty word", 1080, 2220,
       "aaaaaaaaaaaaaaaaaaaaaaaaa  bbbbbbbbbbbbbbbbbbbbbbbbbbbb cc",
       "aaaaaaaaaaaaaaaaaaaaaaaaa\nbbbbbbbbbbbbbbbbbbbbbbbbbbbb\ncc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSize screen(c.width, c.height);
    EXPECT_EQ(TrimTextHelper::TrimDescriptionText(c.text, 10), c.expected);
  }
}

}  // namespace
