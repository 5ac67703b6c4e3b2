// Font: text rendered with SDL_ttf from a font file that fontconfig finds for a language (or a
// family name). Rendered strings are cached as textures, owned by the font, released with it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;

class Font {
 public:
  // The font for a language code ("en", "ar", "ja") or a family ("DejaVu Sans") at a pixel size;
  // null when no font file can be found or opened (the error is logged once).
  static Font* Get(const std::string& languageOrFamily, int pixelSize);
  static void ReleaseAll();
  // Changes whenever ReleaseAll drops the fonts, and with them every texture they rendered.
  static uint64_t Generation();
  // A white-on-transparent texture of one line of UTF-8 text (null for empty text).
  const Texture2D* Render(const std::string& utf8);
  // The same for text broken into lines at '\n', each line placed at the left, the centre or
  // the right of the block (align -1, 0 or 1).
  const Texture2D* RenderLines(const std::string& utf8, int align);
  Vector2 Measure(const std::string& utf8);  // pixels
  int PixelSize() const { return pixelSize_; }
  ~Font();

 private:
  Font() = default;
  void* ttf_ = nullptr;  // TTF_Font
  int pixelSize_ = 0;
  std::map<std::string, std::unique_ptr<Texture2D>> cache_;  // by text; blocks by align + text
  const Texture2D* Keep(const std::string& key, void* surface);  // converts and caches a rendering
};

}  // namespace engine
