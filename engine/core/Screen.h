// Screen size in pixels and density, set by the backend at start and on every resize.
#pragma once

namespace engine {

struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static inline float dpi = 160.0f;  // dots per inch; 160 is one density-independent pixel per pixel
};

}  // namespace engine
