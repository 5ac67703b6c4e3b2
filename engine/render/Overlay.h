// Overlay: a screen-space layer drawn after every camera, such as a UI canvas. Each frame an
// overlay lists what it draws as pieces (one per graphic), in draw order, each with a name that
// lasts from frame to frame and a hash of its state. The render system keeps each overlay's
// drawn layer (OverlayLayer) and redraws only the rectangles where pieces were added, removed,
// changed or reordered, then composites the overlays in their order over the cameras' picture.
// Nothing here knows what a piece is; the overlay builds its quads.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Raster.h"

namespace engine {

class Texture2D;

// One quad of a piece, in layer pixels: the arguments of raster::DrawQuad.
struct OverlayQuad {
  Vector2 p0, p1, p3;                  // corners at uv (x, y), (x + width, y), (x, y + height)
  const Texture2D* texture = nullptr;  // null: a solid tint
  Rect uv{0, 0, 1, 1};
  Color tint{1, 1, 1, 1};
  BlendMode mode = BlendMode::Alpha;
  IntRect clip;  // the pixels it may touch; an empty clip draws nothing
};

// What an overlay reports in one frame: its pieces in draw order (later ones on top).
class OverlayPieces {
 public:
  // Adds the next piece. id names it from frame to frame; state changes whenever its picture
  // would (its rectangle and clip included). Returns the list to fill with the piece's quads
  // when they must be built (valid until the next Add), or null when the quads built for this
  // id and state stand. Textures named by quads must live as long as their piece's state holds.
  std::vector<OverlayQuad>* Add(uint64_t id, uint64_t state);

 private:
  friend class OverlayLayer;
  struct Piece {
    uint64_t id = 0;
    uint64_t state = 0;
    IntRect bounds;  // pixels its quads may touch
    std::vector<OverlayQuad> quads;
    bool fresh = false;          // quads built this frame
    size_t previous = SIZE_MAX;  // its place in the last frame's list, if it was there
  };
  std::vector<Piece> last_;  // as drawn in the layer
  std::unordered_map<uint64_t, size_t> lastIndex_;
  std::vector<Piece> next_;
  std::vector<uint8_t> seen_;  // per last_ piece: listed again this frame
};

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual int OverlayOrder() const = 0;  // lower first
  virtual bool IsOverlayVisible() const = 0;
  // Lists every piece, in draw order. Runs on the main thread: text and any other texture the
  // quads need are made here, never while the layer is drawn.
  virtual void ListOverlay(OverlayPieces& pieces) const = 0;
};

// The drawn layer of one overlay, a transparent screen-sized picture, and the pieces in it.
// Large redraws are split into row bands over the thread pool; every pixel depends only on the
// pieces, so the bytes are those of drawing everything afresh, whatever the number of threads.
class OverlayLayer {
 public:
  // Brings the layer up to date with what the overlay lists now, at width x height pixels (a
  // new size redraws everything), and appends the rectangles whose pixels may have changed.
  void Update(const Overlay& overlay, int width, int height, std::vector<IntRect>& changed);
  const Image& Picture() const { return image_; }
  IntRect Bounds() const { return bounds_; }  // holds every drawn pixel; transparent elsewhere
  int64_t RedrawnPixels() const { return redrawn_; }  // by the last Update

 private:
  // Clears each rectangle (unless the layer is known to be transparent there) and draws every
  // piece over it again, in order.
  void Redraw(const std::vector<IntRect>& rects, bool clear);
  Image image_;
  OverlayPieces pieces_;
  IntRect bounds_;
  bool valid_ = false;  // drawn at least once
  int64_t redrawn_ = 0;
};

}  // namespace engine
