// HeadlessBackend: the fixed frame clock. Real time since start is set to the very value app
// time takes in the coming frame (the Engine adds the same delta), so the two never drift.
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool HeadlessBackend::Open(const BackendOptions& options, std::string& error) {
  if (options.fps <= 0) {
    error = "the headless frame rate must be positive";
    return false;
  }
  width_ = options.width > 0 ? options.width : 1080;
  height_ = options.height > 0 ? options.height : 1920;
  frameSeconds_ = 1.0 / options.fps;
  frames_ = 0;
  Application::headless = true;
  return true;
}

void HeadlessBackend::PollEvents(RenderSystem&) {}

double HeadlessBackend::BeginFrame() {
  ++frames_;
  Time::realtimeSinceStartup = Time::time + frameSeconds_;
  return frameSeconds_;
}

void HeadlessBackend::Present(RenderSystem& renderSystem) {
  // Nothing to show; dropping the dirty rectangles keeps their list from growing.
  renderSystem.TakeDirtyRects();
}

}  // namespace engine
