// Physics: ray picks against the colliders that are active now. The first hit is the nearest
// along the ray; ties go to the collider enabled last (a blocker put in front at the same depth
// wins). There is no simulation.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Physics {
 public:
  static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
  // The ray from the camera's near plane through a screen point, along its forward axis.
  static bool RaycastFromScreen(const Camera& camera, Vector3 screenPoint, float maxDistance,
                                RaycastHit& hit);
  static void Register(Collider* collider);
  static void Unregister(Collider* collider);
};

}  // namespace engine
