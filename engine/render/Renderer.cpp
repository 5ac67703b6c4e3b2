// Renderer: registration and change notices to the render system, and the material instance.
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
// Holds a drawable component's sort order and material and reports changes to the current render
// system, without drawing anything itself. Enabling registers the renderer and disabling
// unregisters it; in between, setters and transform changes go through MarkChanged, which queues
// it for the next frame. The signature methods hash the state that decides the picture. Both
// constructors take from the one counter below, so a clone gets its own serial.
uint64_t g_nextSerial = 1;
}

Renderer::Renderer() : creationSerial_(g_nextSerial++) {}

Renderer::Renderer(const Renderer& other)
    : Component(other), sortingLayer_(other.sortingLayer_), sortingOrder_(other.sortingOrder_),
      sharedMaterial_(other.sharedMaterial_), creationSerial_(g_nextSerial++) {
  // An instance belongs to one renderer, so that it can be released with it.
  if (const Material* own = other.ownInstance_.Get()) {
    Material* copy = Engine::Current()->CreateAsset<Material>(*own);
    ownInstance_ = copy;
    // Replaces the reference taken in the initialiser list; otherwise the clone would go on
    // drawing with the original's material.
    sharedMaterial_ = copy;
  }
}

void Renderer::OnDestroy() {
  if (Material* own = ownInstance_.Get()) Object::Destroy(own);
  ownInstance_.Reset();
}

void Renderer::SetSortingLayer(int layer) {
  if (layer == sortingLayer_) return;
  sortingLayer_ = layer;
  MarkChanged();
}

void Renderer::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  MarkChanged();
}

Material* Renderer::GetMaterial() {
  Material* own = ownInstance_.Get();
  if (!own) {
    const Material* shared = sharedMaterial_.Get();
    own = shared ? Engine::Current()->CreateAsset<Material>(*shared)
                 : Engine::Current()->CreateAsset<Material>();
    own->name = (shared ? shared->name : std::string("Default")) + " (Instance)";
    ownInstance_ = own;
    sharedMaterial_ = own;
  }
  // Runs on every call, even when the instance already exists, because the caller may write
  // through the returned pointer and no setter would report that.
  MarkChanged();
  return own;
}

void Renderer::SetSharedMaterial(Material* material) {
  sharedMaterial_ = material;
  MarkChanged();
}

void Renderer::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Register(this);
}

void Renderer::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Unregister(this);
}

void Renderer::OnTransformChanged() { MarkChanged(); }

void Renderer::MarkChanged() {
  // The notice is dropped while disabled or inactive, but the setter has already stored its value,
  // and OnEnable registers the renderer again.
  if (!IsActiveAndEnabled()) return;
  if (RenderSystem* rs = RenderSystem::Current()) rs->NotifyChanged(this);
}

bool Renderer::BuildQuad(RenderQuad&) const { return false; }

uint64_t Renderer::PictureSignature() const {
  uint64_t h = MaterialSignature();
  h = HashValue(h, sortingLayer_);
  h = HashValue(h, sortingOrder_);
  return h;
}

BlendMode Renderer::EffectiveBlend() const {
  const Material* m = sharedMaterial_.Get();
  return m ? m->blend : BlendMode::Alpha;
}

uint64_t Renderer::MaterialSignature() const {
  uint64_t h = kHashSeed;
  const Material* m = sharedMaterial_.Get();
  // The address goes in even when null, so swapping materials with equal fields, or removing one,
  // still alters the hash.
  h = HashValue(h, m);
  if (m) {
    h = HashValue(h, m->blend);
    h = HashValue(h, m->color);
    h = HashValue(h, m->textureMode);
    h = HashValue(h, m->whiteCore);
    const Texture2D* t = m->mainTexture.Get();
    h = HashValue(h, t);
    if (t) h = HashValue(h, t->Revision());
  }
  return h;
}

}  // namespace engine
