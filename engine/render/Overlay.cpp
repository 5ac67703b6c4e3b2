// OverlayLayer: this frame's pieces against the last frame's, and the redraw of the rectangles
// that gives: each is cleared, then every piece over it is drawn again in order, clipped to it.
// A pixel outside them has the same pieces over it in the same order, so it keeps its bytes.
#include "engine/render/Overlay.h"
#include "engine/render/RectMath.h"

#include <algorithm>

#include "engine/render/ThreadPool.h"

namespace engine {
namespace {

constexpr size_t kMaxRects = 24;          // more changed rectangles than this redraw as one
constexpr int64_t kBandPixels = 1 << 16;  // a redraw is split into row bands of about this many

using rects::Area;
using rects::Intersect;
using rects::Union;

// A moving piece's old and new places become one.
void AddRect(std::vector<IntRect>& list, const IntRect& r) { rects::AddMerged(list, r, kMaxRects); }

// Which entries of seq (distinct numbers) form a longest increasing run: the pieces that kept
// their order among themselves. The others moved in the drawing order.
std::vector<uint8_t> KeptInOrder(const std::vector<size_t>& seq) {
  const size_t n = seq.size();
  if (std::is_sorted(seq.begin(), seq.end())) return std::vector<uint8_t>(n, 1);
  std::vector<uint8_t> kept(n, 0);
  std::vector<size_t> tails;  // per run length, the entry that ends the lowest such run
  std::vector<size_t> before(n, SIZE_MAX);
  for (size_t i = 0; i < n; ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), seq[i],
                               [&](size_t t, size_t v) { return seq[t] < v; });
    if (it != tails.begin()) before[i] = *(it - 1);
    if (it == tails.end())
      tails.push_back(i);
    else
      *it = i;
  }
  for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i])
    kept[i] = 1;
  return kept;
}

}  // namespace

std::vector<OverlayQuad>* OverlayPieces::Add(uint64_t id, uint64_t state) {
  Piece& p = next_.emplace_back();
  p.id = id;
  p.state = state;
  if (auto it = lastIndex_.find(id); it != lastIndex_.end() && !seen_[it->second]) {
    Piece& old = last_[it->second];
    seen_[it->second] = 1;
    p.previous = it->second;
    p.quads.swap(old.quads);
    if (old.state == state) {
      p.bounds = old.bounds;
      return nullptr;
    }
    p.quads.clear();
  }
  p.fresh = true;
  return &p.quads;
}

void OverlayLayer::Update(const Overlay& overlay, int width, int height,
                          std::vector<IntRect>& changed) {
  const IntRect full{0, 0, width, height};
  OverlayPieces& pieces = pieces_;
  pieces.next_.clear();
  pieces.seen_.assign(pieces.last_.size(), 0);
  overlay.ListOverlay(pieces);
  for (OverlayPieces::Piece& p : pieces.next_) {
    if (!p.fresh) continue;
    p.bounds = {};
    for (const OverlayQuad& q : p.quads)
      p.bounds =
          Union(p.bounds, Intersect(Intersect(raster::QuadBounds(q.p0, q.p1, q.p3), q.clip), full));
  }
  if (pieces.next_.empty()) {
    // Nothing to draw (a canvas whose panels are all hidden): the layer's pixels go back, and
    // the screen changes where it showed something. It is made again when something is listed.
    if (!bounds_.IsEmpty()) changed.push_back(bounds_);
    image_ = Image();
    valid_ = false;
    bounds_ = {};
    redrawn_ = 0;
    pieces.last_.clear();
    pieces.lastIndex_.clear();
    return;
  }
  std::vector<IntRect> rects;
  bool clear = true;
  if (!valid_ || image_.Width() != width || image_.Height() != height) {
    const bool fresh = image_.Width() == 0;  // nothing of it was on screen
    if (image_.Width() != width || image_.Height() != height) {
      image_.Resize(width, height);  // transparent already
      clear = false;
    }
    if (fresh) {
      for (const OverlayPieces::Piece& p : pieces.next_) AddRect(rects, p.bounds);
    } else {
      rects.push_back(full);
    }
    valid_ = true;
  } else {
    for (size_t i = 0; i < pieces.last_.size(); ++i)
      if (!pieces.seen_[i]) AddRect(rects, pieces.last_[i].bounds);  // removed
    std::vector<size_t> order, at;  // last-frame places of the unchanged pieces, in the new order
    for (size_t j = 0; j < pieces.next_.size(); ++j) {
      const OverlayPieces::Piece& p = pieces.next_[j];
      if (p.fresh) {  // added or changed: where it was and where it is
        if (p.previous != SIZE_MAX) AddRect(rects, pieces.last_[p.previous].bounds);
        AddRect(rects, p.bounds);
      } else {
        order.push_back(p.previous);
        at.push_back(j);
      }
    }
    const std::vector<uint8_t> kept = KeptInOrder(order);
    for (size_t k = 0; k < kept.size(); ++k)
      if (!kept[k]) AddRect(rects, pieces.next_[at[k]].bounds);  // moved in the drawing order
  }
  Redraw(rects, clear);
  changed.insert(changed.end(), rects.begin(), rects.end());
  bounds_ = {};
  for (const OverlayPieces::Piece& p : pieces.next_) bounds_ = Union(bounds_, p.bounds);
  pieces.last_.swap(pieces.next_);
  pieces.next_.clear();
  pieces.lastIndex_.clear();
  for (size_t i = 0; i < pieces.last_.size(); ++i) pieces.lastIndex_.emplace(pieces.last_[i].id, i);
}

void OverlayLayer::Redraw(const std::vector<IntRect>& rects, bool clear) {
  redrawn_ = 0;
  const std::vector<OverlayPieces::Piece>& list = pieces_.next_;
  auto drawRegion = [&](const IntRect& region) {
    if (clear) image_.ClearRect(region, 0, 0, 0, 0);
    for (const OverlayPieces::Piece& p : list) {
      if (Intersect(p.bounds, region).IsEmpty()) continue;
      for (const OverlayQuad& q : p.quads) {
        const IntRect clip = Intersect(q.clip, region);
        if (!clip.IsEmpty())
          raster::DrawQuad(image_, q.p0, q.p1, q.p3, q.texture, q.uv, q.tint, q.mode, clip);
      }
    }
  };
  ThreadPool& pool = ThreadPool::Shared();
  for (const IntRect& r : rects) {
    redrawn_ += Area(r);
    const int64_t most = static_cast<int64_t>(pool.ThreadCount()) * 2;
    const int bands = static_cast<int>(
        std::clamp<int64_t>(Area(r) / kBandPixels, 1, std::min<int64_t>(most, r.height)));
    if (bands <= 1) {
      drawRegion(r);
      continue;
    }
    pool.Run(bands, [&](int b) {
      const int y0 = r.y + r.height * b / bands, y1 = r.y + r.height * (b + 1) / bands;
      if (y1 > y0) drawRegion({r.x, y0, r.width, y1 - y0});
    });
  }
}

}  // namespace engine
