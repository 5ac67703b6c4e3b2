// SdlBackend: the desktop window. A resizable portrait window (HiDPI aware: the screen is the
// drawable size in pixels), mouse, touch and keyboard turned into Input events in lower-left
// screen points, window close as quit, resize passed to the render system, and the screen
// picture presented through one streaming texture, uploading only the dirty rectangles. The
// frame clock is real time, capped so a stall does not jump the app ahead. No audio here: the
// audio module opens its own device.
#pragma once

#include <cstdint>

#include "engine/backend/Backend.h"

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

  static constexpr double kMaxFrameSeconds = 0.1;  // delta time cap after a stall

 private:
  void HandleEvent(const SDL_Event& event, RenderSystem& renderSystem);
  bool UpdateDrawableSize();  // true when the pixel size changed
  bool CreateTexture();
  // Window points (top-left origin) to screen pixels (lower-left origin).
  void WindowToScreen(float wx, float wy, float& sx, float& sy) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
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
};

}  // namespace engine
