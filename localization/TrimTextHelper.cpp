// TrimTextHelper: title and description shortening by characters; see the header.
#include "localization/TrimTextHelper.h"

#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Utf8.h"

namespace localization {
namespace {

// The number of code points of text.
int Length(const std::string& text) {
  // Each call moves i past one code point, so n counts characters, not bytes: "é" in two bytes
  // counts once.
  int n = 0;
  for (size_t i = 0; i < text.size(); ++n) engine::utf8::NextCodePoint(text, i);
  return n;
}

// The bytes of the first count code points of text.
std::string Prefix(const std::string& text, int count) {
  // i stops only between code points, so the cut never splits a character; a count of zero or less
  // gives an empty string.
  size_t i = 0;
  for (int k = 0; k < count && i < text.size(); ++k) engine::utf8::NextCodePoint(text, i);
  return text.substr(0, i);
}

std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

// The dots count towards the limit: "Hello world" (11) with a limit of 8 keeps 5 characters and
// becomes "Hello...". A limit of 2 leaves "..", and zero or less leaves nothing for a longer text.
std::string TrimTextHelper::TrimTitleText(const std::string& textToTrim, int maxCharacters) {
  if (Length(textToTrim) <= maxCharacters) return textToTrim;
  if (maxCharacters < 3)
    return std::string(static_cast<size_t>(maxCharacters > 0 ? maxCharacters : 0), '.');
  return Prefix(textToTrim, maxCharacters - 3) + "...";
}

int TrimTextHelper::LineLengthFor(int width, int height) {
  // The cast keeps the fraction: 1080 by 2400 is 0.45, narrow; 1080 by 1920 is 0.5625, regular. A
  // height of zero is regular, without a division.
  const bool narrow = height > 0 && static_cast<double>(width) / height <= 0.5;
  return narrow ? maxLineLengthNarrowPhones : maxLineLengthRegularPhones;
}

std::string TrimTextHelper::TrimDescriptionText(const std::string& textToTrim, int maxCharacters) {
  (void)maxCharacters;  // the screen decides the line length
  std::string text = textToTrim;
  for (char& c : text)
    if (c == '\n') c = ' ';
  const int n = LineLengthFor(engine::Screen::width, engine::Screen::height);
  // Shorter texts return as one line, with their line breaks already turned into blanks.
  if (Length(text) < n) return text;

  // Two blanks in a row give an empty word, which later adds just its blank.
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', start)) {
    words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  words.push_back(text.substr(start));

  std::string lines[3];
  int lengths[3] = {0, 0, 0};  // code points of each line so far
  // Each word goes to the first line whose count is still below n, so a line closes once it
  // reaches n and its last word may run past it. With n = 10, four-letter words count 5 each and
  // two fill a line.
  for (const std::string& word : words) {
    int line = 0;
    while (line < 3 && lengths[line] >= n) ++line;
    // Reached only when words remain and all three lines are full.
    if (line == 3) {
      lines[2] += "...";
      break;
    }
    lines[line] += word + " ";
    lengths[line] += Length(word) + 1;
  }
  // Both line breaks are written even when the later lines are empty.
  return WithoutTrailingBlanks(lines[0]) + "\n" + WithoutTrailingBlanks(lines[1]) + "\n" +
         WithoutTrailingBlanks(lines[2]);
}

}  // namespace localization
