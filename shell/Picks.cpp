// The pick name and texture-coordinate picks of the app's components.
#include "shell/Picks.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace shell {

// The point is taken by value, so the added depth stays in here and the caller's point is
// unchanged.
std::string Picks::PickName(const engine::Camera* camera, engine::Vector3 point) {
  if (!camera) return {};
  point.z += kDepth;
  engine::RaycastHit hit;
  return engine::Physics::RaycastFromScreen(*camera, point, kNameLength, hit) ? hit.name : std::string();
}

// The camera is tested before it is dereferenced; a null one ends in the same (0, 0) as a miss.
engine::Vector2 Picks::TextureCoord(const engine::Camera* camera, engine::Vector3 point) {
  engine::RaycastHit hit;
  if (camera && engine::Physics::RaycastFromScreen(*camera, point, kCoordLength, hit)) return hit.textureCoord;
  return {0.0f, 0.0f};
}

}  // namespace shell
