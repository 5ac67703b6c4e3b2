// Ray tests of box and quad colliders in their node's local frame.
#include "engine/physics/Collider.h"

#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// Brings a world ray into the node's local frame; the direction is not normalised, so the ray
// parameter t means the same point in both frames.
Ray ToLocal(const Node& node, const Ray& ray, Matrix4x4& inverse) {
  inverse = node.WorldToLocalMatrix();
  return {inverse.MultiplyPoint(ray.origin), inverse.MultiplyVector(ray.direction)};
}

bool Finish(const Collider& c, const Ray& ray, float t, float maxDistance, RaycastHit& hit) {
  const float length = ray.direction.Magnitude();
  const float distance = t * length;
  if (t < 0.0f || distance > maxDistance) return false;
  hit.collider = const_cast<Collider*>(&c);
  hit.name = c.GetNode()->GetName();
  hit.point = ray.origin + ray.direction * t;
  hit.distance = distance;
  return true;
}

}  // namespace

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }

bool BoxCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Matrix4x4 inv;
  const Ray local = ToLocal(*GetNode(), ray, inv);
  const float lo[3] = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, center.z - size.z * 0.5f};
  const float hi[3] = {center.x + size.x * 0.5f, center.y + size.y * 0.5f, center.z + size.z * 0.5f};
  const float o[3] = {local.origin.x, local.origin.y, local.origin.z};
  const float d[3] = {local.direction.x, local.direction.y, local.direction.z};
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(d[a]) < 1e-12f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    float t1 = (lo[a] - o[a]) / d[a];
    float t2 = (hi[a] - o[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  // A ray that starts inside the box hits it where it starts.
  const float t = tMin >= 0.0f ? tMin : (tMax >= 0.0f ? 0.0f : -1.0f);
  // The local parameter equals the world one because ToLocal keeps the direction unnormalised.
  const Ray world{ray.origin, ray.direction};
  return Finish(*this, world, t, maxDistance, hit);
}

bool QuadCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Matrix4x4 inv;
  const Ray local = ToLocal(*GetNode(), ray, inv);
  if (std::fabs(local.direction.z) < 1e-12f) return false;
  const float t = -local.origin.z / local.direction.z;
  const Vector3 p = local.origin + local.direction * t;
  if (p.x < -0.5f || p.x > 0.5f || p.y < -0.5f || p.y > 0.5f) return false;
  if (!Finish(*this, ray, t, maxDistance, hit)) return false;
  hit.textureCoord = {p.x + 0.5f, p.y + 0.5f};
  return true;
}

}  // namespace engine
