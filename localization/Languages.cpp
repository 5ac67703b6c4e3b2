/*
 * Keeps the fixed language table and answers lookups by device code and English name.
 * ForDeviceCode and IndexOf scan All(), so they follow a change of the table at once. GroupOf and
 * FontsOf work from their own conditions instead, so a new language or a changed font group has to
 * be entered there too.
 */
#include "localization/Languages.h"

namespace localization {

// Row order is the index used elsewhere. A row too few would still compile, leaving null names
// that the string comparisons below cannot take.
const std::array<Language, Languages::kCount>& Languages::All() {
  static const std::array<Language, kCount> all{{
      {"English", "English", "en", FontGroup::Bold},
      {"French", "Français", "fr", FontGroup::Bold},
      {"Spanish", "Español", "es", FontGroup::Bold},
      {"Russian", "Русский", "ru", FontGroup::Standard},
      {"Portuguese", "Português", "pt", FontGroup::Bold},
      {"German", "Deutsch", "de", FontGroup::Bold},
      {"Arabic", "العربية", "ar", FontGroup::Standard},
      {"Italian", "Italiano", "it", FontGroup::Bold},
      {"Thai", "ไทย", "th", FontGroup::Thai},
      {"Vietnamese", "Tiếng Việt", "vi", FontGroup::Standard},
      {"Polish", "polski", "pl", FontGroup::Bold},
      {"Turkish", "Türkçe", "tr", FontGroup::Bold},
      {"Serbian", "Srpski", "sr", FontGroup::Bold},
      {"Croatian", "Hrvatski", "hr", FontGroup::Bold},
      {"Chinese", "中文", "zh", FontGroup::Standard},
      {"Korean", "한국어", "ko", FontGroup::Bold},
  }};
  return all;
}

// "pt-BR" is cut to "pt" and gives "Portuguese". Case counts, so "FR" gives "English", as does an
// empty code.
std::string Languages::ForDeviceCode(const std::string& code) {
  const std::string two = code.substr(0, 2);
  for (const Language& l : All())
    if (two == l.deviceCode) return l.englishName;
  return "English";
}

// The match is exact; callers must rule out -1 before indexing with the result.
int Languages::IndexOf(const std::string& englishName) {
  for (int i = 0; i < kCount; ++i)
    if (englishName == All()[static_cast<size_t>(i)].englishName) return i;
  return -1;
}

// Must agree with the fontGroup column of All(), which is not consulted here. An empty name, as
// before the first choice, gives Bold.
FontGroup Languages::GroupOf(const std::string& englishName) {
  if (englishName == "Thai") return FontGroup::Thai;
  if (englishName == "Arabic" || englishName == "Chinese" || englishName == "Russian" ||
      englishName == "Vietnamese")
    return FontGroup::Standard;
  return FontGroup::Bold;
}

const char* Languages::FontsOf(FontGroup group) {
  switch (group) {
    case FontGroup::Bold:
      return "Noto Sans:bold, Noto Sans CJK KR:bold, Noto Sans Arabic:bold, Noto Sans Thai:bold, "
             "DejaVu Sans:bold";
    case FontGroup::Thai:
      return "Noto Sans Thai, Noto Sans, Noto Sans CJK SC, Noto Sans Arabic, DejaVu Sans";
    case FontGroup::Standard:
      // Leaves the switch for the shared return, which also serves a value outside the enum.
      break;
  }
  return "Noto Sans, Noto Sans Arabic, Noto Sans CJK SC, Noto Sans Thai, DejaVu Sans";
}

}  // namespace localization
