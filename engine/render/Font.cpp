// Font: SDL_ttf fonts located with fontconfig, cached per (name, pixel size), and their rendered
// strings cached as textures. A name may list several fonts, found when the font is made and
// each opened when a letter first needs it; a line is cut into runs of letters that one font
// draws, each run rendered by SDL_ttf (HarfBuzz shapes inside a run, so marks sit
// on their letters) and the runs placed side by side on a shared baseline. Single-threaded, like
// the rest of the app-facing engine.
//
// Sections: code points and runs; finding fonts with fontconfig; the cache; rendering.
#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct FontFace {
  TTF_Font* ttf = nullptr;
  std::string file;
  long index = 0;       // face index inside a collection (.ttc)
  int ascent = 0;       // pixels above the baseline in the font's own line box
  int height = 0;       // pixels of the font's own line box
  int lineSkip = 0;     // pixels from one baseline to the next
  uint32_t script = 0;  // the HarfBuzz script last set on ttf; 0 while it is the default
  bool Has(char32_t c) const { return TTF_GlyphIsProvided32(ttf, c) != 0; }
};

// The fallback list of one font. Only the first face is opened with the font; a later one is
// opened the first time a letter is looked up that no face before it has, and one whose file
// will not open then counts as having no letters.
struct FontFaces {
  struct Slot {
    std::string file;
    long index = 0;
    FontFace* face = nullptr;  // null until first needed
    bool failed = false;       // the file would not open
  };
  std::vector<Slot> slots;
  int pixelSize = 0;

  size_t Count() const { return slots.size(); }
  FontFace* Face(size_t i);  // opened on first use; null when it will not open
  bool Has(size_t i, char32_t c) {
    const FontFace* face = Face(i);
    return face && face->Has(c);
  }
  FontFace& First() { return *slots.front().face; }  // open while the font exists
};

namespace {

using utf8::InRanges;
using utf8::NextCodePoint;

// ---- Code points and runs -------------------------------------------------------------------

// Marks and joiners that belong to the letter before them: combining diacritics (decomposed
// Vietnamese), Thai vowels above and below and tone marks, Arabic harakat, Hangul medial and
// final jamo, zero-width (non-)joiners, variation selectors, skin-tone modifiers.
bool IsAttached(char32_t c) {
  // clang-format off
  return InRanges(c, {{0x0300, 0x036F}, {0x0483, 0x0489}, {0x0610, 0x061A}, {0x064B, 0x065F},
                      {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8},
                      {0x06EA, 0x06ED}, {0x08D3, 0x08FF}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
                      {0x0E47, 0x0E4E}, {0x1160, 0x11FF}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
                      {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A},
                      {0xD7B0, 0xD7FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF},
                      {0xE0100, 0xE01EF}});
  // clang-format on
}

// Spaces stay in the run they follow, so a line of one script is one run from word to word.
bool IsSpace(char32_t c) { return c == 0x20 || c == 0xA0 || c == 0x3000; }

// Characters that draw nothing whether or not a font has them: controls, line breaks, and
// invisible format characters (HarfBuzz hides these when a font lacks them).
bool IsInvisible(char32_t c) {
  // clang-format off
  return InRanges(c, {{0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x061C, 0x061C},
                      {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F},
                      {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF}});
  // clang-format on
}

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

struct Run {
  size_t face = 0;   // index into the list
  std::string text;  // UTF-8
};

// The first face of the list that has c, opening faces up to it; faces.Count() when none has.
size_t FaceFor(FontFaces& faces, char32_t c) {
  for (size_t i = 0; i < faces.Count(); ++i)
    if (faces.Has(i, c)) return i;
  return faces.Count();
}

// Cuts a line into runs, each the longest stretch that one face draws. A letter no face has
// stays in the run before it (or the first face's), where it shows as that font's box.
std::vector<Run> SplitRuns(FontFaces& faces, const std::string& line) {
  std::vector<Run> runs;
  if (faces.Count() == 1) {
    if (!line.empty()) runs.push_back({0, line});
    return runs;
  }
  size_t i = 0;
  while (i < line.size()) {
    const size_t start = i;
    const char32_t c = NextCodePoint(line, i);
    size_t face = faces.Count();
    if (!runs.empty() && (IsAttached(c) || IsSpace(c) || IsInvisible(c)) &&
        faces.Has(runs.back().face, c))
      face = runs.back().face;
    if (face == faces.Count()) face = FaceFor(faces, c);
    if (face == faces.Count()) face = runs.empty() ? 0 : runs.back().face;
    if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
    runs.back().text.append(line, start, i - start);
  }
  return runs;
}

// ---- Finding fonts with fontconfig ----------------------------------------------------------

// "en", "pt-BR", "zh_TW": a language code rather than a family name.
bool IsLanguageCode(const std::string& s) {
  if (s.size() < 2 || s.size() > 6 || !std::islower(static_cast<unsigned char>(s[0]))) return false;
  size_t i = 0;
  while (i < s.size() && std::islower(static_cast<unsigned char>(s[i]))) ++i;
  if (i < 2 || i > 3) return false;
  if (i == s.size()) return true;
  if (s[i] != '-' && s[i] != '_') return false;
  for (size_t j = i + 1; j < s.size(); ++j)
    if (!std::isalpha(static_cast<unsigned char>(s[j]))) return false;
  return true;
}

// The patterns of a fallback list: split at commas not written "\,", trimmed; never empty.
std::vector<std::string> SplitList(const std::string& name) {
  std::vector<std::string> out;
  std::string current;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || (name[i] == ',' && (i == 0 || name[i - 1] != '\\'))) {
      const size_t first = current.find_first_not_of(" \t");
      const size_t last = current.find_last_not_of(" \t");
      if (first != std::string::npos) out.push_back(current.substr(first, last - first + 1));
      current.clear();
    } else {
      current += name[i];
    }
  }
  if (out.empty()) out.push_back(name);
  return out;
}

