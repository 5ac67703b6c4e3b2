// Colliders: the shapes that picks hit. A collider takes part in picks while it is enabled and
// its node is active in the hierarchy. It knows its node's name (the pick name); a quad collider
// also reports the texture coordinate of the hit. Colliders are 3D: a box is a box, a quad is the
// unit square of its node's local XY plane, centred on the origin, seen from both sides.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

class Collider;

struct RaycastHit {
  Ref<Collider> collider;
  std::string name;         // the pick name: the collider's node name
  Vector3 point;            // world
  float distance = 0.0f;    // world units along the ray
  Vector2 textureCoord;     // quad colliders: (0, 0) lower-left to (1, 1) upper-right
};

class Collider : public Component {
 public:
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
  // The hit along ray within maxDistance, in world units; false when missed.
  virtual bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

class BoxCollider : public Collider {
 public:
  ENGINE_COMPONENT(BoxCollider)
  Vector3 center{0, 0, 0};  // local
  Vector3 size{1, 1, 1};    // local; a zero size on one axis makes a flat box
  bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

class QuadCollider : public Collider {
 public:
  ENGINE_COMPONENT(QuadCollider)
  bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
