// SdlBackend: the desktop window. A resizable portrait window (HiDPI aware: the screen is the
// drawable size in pixels), mouse, touch and keyboard turned into Input events in lower-left
// screen points, window close as quit, resize passed to the render system. The screen picture
// goes out through one streaming texture, uploading only the dirty rectangles; or, when the only
// renderer draws on the CPU (no GPU driver, a virtual X server), straight into the window's own
// framebuffer, updating only the dirty rectangles, since such a renderer would copy the whole
// window on every present. Nothing is presented when nothing changed. The frame clock is real
// time, capped so a stall does not jump the app ahead; time spent waiting for events counts
// toward app time in full, but the frame after a wait steps by one frame interval at most. No
// audio here: the audio module opens its own device.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/render/Image.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override;
  bool Open(const BackendOptions& options, std::string& error) override;
  void Close() override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool IsHeadless() const override { return false; }
  void PollEvents(RenderSystem& renderSystem) override;
  double BeginFrame() override;
  void Present(RenderSystem& renderSystem) override;
  void EndFrame() override;
  void WaitForEvents(RenderSystem& renderSystem, double secondsAfterFrame) override;
  double IdleSeconds() const override { return idleSeconds_; }
  bool HadEvents() const override { return eventsForFrame_ > 0; }

  static constexpr double kMaxFrameSeconds = 0.1;  // delta time cap after a stall

 private:
  void HandleEvent(const SDL_Event& event, RenderSystem& renderSystem);
  bool UpdateDrawableSize();  // true when the pixel size changed
  bool CreateTexture();
  void PresentToTexture(const Image& screen, const std::vector<IntRect>& rects);
  void PresentToSurface(const Image& screen, const std::vector<IntRect>& rects);
  // Window points (top-left origin) to screen pixels (lower-left origin).
  void WindowToScreen(float wx, float wy, float& sx, float& sy) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool useSurface_ = false;  // present into the window's framebuffer, not through renderer_
  int width_ = 0;   // drawable pixels
  int height_ = 0;
  int windowWidth_ = 0;  // window points
  int windowHeight_ = 0;
  bool needsFullUpload_ = true;  // after resize or expose: present every pixel
  bool sdlInitialised_ = false;
  uint64_t startCounter_ = 0;      // SDL performance counter at Open
  uint64_t lastCounter_ = 0;       // at the previous BeginFrame
  uint64_t frameStartCounter_ = 0;
  double targetFrameSeconds_ = 1.0 / 60.0;
  double sleptSeconds_ = 0.0;  // spent in WaitForEvents since the last BeginFrame
  double idleSeconds_ = 0.0;   // see IdleSeconds
  int eventsSinceFrame_ = 0;   // events handled since the last BeginFrame
  int eventsForFrame_ = 0;     // events handled before the last BeginFrame
};

}  // namespace engine