// Family names compare as fontconfig compares them: ignoring case and blanks.
bool SameFamily(const std::string& a, const std::string& b) {
  const auto folded = [](const std::string& s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  return folded(a) == folded(b);
}

struct FontMatch {
  std::string file;  // empty: fontconfig gave nothing
  int index = 0;
  bool found = false;  // the match has the family (or language) the pattern asked for
};

FontMatch FindFont(const std::string& patternText) {
  FontMatch result;
  if (!FcInit()) return result;
  FcPattern* pattern = nullptr;
  std::string lang;
  std::string family;
  if (IsLanguageCode(patternText)) {
    lang = patternText;
    for (char& c : lang)
      c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
  } else {
    pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (!pattern) return result;
    FcChar8* requested = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &requested) == FcResultMatch && requested)
      family = reinterpret_cast<const char*>(requested);
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult fcResult = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &fcResult);
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      result.file = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &result.index);
    if (!lang.empty()) {
      FcLangSet* langs = nullptr;
      result.found = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                     FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang.c_str())) !=
                         FcLangDifferentLang;
    } else if (family.empty()) {
      result.found = true;  // a pattern of properties only (":lang=th"): any match will do
    } else {
      FcChar8* got = nullptr;
      for (int k = 0; FcPatternGetString(match, FC_FAMILY, k, &got) == FcResultMatch; ++k)
        if (SameFamily(reinterpret_cast<const char*>(got), family)) result.found = true;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

// ---- The cache ------------------------------------------------------------------------------

uint64_t g_generation = 0;  // ReleaseAll calls so far

// Every font and face the app has opened. Fonts go before the faces they use. The registry is
// never destroyed: at exit the textures it holds would outlive the object table they are
// registered in when a font was made before the first object; ReleaseAll frees it all.
struct Registry {
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
  std::map<std::tuple<std::string, long, int>, std::unique_ptr<FontFace>> faces;
  std::set<std::string> reported;  // problems already logged
  void Clear() {
    fonts.clear();
    for (auto& entry : faces)
      if (entry.second->ttf && TTF_WasInit()) TTF_CloseFont(entry.second->ttf);
    faces.clear();
  }
};

Registry& TheRegistry() {
  static Registry* registry = new Registry();
  return *registry;
}

FontFace* OpenFace(const std::string& file, long index, int pixelSize) {
  auto& faces = TheRegistry().faces;
  const auto key = std::make_tuple(file, index, pixelSize);
  if (auto it = faces.find(key); it != faces.end()) return it->second.get();
  TTF_Font* ttf = TTF_OpenFontIndex(file.c_str(), pixelSize, index);
  if (!ttf) return nullptr;
  // Text comes in visual order; HarfBuzz must not reorder it.
  TTF_SetFontDirection(ttf, TTF_DIRECTION_LTR);
  auto face = std::make_unique<FontFace>();
  face->ttf = ttf;
  face->file = file;
  face->index = index;
  face->ascent = TTF_FontAscent(ttf);
  face->height = TTF_FontHeight(ttf);
  face->lineSkip = TTF_FontLineSkip(ttf);
  FontFace* raw = face.get();
  faces[key] = std::move(face);
  return raw;
}

}  // namespace

