// UI images: a sprite or a solid colour over the rectangle.
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/render/Raster.h"

namespace engine::ui {

namespace {
nlohmann::json ColorJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void Image::Draw(engine::Image& target, const Rect& r, float, const IntRect& clip) const {
  const Color c = EffectiveColor();
  if (c.a <= 0.0f) return;
  const Sprite* s = sprite.Get();
  const Texture2D* tex = s ? s->texture.Get() : nullptr;
  Rect box = r;
  if (tex && preserveAspect && s->rect.width > 0 && s->rect.height > 0) {
    const float aspect = s->rect.width / s->rect.height;
    if (box.width / box.height > aspect) {
      const float w = box.height * aspect;
      box.x += (box.width - w) * 0.5f;
      box.width = w;
    } else {
      const float h = box.width / aspect;
      box.y += (box.height - h) * 0.5f;
      box.height = h;
    }
  }
  raster::DrawQuad(target, {box.x, box.y}, {box.x + box.width, box.y}, {box.x, box.y + box.height}, tex,
                   s ? s->UvRect() : Rect{0, 0, 1, 1}, c, BlendMode::Alpha, clip);
}

void Image::HashState(uint64_t& h) const {
  Graphic::HashState(h);
  const Sprite* s = sprite.Get();
  HashMix(h, s ? s->GetInstanceId() : 0);
  HashMix(h, s && s->texture ? s->texture->Revision() : 0);
  HashMix(h, static_cast<uint64_t>(preserveAspect));
}

void Image::DumpState(nlohmann::json& node) const {
  const Sprite* s = sprite.Get();
  node["image"] = {{"picture", s ? nlohmann::json(s->name) : nlohmann::json(nullptr)}, {"color", ColorJson(color)}};
}

}  // namespace engine::ui
