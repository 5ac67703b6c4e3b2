/*
 * Answers from the engine's stored language string, with an empty one meaning no locale.
 */
#include "platform/DeviceLocale.h"

#include "engine/core/Application.h"

namespace platform {

std::optional<std::string> DeviceLocale::Language() {
  const std::string& code = engine::Application::language;
  if (code.empty()) return std::nullopt;
  return code;
}

}  // namespace platform
