// LoaderAnimationController: the loader's count and its scrolling strip; see the header.
#include "shell/LoaderAnimationController.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "shell/CustomEvents.h"

namespace shell {

namespace {
constexpr int kSteps = 100;
constexpr const char* kCountTask = "SetPercentage";
}  // namespace

void LoaderAnimationController::OnEnable() {
  // A count left from an earlier enabling stopped with the node; a new one starts from 1.
  StopTask(kCountTask);
  StartTask(SetPercentage(countTime), kCountTask);
}

engine::Task LoaderAnimationController::SetPercentage(float time) {
  for (int i = 1; i <= kSteps; ++i) {
    co_await engine::WaitForSeconds{time / static_cast<float>(kSteps)};
    CustomEvents::setLoadingPercentageEvent.Raise(std::to_string(i) + "%");
    SetLoaderPosition();
  }
  if (engine::Node* strip = InfiniteLoader.Get()) strip->SetActive(false);
  CustomEvents::loadingCompletedEvent.Raise();
}

float LoaderAnimationController::WrappedOffset(double seconds, float speed, float wrap) {
  if (!(wrap > 0.0f)) return 0.0f;
  const double x = std::fmod(seconds * static_cast<double>(speed), static_cast<double>(wrap));
  return static_cast<float>(x < 0.0 ? x + wrap : x);
}

void LoaderAnimationController::SetLoaderPosition() {
  engine::Node* strip = InfiniteLoader.Get();
  if (!strip) return;
  const float x = WrappedOffset(engine::Time::realtimeSinceStartup, scrollSpeed, titleRight);
  // A strip on a canvas is placed by its rectangle, one in the world by its transform.
  if (auto* rect = strip->GetComponent<engine::ui::RectTransform>())
    rect->anchoredPosition = {startPosition.x + x, startPosition.y};
  else
    strip->SetLocalPosition({startPosition.x + x, startPosition.y, startPosition.z});
}

}  // namespace shell
