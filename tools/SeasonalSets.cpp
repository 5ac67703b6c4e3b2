// SeasonalSets: the rows of the five holiday sets and the flag order that picks one of them.
#include "tools/SeasonalSets.h"

#include "drawing/DrawSim.h"
#include "engine/core/Random.h"
#include "platform/CommunicationController.h"
#include "screen/ArrangeFooterIcons.h"
#include "screen/FooterController.h"
#include "tools/EasterBrushComponent.h"
#include "tools/NewYearBrushComponent.h"
#include "tools/SetHalloweenBrushComponent.h"
#include "tools/ValentinesDayBrushComponent.h"
#include "tools/WomensDayBrushComponent.h"

namespace tools {
namespace {

// Also the result without a bridge, and when no flagged set has a rule for the index.
constexpr float kNoCategorySize = 0.005f;  // a seasonal sticker while no flag is on

// Gives a size for every index, so while the Halloween flag is on no later set is asked. Indices
// without a case of their own, such as 1, 7 or 20, get 0.008.
std::optional<float> HalloweenSize(int i) {
  if (i == 0) return 0.004f;
  // Drawn afresh on each call, so two calls for the same index can give different sizes.
  if (i == 3) return engine::Random::Range(0.004f, 0.008f);
  if (i == 5 || i == 6 || i == 8 || i == 9) return 0.005f;
  return 0.008f;
}

std::optional<float> NewYearSize(int i) {
  static constexpr float kSizes[14] = {0.008f, 0.004f, 0.004f, 0.008f, 0.004f, 0.01f,  0.006f,
                                       0.006f, 0.006f, 0.003f, 0.012f, 0.005f, 0.005f, 0.005f};
  // Must stay ahead of the table read: kSizes ends at index 13, and the range check below lets 14
  // through.
  if (i == 14) return engine::Random::Range(0.001f, 0.005f);
  if (i < 0 || i > 14) return std::nullopt;  // the next flagged set decides
  return kSizes[i];
}

std::optional<float> ValentinesDaySize(int i) {
  static constexpr float kSizes[14] = {0.005f, 0.01f, 0.003f, 0.005f, 0.004f, 0.015f, 0.01f,
                                       0.01f,  0.02f, 0.01f,  0.005f, 0.01f,  0.005f, 0.005f};
  // An index outside the table, negative ones included, gets 0.01 instead of an empty result, so
  // this set's answer is final.
  return i >= 0 && i <= 13 ? kSizes[i] : 0.01f;
}

std::optional<float> WomensDaySize(int i) {
  if (i == 0) return 0.01f;
  if (i == 1) return 0.02f;
  if (i >= 10 && i <= 14) return 0.011f;
  // Reached by 2 to 9, by anything above 14 and by negative indices.
  return 0.006f;
}

std::optional<float> EasterSize(int i) {
  static constexpr float kSizes[13] = {0.004f, 0.004f, 0.008f, 0.008f, 0.01f, 0.006f, 0.008f,
                                       0.006f, 0.004f, 0.01f,  0.025f, 0.01f, 0.006f};
  // The upper bound must match the 13 entries of kSizes; index 10 gives 0.025, index 13 falls to
  // 0.01.
  return i >= 0 && i <= 12 ? kSizes[i] : 0.01f;
}

using platform::CommunicationController;
using screen::ArrangeFooterIcons;
using screen::FooterController;

// The order of the rows is the priority: with several flags on, the earlier row wins. The flag,
// panel and grid entries are member pointers, so the table holds no object and each user applies
// them to its own bridge, footer or layout.
constexpr std::array<SeasonalSets::Row, 5> kRows = {{
    {"Halloween", &CommunicationController::HalloweenCategory,
     [](const drawing::DrawSim& s) -> SeasonalBrushSet* {
       // Converting to the base pointer needs the complete component type, hence the include of
       // each set's header above.
       return s.setHalloweenBrushComponent.Get();
     },
     HalloweenSize, &FooterController::halloweenBrushesScrollRect,
     &ArrangeFooterIcons::halloweenBrushesHolder},
    {"NewYear", &CommunicationController::NewYearCategory,
     [](const drawing::DrawSim& s) -> SeasonalBrushSet* {
       return s.setNewYearBrushComponent.Get();
     },
     NewYearSize, &FooterController::newYearBrushesScrollRect,
     &ArrangeFooterIcons::newYearBrushesHolder},
    {"ValentinesDay", &CommunicationController::ValentinesDayCategory,
     [](const drawing::DrawSim& s) -> SeasonalBrushSet* {
       return s.setValentinesDayBrushComponent.Get();
     },
     ValentinesDaySize, &FooterController::ValentinesDayBrushesScrollRect,
     &ArrangeFooterIcons::valentinesDayBrushesHolder},
    {"WomansDay", &CommunicationController::WomansDayCategory,
     [](const drawing::DrawSim& s) -> SeasonalBrushSet* {
       return s.setWomensDayBrushComponent.Get();
     },
     WomensDaySize, &FooterController::WomensDayBrushesScrollRect,
     &ArrangeFooterIcons::womensDayBrushesHolder},
    {"Easter", &CommunicationController::EasterCategory,
     [](const drawing::DrawSim& s) -> SeasonalBrushSet* { return s.setEasterBrushComponent.Get(); },
     EasterSize, &FooterController::EasterBrushesScrollRect,
     &ArrangeFooterIcons::easterBrushesHolder},
}};

}  // namespace

const std::array<SeasonalSets::Row, 5>& SeasonalSets::All() { return kRows; }

// The pointer returned leads into the static table, so it stays valid and must not be deleted.
const SeasonalSets::Row* SeasonalSets::FirstFlagged(const CommunicationController* bridge) {
  if (!bridge) return nullptr;
  for (const Row& row : kRows)
    if (bridge->*row.flag) return &row;
  return nullptr;
}

const SeasonalSets::Row* SeasonalSets::Offered(const CommunicationController* bridge) {
  // With only the Easter flag on and newCateoryActive off this gives null, while StickerSize still
  // applies Easter's rule.
  return bridge && bridge->newCateoryActive ? FirstFlagged(bridge) : nullptr;
}

// Walks the rows itself because FirstFlagged would stop at a set without a rule. With New Year and
// Easter on, index 20 gets nothing from New Year and 0.01 from Easter.
float SeasonalSets::StickerSize(const CommunicationController* bridge, int index) {
  if (!bridge) return kNoCategorySize;
  for (const Row& row : kRows)
    if (bridge->*row.flag)
      if (const std::optional<float> size = row.stickerSize(index)) return *size;
  return kNoCategorySize;
}

}  // namespace tools
