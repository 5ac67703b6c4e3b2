// ArrangeFooterIcons: sets the cell spacing of the footer panels' grids from the screen's aspect
// ratio (height over width), once, when it is created. The seasonal grid gets the brush panel's
// spacing only when its category is already active then. Rotating the device later does not
// recompute anything; cell sizes and panel layouts are the scene's.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace screen {

class ArrangeFooterIcons : public engine::Component {
 public:
  ENGINE_COMPONENT(ArrangeFooterIcons)
  enum class AspecRatio : int32_t {
    _9_16 = 0,
    _9_15 = 1,
    _10_16 = 2,
    _10_15 = 3,
    _3_4 = 4,
    _1_2 = 5
  };

  engine::Ref<engine::Camera> mainCamera;                      // the canvas camera; spacing follows the screen shape
  static inline AspecRatio myAspectRatio = AspecRatio::_9_16;  // the class found at the last Awake
  // The grid nodes (with a ui::GridLayout) of the panels.
  engine::Ref<engine::Node> backgroundHolder;
  engine::Ref<engine::Node> brushesHolder;
  engine::Ref<engine::Node> halloweenBrushesHolder;
  engine::Ref<engine::Node> newYearBrushesHolder;
  engine::Ref<engine::Node> valentinesDayBrushesHolder;
  engine::Ref<engine::Node> womensDayBrushesHolder;
  engine::Ref<engine::Node> easterBrushesHolder;
  engine::Ref<engine::Node> patternsHolder;

  void Awake() override;

  // The class of a screen, by r = height / width in single precision: r >= 1.84 is _1_2,
  // > 1.71 _9_16, > 1.61 _9_15, > 1.51 _10_16, > 1.41 _10_15, else _3_4.
  static AspecRatio ClassOf(int width, int height);
  // Grid spacing (horizontal, vertical, canvas units) of each kind of panel for a class.
  static engine::Vector2 BackgroundSpacing(AspecRatio ratio);
  static engine::Vector2 BrushesSpacing(AspecRatio ratio);  // the seasonal grid too
  static engine::Vector2 PatternsSpacing(AspecRatio ratio);

 private:
  // The holder of the active seasonal category, or null.
  engine::Node* SeasonalHolder() const;
};

}  // namespace screen
