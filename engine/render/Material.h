// Material: how a renderer's picture is blended and tinted: blend mode, tint colour, main
// texture, and for line strips how the texture runs along the length. An asset; copy it to make
// a renderer's own instance. Holds no pixels and draws nothing itself.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Along a line strip's length (v): the texture stretched once over it, or repeated every strip
// width in world units. Across the width the texture's u runs from one edge to the other; its
// alpha across u shapes the band, its colour and alpha along v multiply the strip's colour.
enum class LineTextureMode { Stretch, Tile };

class Material : public Object {
 public:
  Material() = default;
  Material(const std::string& name_, BlendMode blend_, Color color_ = Color::White(),
           Texture2D* mainTexture_ = nullptr)
      : name(name_), blend(blend_), color(color_), mainTexture(mainTexture_) {}
  Material(const Material&) = default;  // a new asset with the same settings

  std::string name;
  BlendMode blend = BlendMode::Alpha;
  Color color = Color::White();  // tint, multiplied with vertex and renderer colours
  Ref<Texture2D> mainTexture;    // empty: solid
  LineTextureMode textureMode = LineTextureMode::Stretch;
  // Additive line strips: how far the densest part of the band turns white (0..1), a glowing
  // core in any colour.
  float whiteCore = 0.0f;
};

}  // namespace engine
