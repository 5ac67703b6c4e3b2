// RenderSystem: the rendering step of the frame (Engine step 5). Draws every camera in depth
// order into its layer (the screen's or its render texture), then the overlays, and composites
// the screen picture. Only what is new is drawn: each camera keeps its finished picture in a
// cached layer and adds only the renderers that changed since the last frame; undo and larger
// changes rebuild from checkpoints. It reads the node tree and never changes it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Image.h"

namespace engine {

class Overlay;

class RenderSystem : public FrameRenderer {
 public:
  RenderSystem(int width, int height);  // also sets Screen::width/height
  ~RenderSystem() override;
  static RenderSystem* Current();

  void Resize(int width, int height);
  void RenderFrame() override;
  // The composited screen picture, rows bottom-up, premultiplied (opaque where a camera cleared).
  const Image& ScreenImage() const;
  // The parts of the screen changed since the last TakeDirtyRects call (for presenting).
  std::vector<IntRect> TakeDirtyRects();

  void AddOverlay(Overlay* overlay);
  void RemoveOverlay(Overlay* overlay);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
