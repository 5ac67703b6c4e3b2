// Pixel-rectangle arithmetic shared by the render system's dirty rectangles and the overlay
// layer's changed rectangles.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine::rects {

inline IntRect Intersect(const IntRect& a, const IntRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

inline IntRect Union(const IntRect& a, const IntRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

inline int64_t Area(const IntRect& r) { return r.IsEmpty() ? 0 : static_cast<int64_t>(r.width) * r.height; }

// Adds a rectangle to a list, merged with any whose union costs no more than the two apart (so
// overlapping pictures, or a moving piece's old and new places, are handled once). A list that
// grows beyond maxRects becomes its bounding rectangle.
inline void AddMerged(std::vector<IntRect>& list, const IntRect& r, size_t maxRects) {
  if (r.IsEmpty()) return;
  IntRect add = r;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < list.size(); ++i) {
      const IntRect u = Union(list[i], add);
      if (Area(u) <= Area(list[i]) + Area(add)) {
        add = u;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
  }
  list.push_back(add);
  if (list.size() > maxRects) {
    IntRect all;
    for (const IntRect& x : list) all = Union(all, x);
    list.assign(1, all);
  }
}

}  // namespace engine::rects
