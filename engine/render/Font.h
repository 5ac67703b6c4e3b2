// Font: text rendered with SDL_ttf from one font file, or from a fallback list of them, that
// fontconfig finds for a language, a family or a pattern. Each letter takes the first font of
// the list that has it; a fallback font is opened only when a letter first needs it, so text in
// one script never pays for the others (a CJK face alone holds megabytes). Rendered strings are
// cached as textures, owned by the font, released with it. Text arrives shaped and in visual order:
// it is laid out left to right as it stands, never reordered, and lines break at '\n' only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;
struct FontFace;   // one open font file at one pixel size, shared by the lists that use it
struct FontFaces;  // a font's fallback list: its files in order, each opened on first need

class Font {
 public:
  // The font for a name at a pixel size. The name is a language code ("en", "ar", "pt-BR"), a
  // family ("DejaVu Sans"), a fontconfig pattern ("Noto Sans:bold"), or a fallback list of
  // those separated by commas ("Noto Sans:bold, Noto Sans CJK KR:bold, DejaVu Sans:bold"; a
  // comma inside a pattern is written "\,"). In a list, a pattern whose family or language
  // fontconfig does not have is skipped (logged once); a single name, or a list none of whose
  // patterns is found, takes fontconfig's best match for its first pattern, as a single name
  // always has. Null when no font file can be opened (logged once).
  static Font* Get(const std::string& name, int pixelSize);
  static void ReleaseAll();
  // Changes whenever ReleaseAll drops the fonts, and with them every texture they rendered.
  static uint64_t Generation();
  // A white-on-transparent texture of one line of UTF-8 text (null for empty text). Runs of
  // letters from different fonts of the list sit side by side on one baseline.
  const Texture2D* Render(const std::string& utf8);
  // The same for text broken into lines at '\n', each line placed at the left, the centre or
  // the right of the block (align -1, 0 or 1).
  const Texture2D* RenderLines(const std::string& utf8, int align);
  // The pixel size of what RenderLines would draw (Render, for text without '\n').
  Vector2 Measure(const std::string& utf8);
  // The code points of the text, each once in order of appearance, that no font of the list
  // has; controls, line breaks and invisible format characters (joiners, variation selectors)
  // are not counted. Empty means the text renders without a missing-glyph box.
  std::vector<char32_t> MissingGlyphs(const std::string& utf8) const;
  // The font files of the list that were found, in list order, each once ("file" or
  // "file#index" for a face of a collection). The first is open; the others open when a
  // letter first needs them.
  std::vector<std::string> FaceFiles() const;
  // How many of FaceFiles are open so far.
  size_t OpenFaceCount() const;
  int PixelSize() const { return pixelSize_; }
  ~Font();

 private:
  Font();
  std::unique_ptr<FontFaces> faces_;  // never null; its open faces are owned by the cache
  int pixelSize_ = 0;
  std::map<std::string, std::unique_ptr<Texture2D>> cache_;  // by text; blocks by align + text
};

}  // namespace engine
