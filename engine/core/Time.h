// App time and frame time, advanced once per frame by the Engine. Headless, every clock follows
// the fixed frame clock (frame / fps), so a replay is the same on every run.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  static inline double time = 0.0;                 // seconds of app time at the start of this frame
  static inline float deltaTime = 0.0f;            // seconds since the previous frame, app time
  static inline double realtimeSinceStartup = 0.0; // seconds since start; headless: app time
  static inline uint64_t frameCount = 0;           // frames begun since start
};

}  // namespace engine
