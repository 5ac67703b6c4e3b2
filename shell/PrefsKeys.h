// PrefsKeys: seven preference keys gathered in one place; the other keys are written where used.
#pragma once

#include <string>

namespace shell {

struct PrefsKeys {
  static inline const std::string NumberOfEntryesPrefsKey = "NumberOfEntryes";
  static inline const std::string NeverAskMeAgainPrefsKey = "NeverAskMeAgain";
  static inline const std::string MusicStatusPrefsKey = "MusicStatus";
  static inline const std::string AppRatedPrefsKey = "AppRated";
  static inline const std::string CurrentLanguagePrefsKey = "currentLanguage";
  static inline const std::string StartTimePrefsKey = "startTime";
  static inline const std::string ScreenImpEventKey = "screenImpresionLogged";
};

}  // namespace shell
