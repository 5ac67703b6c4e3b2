// Languages: the sixteen languages of the app in their fixed order (the position is also the
// index of a language's flag and button), with the English name that is stored and compared,
// the native name shown to the user, the device code that picks it on the first start and the
// font group its texts are set in.
#pragma once

#include <array>
#include <string>

namespace localization {

enum class FontGroup { Bold, Standard, Thai };

struct Language {
  const char* englishName;  // the stored value and the table's name
  const char* nativeName;
  const char* deviceCode;   // two letters; English also takes every code not listed
  FontGroup fontGroup;
};

class Languages {
 public:
  static constexpr int kCount = 16;
  static const std::array<Language, kCount>& All();
  // The English name for a device language code: its first two letters looked up in the
  // device-code column; "English" for "en" and for every code not listed.
  static std::string ForDeviceCode(const std::string& code);
  // The position of a language by its English name; -1 when it is none of the sixteen.
  static int IndexOf(const std::string& englishName);
  // The font group of a stored language: Thai for "Thai"; standard for "Arabic", "Chinese",
  // "Russian" and "Vietnamese"; bold for every other value.
  static FontGroup GroupOf(const std::string& englishName);
  // The fonts of each group as a fallback list, first choice first: every letter of the
  // sixteen languages is in one of them (the bold Latin font has no Hangul, for instance, and
  // the next of its group has).
  static const char* FontsOf(FontGroup group);
};

}  // namespace localization
