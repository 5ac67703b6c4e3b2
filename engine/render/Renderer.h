// Renderer: the base of every component that cameras draw (line strips, sprites, meshes, text).
// It carries the draw-order fields and the material, registers with the render system while it
// is enabled on an active node, and tells the render system when its picture changed, so the
// system never walks the tree or polls renderers to find out: every field that decides a picture
// is private behind a setter that reports the change. It does not draw: the render system does,
// from what the renderer describes (a strip of points, or one textured quad).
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
  // A clone gets its own copy of the original's material instance, if it had one, else shares
  // the original's shared material.
  Renderer(const Renderer& other);

  // Drawn in ascending sorting layer, then ascending sorting order, then far first, then in
  // creation order.
  int GetSortingLayer() const { return sortingLayer_; }
  int GetSortingOrder() const { return sortingOrder_; }
  void SetSortingLayer(int layer);
  void SetSortingOrder(int order);

  // This renderer's own material: made from the shared one on the first call and kept (it
  // becomes the shared material; a clone of the node gets a copy of it). Marks the picture changed,
  // since callers take it to change it; changes made through the pointer later in the same
  // frame are seen. A shared material (or a texture) changed in place after it was drawn shows
  // only once its renderers are marked changed: take GetMaterial() to change one renderer.
  Material* GetMaterial();
  Material* GetSharedMaterial() const { return sharedMaterial_.Get(); }
  void SetSharedMaterial(Material* material);

  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;
  // Releases this renderer's own material instance, which nothing else refers to.
  void OnDestroy() override;

  // Tells the render system the picture changed (queued; looked at by the next frame). The
  // setters call it; call it after changing a shared material or texture in place.
  void MarkChanged();
  // A number in creation order (clones get new ones), the last tie-breaker of draw order.
  uint64_t CreationSerial() const { return creationSerial_; }

  // For the render system.
  virtual bool IsLineStrip() const { return false; }
  // The quad of a non-strip renderer; false when there is nothing to draw.
  virtual bool BuildQuad(RenderQuad& out) const;
  // A hash of everything besides the transform that decides the picture (read only for
  // renderers reported changed).
  virtual uint64_t PictureSignature() const;
  BlendMode EffectiveBlend() const;  // the material's blend, Alpha without one
  uint64_t pendingStamp = 0;         // render system bookkeeping: last frame it was queued

 protected:
  uint64_t MaterialSignature() const;

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  Ref<Material> sharedMaterial_;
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
