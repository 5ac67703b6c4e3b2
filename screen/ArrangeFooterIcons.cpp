// ArrangeFooterIcons: the aspect-ratio classes and their spacing table, applied once. Cell
// sizes stay as the scene set them.
#include "screen/ArrangeFooterIcons.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/GridLayout.h"
#include "platform/CommunicationController.h"
#include "tools/SeasonalSets.h"

namespace screen {
namespace {

// A null holder or a node without a GridLayout is skipped, so Awake can pass its references
// straight in without checking them.
void SetSpacing(engine::Node* holder, engine::Vector2 spacing) {
  if (!holder) return;
  if (auto* grid = holder->GetComponent<engine::ui::GridLayout>()) grid->spacing = spacing;
}

}  // namespace

// The tests run from tallest to squarest and the first match wins, so their order carries the
// lower bounds. A 1080 by 1920 screen gives 1.778, which fails 1.84 and passes 1.71: _9_16. A 768
// by 1024 screen gives 1.333 and falls through to _3_4, as does a landscape screen, whose ratio is
// below 1.
ArrangeFooterIcons::AspecRatio ArrangeFooterIcons::ClassOf(int width, int height) {
  const float r = static_cast<float>(height) / static_cast<float>(width);
  if (r >= 1.84f) return AspecRatio::_1_2;
  if (r > 1.71f) return AspecRatio::_9_16;
  if (r > 1.61f) return AspecRatio::_9_15;
  if (r > 1.51f) return AspecRatio::_10_16;
  if (r > 1.41f) return AspecRatio::_10_15;
  return AspecRatio::_3_4;
}

// The four classes between the tallest and the squarest share the default row, here and in the two
// tables below.
engine::Vector2 ArrangeFooterIcons::BackgroundSpacing(AspecRatio ratio) {
  switch (ratio) {
    case AspecRatio::_1_2:
      return {30, 20};
    case AspecRatio::_3_4:
      return {125, 30};
    default:
      return {60, 20};
  }
}

engine::Vector2 ArrangeFooterIcons::BrushesSpacing(AspecRatio ratio) {
  switch (ratio) {
    case AspecRatio::_1_2:
      return {30, 20};
    case AspecRatio::_3_4:
      return {125, 20};
    default:
      return {55, 20};
  }
}

engine::Vector2 ArrangeFooterIcons::PatternsSpacing(AspecRatio ratio) {
  switch (ratio) {
    case AspecRatio::_1_2:
      return {55, 20};
    case AspecRatio::_3_4:
      return {155, 30};
    default:
      return {85, 20};
  }
}

engine::Node* ArrangeFooterIcons::SeasonalHolder() const {
  const tools::SeasonalSets::Row* set =
      tools::SeasonalSets::Offered(platform::CommunicationController::instance.Get());
  // The row stores a pointer to member, so set->grid picks one of this component's holder
  // references. With no row the null result makes SetSpacing do nothing.
  return set ? (this->*set->grid).Get() : nullptr;
}

// The class is stored first because the four spacing lookups read it. A 1080 by 2160 screen (ratio
// 2, _1_2) gives backgrounds and brushes {30, 20} and patterns {55, 20}.
void ArrangeFooterIcons::Awake() {
  myAspectRatio = ClassOf(engine::Screen::width, engine::Screen::height);
  SetSpacing(backgroundHolder.Get(), BackgroundSpacing(myAspectRatio));
  SetSpacing(brushesHolder.Get(), BrushesSpacing(myAspectRatio));
  SetSpacing(patternsHolder.Get(), PatternsSpacing(myAspectRatio));
  SetSpacing(SeasonalHolder(), BrushesSpacing(myAspectRatio));
}

}  // namespace screen
