// LoaderAnimationController: the loader's count. Each time it is enabled it counts from 1 to 100
// in steps of a hundredth of countTime (at least one frame each), raising
// setLoadingPercentageEvent with "1%" .. "100%" and moving the loader strip along; after the
// step that showed 100 it hides the strip and raises loadingCompletedEvent. It loads nothing:
// the count is what the user sees while the app settles.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace engine {
class Node;
}

namespace shell {

class LoaderAnimationController : public engine::Component {
 public:
  ENGINE_COMPONENT(LoaderAnimationController)
  engine::Ref<engine::Node> InfiniteLoader;  // scene: the loader strip, which scrolls
  float titleRight = 600.0f;               // local units after which the strip's offset wraps to 0
  float scrollSpeed = 700.0f;              // local units per second
  engine::Vector3 startPosition{0, 0, 0};  // the strip's base position; nothing changes it
  float countTime = 1.0f;  // seconds the whole count takes (more at under 100 frames/s)

  void OnEnable() override;  // starts the count

  // The count as a frame task over `time` seconds (see the header's opening).
  engine::Task SetPercentage(float time);
  // The strip at startPosition + (real time since start x scrollSpeed, wrapped into
  // 0..titleRight, 0, 0).
  void SetLoaderPosition();
  // The offset for a time: seconds x speed less whole multiples of wrap, in 0..wrap (0 for a
  // wrap that is not positive).
  static float WrappedOffset(double seconds, float speed, float wrap);
};

}  // namespace shell
