// Renderer: the base of every component that cameras draw (line strips, sprites, meshes, text).
// It carries the draw-order fields and the material, registers with the render system while it
// is enabled on an active node, and tells the render system when its picture changed, so the
// system never walks the tree to find out. It does not draw: the render system does, from what
// the renderer describes (a strip of points, or one textured quad).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

// One textured parallelogram in world space, the picture of sprites, meshes and text.
struct RenderQuad {
  Vector3 p0;  // at uv (uv.x, uv.y)
  Vector3 p1;  // at uv (uv.x + uv.width, uv.y)
  Vector3 p3;  // at uv (uv.x, uv.y + uv.height)
  const Texture2D* texture = nullptr;  // null: solid tint
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  Color tint = Color::White();
  BlendMode blend = BlendMode::Alpha;
};

class Renderer : public Component {
 public:
  Renderer();
  Renderer(const Renderer& other);  // a clone shares the original's material (its instance too)

  int sortingLayer = 0;   // drawn in ascending sorting layer, then
  int sortingOrder = 0;   // ascending sorting order, then far first, then creation order
  Ref<Material> sharedMaterial;

  // This renderer's own material: made from the shared one on the first call and kept (it
  // becomes the shared material, so clones of the node share it). Marks the picture changed,
  // since callers take it to change it.
  Material* GetMaterial();
  void SetSharedMaterial(Material* material);

  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;

  // Tells the render system the picture changed. Setters call it; after writing a field
  // directly (colour, width, sprite) call it too. Non-strip renderers are also checked every
  // frame through PictureSignature.
  void MarkChanged();
  // A number in creation order (clones get new ones), the last tie-breaker of draw order.
  uint64_t CreationSerial() const { return creationSerial_; }

  // For the render system.
  virtual bool IsLineStrip() const { return false; }
  // The quad of a non-strip renderer; false when there is nothing to draw.
  virtual bool BuildQuad(RenderQuad& out) const;
  // A hash of everything besides the transform that decides the picture.
  virtual uint64_t PictureSignature() const;
  BlendMode EffectiveBlend() const;  // the material's blend, Alpha without one
  uint64_t pendingStamp = 0;         // render system bookkeeping: last frame it was queued

 protected:
  uint64_t MaterialSignature() const;

 private:
  Ref<Material> ownInstance_;
  uint64_t creationSerial_ = 0;
};

// FNV-1a over bytes, for picture signatures.
inline uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
template <typename T>
inline uint64_t HashValue(uint64_t h, const T& v) {
  return HashBytes(h, &v, sizeof(v));
}
constexpr uint64_t kHashSeed = 1469598103934665603ull;

}  // namespace engine
