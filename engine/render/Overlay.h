// Overlay: a screen-space layer drawn after every camera, such as a UI canvas. The render
// system redraws an overlay's layer only when its revision changes, and composites the overlays
// in their order over the cameras' picture.
#pragma once

#include <cstdint>

namespace engine {

class Image;

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual int OverlayOrder() const = 0;          // lower first
  virtual uint64_t OverlayRevision() const = 0;  // changes whenever the picture would change
  virtual bool IsOverlayVisible() const = 0;
  // Draws into a transparent layer of screen size (the render system cleared it).
  virtual void DrawOverlay(Image& target) const = 0;
};

}  // namespace engine
