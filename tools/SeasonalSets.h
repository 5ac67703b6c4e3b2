// SeasonalSets: the five holiday brush sets as one table, one row per set, in the order in which
// their category flags are tested: Halloween, New Year, Valentine's Day, Women's Day, Easter. The
// first set whose flag is on wins. A row says where each side of the drawing screen keeps the
// set: the bridge's flag, the stroke engine's reference to the set's component, the set's sticker
// sizes, the footer's panel and the footer layout's grid. It holds no state and sets no flag.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Object.h"

namespace engine {
class Node;
}
namespace drawing {
class DrawSim;
}
namespace platform {
class CommunicationController;
}
namespace screen {
class ArrangeFooterIcons;
class FooterController;
}  // namespace screen

namespace tools {

class SeasonalBrushSet;

class SeasonalSets {
 public:
  struct Row {
    const char* category;                           // the host's name: "Halloween", "NewYear", ...
    bool platform::CommunicationController::*flag;  // the bridge's category flag
    // The stroke engine's reference to the set's component; null while it is not set.
    SeasonalBrushSet* (*brushSet)(const drawing::DrawSim& sim);
    // The scale of the set's sticker `index`; empty where the set has no rule for that index,
    // so that the next flagged set's rule decides.
    std::optional<float> (*stickerSize)(int index);
    engine::Ref<engine::Node> screen::FooterController::*panel;   // the footer's seasonal panel
    engine::Ref<engine::Node> screen::ArrangeFooterIcons::*grid;  // that panel's grid node
  };

  // The five rows, in the order their flags are tested.
  static const std::array<Row, 5>& All();
  // The first set whose flag is on, or null (also without a bridge). newCateoryActive is not
  // looked at: the stroke engine sizes seasonal stickers by the flags alone.
  static const Row* FirstFlagged(const platform::CommunicationController* bridge);
  // The set the footer offers: none unless the bridge's newCateoryActive is set, else
  // FirstFlagged.
  static const Row* Offered(const platform::CommunicationController* bridge);
  // The scale of a seasonal sticker: the rule of the first flagged set that has one for `index`
  // (New Year has none outside 0..14), else 0.005. Halloween 3 and New Year 14 draw a random
  // scale.
  static float StickerSize(const platform::CommunicationController* bridge, int index);
};

}  // namespace tools
