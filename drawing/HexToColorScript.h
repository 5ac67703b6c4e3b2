// HexToColorScript: the app-wide converter of hex colour text ("3C3C3CFF", "ffe006") into byte
// colours. One instance lives for the whole run (a later copy removes its own node) and survives
// scene loads; callers reach it through instance, or the static conversion directly.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "shell/SingleInstance.h"

namespace drawing {

class HexToColorScript : public shell::SingleInstance<HexToColorScript> {
 public:
  ENGINE_COMPONENT(HexToColorScript)
  void Awake() override;
  // Red in characters 0-1, green 2-3, blue 4-5, alpha 6-7 when the text has exactly 8
  // characters, else 255. Text shorter than 6 or with a pair that is not hex is refused: an error
  // line is logged and the result is transparent black, so a bad string never ends the app.
  engine::Color32 HexToColor(const std::string& colorValue) const { return Convert(colorValue); }
  static engine::Color32 Convert(const std::string& colorValue);
  static std::optional<engine::Color32> TryConvert(const std::string& colorValue);
};

}  // namespace drawing
