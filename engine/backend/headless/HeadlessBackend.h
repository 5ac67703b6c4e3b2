// HeadlessBackend: the offscreen twin of the window. No window, no audio device, no events of
// its own: input comes only from the replay or the test harness. Its frame clock is fixed, 1/fps
// seconds per frame, and every clock of the app follows it (app time, real time since start,
// touch times), so the same input gives the same frames on every run.
#pragma once

#include <cstdint>

#include "engine/backend/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  bool Open(const BackendOptions& options, std::string& error) override;
  void Close() override {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool IsHeadless() const override { return true; }
  void PollEvents(RenderSystem& renderSystem) override;
  double BeginFrame() override;
  void Present(RenderSystem& renderSystem) override;
  void EndFrame() override {}
  void WaitForEvents(RenderSystem&, double) override {}
  double IdleSeconds() const override { return 0.0; }
  bool HadEvents() const override { return false; }
  double FrameSeconds() const { return frameSeconds_; }

 private:
  int width_ = 1080;
  int height_ = 1920;
  double frameSeconds_ = 1.0 / 60.0;  // app time per frame
  uint64_t frames_ = 0;               // frames begun
};

}  // namespace engine