FontFace* FontFaces::Face(size_t i) {
  Slot& slot = slots[i];
  if (!slot.face && !slot.failed) {
    slot.face = OpenFace(slot.file, slot.index, pixelSize);
    slot.failed = slot.face == nullptr;
  }
  return slot.face;
}

namespace {

// ---- Rendering ------------------------------------------------------------------------------

// A rendered or measured line: alpha rows from the top, and the row of its baseline.
struct Strip {
  int width = 0;
  int height = 0;
  int baseline = 0;            // rows from the top down to the baseline
  std::vector<uint8_t> alpha;  // width * height, top row first; empty when only measured
};

// The alpha of an SDL_ttf rendering, which it frees.
Strip AlphaOf(SDL_Surface* rendered) {
  Strip strip;
  if (!rendered) return strip;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return strip;
  strip.width = surface->w;
  strip.height = surface->h;
  strip.alpha.resize(static_cast<size_t>(surface->w) * surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    uint8_t* out = strip.alpha.data() + static_cast<size_t>(y) * surface->w;
    for (int x = 0; x < surface->w; ++x) out[x] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return strip;
}

// Draws src into dst with its top-left corner at (x, y); overlapping pixels keep the larger alpha.
void Place(Strip& dst, const Strip& src, int x, int y) {
  if (src.alpha.empty()) return;
  for (int row = 0; row < src.height; ++row) {
    const int dy = y + row;
    if (dy < 0 || dy >= dst.height) continue;
    for (int col = 0; col < src.width; ++col) {
      const int dx = x + col;
      if (dx < 0 || dx >= dst.width) continue;
      uint8_t& out = dst.alpha[static_cast<size_t>(dy) * dst.width + dx];
      out = std::max(out, src.alpha[static_cast<size_t>(row) * src.width + col]);
    }
  }
}

std::unique_ptr<Texture2D> MakeTexture(const std::string& key, const Strip& strip) {
  if (strip.width <= 0 || strip.height <= 0 || strip.alpha.empty()) return nullptr;
  auto texture = std::make_unique<Texture2D>(strip.width, strip.height);
  texture->name = key;
  std::vector<Color32> pixels(static_cast<size_t>(strip.width) * strip.height);
  for (int y = 0; y < strip.height; ++y) {
    const uint8_t* row = strip.alpha.data() + static_cast<size_t>(y) * strip.width;
    Color32* out = pixels.data() + static_cast<size_t>(strip.height - 1 - y) * strip.width;
    for (int x = 0; x < strip.width; ++x) out[x] = {255, 255, 255, row[x]};
  }
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

// Sets the HarfBuzz script for a run: Thai runs shape as Thai (mark positioning, SARA AM);
// everything else keeps SDL_ttf's default, so Arabic presentation forms stay as they are.
void SetScriptFor(FontFace& face, const std::string& text) {
  bool thai = false;
  for (size_t i = 0; i < text.size() && !thai;) thai = IsThai(NextCodePoint(text, i));
  const uint32_t script = thai ? 1 : 0;
  if (script == face.script) return;
  TTF_SetFontScriptName(face.ttf, thai ? "Thai" : "Zzzz");
  face.script = script;
}

// One run in one face. SDL_ttf grows its surface above and below the font's box when a glyph
// reaches out of it and puts the baseline at the font's ascent below the top overshoot; the
// bottom overshoot is read from the glyphs' boxes, the top overshoot is what remains (marks
// that HarfBuzz raises only ever add to the top).
Strip RenderRun(FontFace& face, const std::string& text, bool measureOnly) {
  Strip strip;
  SetScriptFor(face, text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(face.ttf, text.c_str(), &w, &h) != 0) return strip;
  int below = 0;
  for (size_t i = 0; i < text.size();) {
    int minY = 0;
    if (TTF_GlyphMetrics32(face.ttf, NextCodePoint(text, i), nullptr, nullptr, &minY, nullptr,
                           nullptr) == 0)
      below = std::max(below, face.ascent - minY - face.height);
  }
  const int above = std::max(0, h - face.height - below);
  if (!measureOnly && w > 0) {
    Strip drawn =
        AlphaOf(TTF_RenderUTF8_Blended(face.ttf, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (drawn.width == w && drawn.height == h) strip.alpha = std::move(drawn.alpha);
  }
  strip.width = w;
  strip.height = h;
  strip.baseline = above + face.ascent;
  if (!measureOnly && strip.alpha.empty()) strip.alpha.assign(static_cast<size_t>(w) * h, 0);
  return strip;
}

// A line of runs: the runs side by side in logical order, their baselines on one row, in a box
// at least as tall as the first face's. A line of one run in the first face is SDL_ttf's own
// rendering, untouched.
Strip RenderLine(FontFaces& faces, const std::string& line, bool measureOnly) {
  FontFace& first = faces.First();
  const std::vector<Run> runs = SplitRuns(faces, line);
  if (runs.size() == 1 && runs[0].face == 0) {
    if (!measureOnly) return RenderRun(first, line, false);
    Strip strip;
    SetScriptFor(first, line);
    if (TTF_SizeUTF8(first.ttf, line.c_str(), &strip.width, &strip.height) != 0) return {};
    return strip;
  }
  std::vector<Strip> parts;
  int baseline = first.ascent;
  int descent = first.height - first.ascent;
  int width = 0;
  for (const Run& run : runs) {
    // A run's face is open: a letter chose it, or it is the first face or the run before's.
    parts.push_back(RenderRun(*faces.Face(run.face), run.text, measureOnly));
    baseline = std::max(baseline, parts.back().baseline);
    descent = std::max(descent, parts.back().height - parts.back().baseline);
    width += parts.back().width;
  }
  Strip strip;
  strip.width = width;
  strip.height = baseline + descent;
  strip.baseline = baseline;
  if (measureOnly || width == 0) return strip;
  strip.alpha.assign(static_cast<size_t>(strip.width) * strip.height, 0);
  int x = 0;
  for (const Strip& part : parts) {
    Place(strip, part, x, baseline - part.baseline);
    x += part.width;
  }
  return strip;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return lines;
    start = nl + 1;
  }
}

// Lines of runs stacked one line skip of the first face apart, each aligned in the block.
Strip RenderBlock(FontFaces& faces, const std::vector<std::string>& lines, int align) {
  FontFace& first = faces.First();
  std::vector<Strip> strips;
  int offset = 0;  // the first baseline's row
  int width = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    Strip strip;
    if (lines[i].empty()) {
      strip.height = first.height;
      strip.baseline = first.ascent;
    } else {
      strip = RenderLine(faces, lines[i], false);
    }
    offset = std::max(offset, strip.baseline - static_cast<int>(i) * first.lineSkip);
    width = std::max(width, strip.width);
    strips.push_back(std::move(strip));
  }
  Strip block;
  block.width = width;
  for (size_t i = 0; i < strips.size(); ++i) {
    const int base = offset + static_cast<int>(i) * first.lineSkip;
    block.height = std::max(block.height, base + strips[i].height - strips[i].baseline);
  }
  if (width == 0) return block;
  block.alpha.assign(static_cast<size_t>(block.width) * block.height, 0);
  for (size_t i = 0; i < strips.size(); ++i) {
    const Strip& s = strips[i];
    const int x = align < 0 ? 0 : align > 0 ? width - s.width : (width - s.width) / 2;
    Place(block, s, x, offset + static_cast<int>(i) * first.lineSkip - s.baseline);
  }
  return block;
}

}  // namespace

Font* Font::Get(const std::string& name, int pixelSize) {
  Registry& registry = TheRegistry();
  auto key = std::make_pair(name, pixelSize);
  if (auto it = registry.fonts.find(key); it != registry.fonts.end()) return it->second.get();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (registry.reported.insert("ttf").second)
      Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
    return nullptr;
  }
  const std::vector<std::string> patterns = SplitList(name);
  std::unique_ptr<Font> font(new Font());
  font->pixelSize_ = pixelSize;
  FontFaces& faces = *font->faces_;
  faces.pixelSize = pixelSize;
  std::string tried;  // the file that failed to open, for the error
  // A found file joins the list once. The first face that opens leads the list; the files
  // before it, which would not open, are left out.
  auto add = [&](const FontMatch& match) {
    if (match.file.empty()) return;
    for (const FontFaces::Slot& slot : faces.slots)
      if (slot.file == match.file && slot.index == match.index) return;
    faces.slots.push_back({match.file, match.index});
    if (faces.Count() > 1) return;
    if (!faces.Face(0)) {
      tried = match.file;
      faces.slots.clear();
    }
  };
  for (const std::string& pattern : patterns) {
    const FontMatch match = FindFont(pattern);
    if (!match.found && patterns.size() > 1) {
      if (registry.reported.insert("skip\n" + pattern).second)
        Log::Warning("no font for \"" + pattern + "\" in \"" + name + "\", skipped");
      continue;
    }
    add(match);
  }
  if (faces.slots.empty() && patterns.size() > 1) add(FindFont(patterns.front()));
  if (faces.slots.empty()) {
    if (registry.reported.insert(name).second)
      Log::Error("no font for \"" + name + "\"" + (tried.empty() ? "" : " (" + tried + ")"));
    return nullptr;
  }
  Font* raw = font.get();
  registry.fonts[key] = std::move(font);
  return raw;
}

void Font::ReleaseAll() {
  TheRegistry().Clear();
  ++g_generation;
}

uint64_t Font::Generation() { return g_generation; }

Font::Font() : faces_(std::make_unique<FontFaces>()) {}

Font::~Font() = default;

std::vector<std::string> Font::FaceFiles() const {
  std::vector<std::string> files;
  for (const FontFaces::Slot& slot : faces_->slots)
    files.push_back(slot.index == 0 ? slot.file : slot.file + "#" + std::to_string(slot.index));
  return files;
}

size_t Font::OpenFaceCount() const {
  size_t open = 0;
  for (const FontFaces::Slot& slot : faces_->slots) open += slot.face != nullptr;
  return open;
}

const Texture2D* Font::Render(const std::string& utf8) {
  if (utf8.empty()) return nullptr;
  if (auto it = cache_.find(utf8); it != cache_.end()) return it->second.get();
  std::unique_ptr<Texture2D> texture = MakeTexture(utf8, RenderLine(*faces_, utf8, false));
  if (!texture) return nullptr;
  return (cache_[utf8] = std::move(texture)).get();
}

const Texture2D* Font::RenderLines(const std::string& utf8, int align) {
  if (utf8.find('\n') == std::string::npos) return Render(utf8);
  // Blocks share the cache with single lines; a line never holds '\n', so keys cannot clash.
  const std::string key = std::to_string(align) + "\n" + utf8;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
  const std::vector<std::string> lines = SplitLines(utf8);
  bool plain = true;  // every line is one run in the first face
  for (const std::string& line : lines) {
    const std::vector<Run> runs = SplitRuns(*faces_, line);
    plain = plain && runs.size() <= 1 && (runs.empty() || runs[0].face == 0);
  }
  Strip block;
  if (plain) {
    TTF_Font* ttf = faces_->First().ttf;
    SetScriptFor(faces_->First(), utf8);
    TTF_SetFontWrappedAlign(ttf, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                 : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                             : TTF_WRAPPED_ALIGN_CENTER);
    // A wrap length of 0 breaks the text at its newlines only.
    block = AlphaOf(
        TTF_RenderUTF8_Blended_Wrapped(ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    TTF_SetFontWrappedAlign(ttf, TTF_WRAPPED_ALIGN_LEFT);
  } else {
    block = RenderBlock(*faces_, lines, align);
  }
  std::unique_ptr<Texture2D> texture = MakeTexture(key, block);
  if (!texture) return nullptr;
  return (cache_[key] = std::move(texture)).get();
}

Vector2 Font::Measure(const std::string& utf8) {
  if (utf8.empty()) return {};
  if (utf8.find('\n') != std::string::npos) {
    // A block is measured as drawn; alignment moves lines inside it, never its size.
    const Texture2D* block = RenderLines(utf8, -1);
    return block ? Vector2{static_cast<float>(block->Width()), static_cast<float>(block->Height())}
                 : Vector2{};
  }
  const Strip strip = RenderLine(*faces_, utf8, true);
  return {static_cast<float>(strip.width), static_cast<float>(strip.height)};
}

std::vector<char32_t> Font::MissingGlyphs(const std::string& utf8) const {
  std::vector<char32_t> missing;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (IsInvisible(c) || FaceFor(*faces_, c) != faces_->Count()) continue;
    if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
  }
  return missing;
}

}  // namespace engine
