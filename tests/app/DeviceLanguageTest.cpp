// The device language on the desktop: the environment's POSIX locale, LC_ALL first, then
// LC_MESSAGES, then LANG, the codeset and modifier cut off; "C" and "POSIX" are English; --lang
// wins over all of them. The table holder then keeps the code's first two letters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "localization/Languages.h"

namespace {

class Environment {
 public:
  Environment() {
    for (const char* v : kVariables) {
      const char* value = std::getenv(v);
      saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(v);
    }
  }
  ~Environment() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
      else unsetenv(kVariables[i]);
    }
  }
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST(DeviceLanguageTest, TheLocaleOfTheEnvironmentOrTheCommandLine) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* option;  // --lang
    const char* code;
    const char* language;  // what a first start stores for it
  };
  const Case cases[] = {
      {nullptr, nullptr, "pt_BR.UTF-8", nullptr, "pt_BR", "Portuguese"},
      {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", nullptr, "de_DE", "German"},
      {"ko_KR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", nullptr, "ko_KR", "Korean"},
      {"", nullptr, "sr_RS@latin", nullptr, "sr_RS", "Serbian"},
      {nullptr, nullptr, "C", nullptr, "en", "English"},
      {"POSIX", nullptr, "th_TH.UTF-8", nullptr, "en", "English"},
      {nullptr, nullptr, nullptr, nullptr, "en", "English"},
      {nullptr, nullptr, "fr_FR.UTF-8", "zh_CN", "zh_CN", "Chinese"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Environment env;
    if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
    if (c.lcMessages) setenv("LC_MESSAGES", c.lcMessages, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    app::CommandLineOptions options;
    if (c.option) options.lang = c.option;
    const std::string code = app::App::DeviceLanguage(options);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(localization::Languages::ForDeviceCode(code), c.language);
  }
}

}  // namespace
