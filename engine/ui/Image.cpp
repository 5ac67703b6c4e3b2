// UI images: a sprite or a solid colour over the rectangle.
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

namespace {
nlohmann::json ColorJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void Image::BuildQuads(const Rect& r, float scale, const IntRect& clip,
                       std::vector<OverlayQuad>& out) const {
  const Color c = EffectiveColor();
  // A fully transparent image draws nothing but can still take pointer hits, since those go by the
  // rectangle.
  if (c.a <= 0.0f) return;
  const Sprite* s = sprite.Get();
  const Texture2D* tex = s ? s->texture.Get() : nullptr;
  const Rect uv = s ? s->UvRect() : Rect{0, 0, 1, 1};
  auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    // Drops pieces without area, such as the left column of a sprite whose left border is 0.
    if (x1 <= x0 || y1 <= y0) return;
    out.push_back({{x0, y0}, {x1, y0}, {x0, y1}, tex, {u0, v0, u1 - u0, v1 - v0}, c,
                   BlendMode::Alpha, clip});
  };
  if (tex && type == ImageType::Sliced &&
      (s->borderLeft > 0 || s->borderRight > 0 || s->borderTop > 0 || s->borderBottom > 0)) {
    // Nine pieces: the borders at their own size (shrunk together when the rectangle is too
    // small for them), the middle stretched.
    float l = s->borderLeft * borderScale * scale, rr = s->borderRight * borderScale * scale;
    float b = s->borderBottom * borderScale * scale, t = s->borderTop * borderScale * scale;
    // With borders of 30 and 30 in a rectangle 40 wide, fx is 40 / 60, so each border shrinks to
    // 20 and the middle column vanishes. Borders that fit keep a factor of 1.
    const float fx = l + rr > r.width ? r.width / (l + rr) : 1.0f;
    const float fy = b + t > r.height ? r.height / (b + t) : 1.0f;
    l *= fx;
    rr *= fx;
    b *= fy;
    t *= fy;
    const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // Texture cuts use the unscaled borders, so a corner shows the same texels however far it was
    // shrunk or scaled on screen.
    const float us[4] = {uv.x, uv.x + s->borderLeft / tw, uv.x + uv.width - s->borderRight / tw, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + s->borderBottom / th, uv.y + uv.height - s->borderTop / th, uv.y + uv.height};
    for (int yi = 0; yi < 3; ++yi)
      for (int xi = 0; xi < 3; ++xi) quad(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi], us[xi + 1], vs[yi + 1]);
    return;
  }
  Rect box = r;
  if (tex && preserveAspect && s->rect.width > 0 && s->rect.height > 0) {
    const float aspect = s->rect.width / s->rect.height;
    // A 200 by 100 sprite has aspect 2; in a 300 by 100 box the width drops to 200 and x moves by
    // 50 to centre it. A box narrower than the aspect loses height instead.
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
  quad(box.x, box.y, box.x + box.width, box.y + box.height, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height);
}

void Image::HashState(uint64_t& h) const {
  Graphic::HashState(h);
  const Sprite* s = sprite.Get();
  HashMix(h, s ? s->GetInstanceId() : 0);
  if (s) {
    // Hashed by value because the sprite's id stays the same when its rectangle or borders are
    // edited in place.
    for (const float v : {s->rect.x, s->rect.y, s->rect.width, s->rect.height, s->borderLeft,
                          s->borderBottom, s->borderRight, s->borderTop})
      HashMix(h, v);
  }
  const Texture2D* tex = s ? s->texture.Get() : nullptr;
  HashMix(h, tex ? tex->GetInstanceId() : 0);
  if (tex) {
    HashMix(h, tex->Revision());
    // Height sits in the low 20 bits, width above it and the filter mode from bit 40, so sizes
    // below 2^20 do not overlap.
    HashMix(h, static_cast<uint64_t>(tex->filterMode) << 40 ^
                   static_cast<uint64_t>(tex->Width()) << 20 ^
                   static_cast<uint64_t>(tex->Height()));
  }
  HashMix(h, static_cast<uint64_t>(preserveAspect) * 2 + static_cast<uint64_t>(type));
  HashMix(h, borderScale);
}

void Image::DumpState(nlohmann::json& node) const {
  const Sprite* s = sprite.Get();
  // The stored color is written, without the button tint.
  node["image"] = {{"picture", s ? nlohmann::json(s->name) : nlohmann::json(nullptr)}, {"color", ColorJson(color)}};
}

}  // namespace engine::ui
