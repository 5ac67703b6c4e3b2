// DeviceLocale: the device's language as the platform reports it. On the desktop that is the
// language the app was started with (the environment's locale, or --lang), as a locale code
// such as "pt_BR"; empty when the platform reports none.
#pragma once

#include <optional>
#include <string>

namespace platform {

class DeviceLocale {
 public:
  // The device's language code; nullopt when there is no locale to ask.
  static std::optional<std::string> Language();
};

}  // namespace platform
