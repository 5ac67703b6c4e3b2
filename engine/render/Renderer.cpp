// Renderer: registration and change notices to the render system, and the material instance.
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
uint64_t g_nextSerial = 1;
}

Renderer::Renderer() : creationSerial_(g_nextSerial++) {}

Renderer::Renderer(const Renderer& other)
    : Component(other), sortingLayer(other.sortingLayer), sortingOrder(other.sortingOrder),
      sharedMaterial(other.sharedMaterial), creationSerial_(g_nextSerial++) {}

Material* Renderer::GetMaterial() {
  Material* own = ownInstance_.Get();
  if (!own) {
    const Material* shared = sharedMaterial.Get();
    own = shared ? Engine::Current()->CreateAsset<Material>(*shared)
                 : Engine::Current()->CreateAsset<Material>();
    own->name = (shared ? shared->name : std::string("Default")) + " (Instance)";
    ownInstance_ = own;
    sharedMaterial = own;
  }
  MarkChanged();
  return own;
}

void Renderer::SetSharedMaterial(Material* material) {
  sharedMaterial = material;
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
  if (!IsActiveAndEnabled()) return;
  if (RenderSystem* rs = RenderSystem::Current()) rs->NotifyChanged(this);
}

bool Renderer::BuildQuad(RenderQuad&) const { return false; }

uint64_t Renderer::PictureSignature() const {
  uint64_t h = MaterialSignature();
  h = HashValue(h, sortingLayer);
  h = HashValue(h, sortingOrder);
  return h;
}

BlendMode Renderer::EffectiveBlend() const {
  const Material* m = sharedMaterial.Get();
  return m ? m->blend : BlendMode::Alpha;
}

uint64_t Renderer::MaterialSignature() const {
  uint64_t h = kHashSeed;
  const Material* m = sharedMaterial.Get();
  h = HashValue(h, m);
  if (m) {
    h = HashValue(h, m->blend);
    h = HashValue(h, m->color);
    h = HashValue(h, m->textureMode);
    const Texture2D* t = m->mainTexture.Get();
    h = HashValue(h, t);
    if (t) h = HashValue(h, t->Revision());
  }
  return h;
}

}  // namespace engine
