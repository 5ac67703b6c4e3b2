// The list of colliders taking part in picks, and the nearest-hit search over it.
#include "engine/physics/Physics.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Ref<Collider>>& Colliders() {
  static std::vector<Ref<Collider>> colliders;
  return colliders;
}
}  // namespace

void Physics::Register(Collider* c) {
  auto& list = Colliders();
  std::erase_if(list, [&](const Ref<Collider>& r) { return r.IsEmpty() || r.Get() == c; });
  list.push_back(c);
}

void Physics::Unregister(Collider* c) {
  std::erase_if(Colliders(), [&](const Ref<Collider>& r) { return r.IsEmpty() || r.Get() == c; });
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  bool found = false;
  RaycastHit best;
  for (const Ref<Collider>& ref : Colliders()) {
    const Collider* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    RaycastHit h;
    if (!c->Intersect(ray, maxDistance, h)) continue;
    // Later-registered colliders win ties, so iterate all and keep <=.
    if (!found || h.distance <= best.distance) {
      best = h;
      found = true;
    }
  }
  if (found) hit = best;
  return found;
}

bool Physics::RaycastFromScreen(const Camera& camera, Vector3 screenPoint, float maxDistance,
                                RaycastHit& hit) {
  return Raycast(camera.ScreenPointToRay(screenPoint), maxDistance, hit);
}

}  // namespace engine
