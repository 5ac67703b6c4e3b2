// TrimTextHelper: shortens a title to a number of characters with "...", and breaks a
// description into at most three lines whose length follows the screen's shape. Characters are
// Unicode code points, so a cut never splits a letter's UTF-8 bytes. It measures no fonts: the
// lengths are counts of characters, not widths.
#pragma once

#include <string>

namespace localization {

class TrimTextHelper {
 public:
  static constexpr int maxLineLengthNarrowPhones = 27;   // screens at most half as wide as high
  static constexpr int maxLineLengthRegularPhones = 45;  // every other screen

  // A text longer than maxCharacters becomes its first maxCharacters - 3 characters and "...",
  // exactly maxCharacters long; a shorter one comes back unchanged. Below 3 characters there is
  // room for the dots alone: maxCharacters dots, none for 0 or less.
  static std::string TrimTitleText(const std::string& textToTrim, int maxCharacters);
  // Line breaks become blanks; a text shorter than the line length comes back so. Otherwise its
  // words (split at every blank) fill three lines in turn, each taking words while it is shorter
  // than the line length (so a line may end longer by its last word); a word that finds all
  // three full ends line 3 with "..." and no more words are taken. The lines are joined with
  // '\n', each without its trailing blanks. maxCharacters is not used: the line length is 27 on
  // a screen whose width divided by its height is at most 0.5, else 45 (engine::Screen).
  static std::string TrimDescriptionText(const std::string& textToTrim, int maxCharacters);
  // The line length for a screen of that size, as TrimDescriptionText chooses it.
  static int LineLengthFor(int width, int height);
};

}  // namespace localization
