// Picks: how the app's components find what is under a screen point. A pick name is the name of
// the first collider hit by a ray from the camera's near plane through the point, within 30 world
// units (the 4.71 added to the point's depth does not move that ray); empty when nothing is hit.
// A texture-coordinate pick uses the point unchanged, reaches 100 units and gives (0, 0) on a miss.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace shell {

struct Picks {
  static constexpr float kDepth = 4.71f;          // added to a name pick's screen depth
  static constexpr float kNameLength = 30.0f;     // world units
  static constexpr float kCoordLength = 100.0f;   // world units
  // Null camera: nothing is hit.
  static std::string PickName(const engine::Camera* camera, engine::Vector3 screenPoint);
  static engine::Vector2 TextureCoord(const engine::Camera* camera, engine::Vector3 screenPoint);
};

}  // namespace shell
