// RenderSystem: the rendering step of the frame (Engine step 5). Draws every camera in depth
// order into its layer (the screen's or its render texture), then the overlays, and composites
// the screen picture. Only what is new is drawn: each camera keeps its finished picture in a
// cached layer and adds only the renderers that changed since the last frame; undo and larger
// changes rebuild from checkpoints, and only the pixels of what changed and of what was redrawn
// after the checkpoint are put back and recomposited. It reads the node tree and never changes
// it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Image.h"

namespace engine {

class Overlay;
class Renderer;

// What the last frame did, for tests and benchmarks.
struct RenderStats {
  uint64_t pixelsEvaluated = 0;  // rasteriser work
  int itemsDrawn = 0;            // renderers drawn, fully or in part
  int rebuilds = 0;              // cameras that rebuilt from a checkpoint or from scratch
  int restoredCheckpoints = 0;
  int checkpointsTaken = 0;
  size_t checkpointBytes = 0;    // held by all cameras after the frame
  size_t spareBytes = 0;         // buffers of dropped checkpoints kept for reuse
  size_t coverageBytes = 0;      // held by growing strips after the frame
  int composedPixels = 0;        // screen pixels recomposited
};

class RenderSystem : public FrameRenderer {
 public:
  RenderSystem(int width, int height);  // also sets Screen::width/height
  ~RenderSystem() override;
  static RenderSystem* Current();  // the newest one alive

  void Resize(int width, int height);
  void RenderFrame() override;
  // The composited screen picture, rows bottom-up, premultiplied (opaque where a camera cleared).
  const Image& ScreenImage() const;
  // The parts of the screen changed since the last TakeDirtyRects call (for presenting).
  std::vector<IntRect> TakeDirtyRects();

  void AddOverlay(Overlay* overlay);
  void RemoveOverlay(Overlay* overlay);

  // Called by renderers: enabled on an active node, disabled, picture changed. Each only
  // queues the renderer; the next RenderFrame looks at it.
  void Register(Renderer* renderer);
  void Unregister(Renderer* renderer);
  void NotifyChanged(Renderer* renderer);
  const RenderStats& LastFrameStats() const;
  // Raster work (pixels) between checkpoints; smaller keeps rebuilds cheaper for more memory.
  void SetCheckpointWork(uint64_t pixels);

 private:
  struct State;
  std::unique_ptr<State> state_;
  RenderSystem* previous_ = nullptr;  // current before this one, and again once it is gone
};

}  // namespace engine
