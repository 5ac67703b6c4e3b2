// Font: SDL_ttf fonts located with fontconfig, cached per (name, pixel size), and their rendered
// strings cached as textures. Single-threaded, like the rest of the app-facing engine.
#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

uint64_t g_generation = 0;  // ReleaseAll calls so far

std::map<std::pair<std::string, int>, std::unique_ptr<Font>>& Cache() {
  static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> cache;
  return cache;
}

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

std::string FindFontFile(const std::string& languageOrFamily) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  if (IsLanguageCode(languageOrFamily)) {
    std::string lang = languageOrFamily;
    for (char& c : lang) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
  } else {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(languageOrFamily.c_str()));
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

Font* Font::Get(const std::string& languageOrFamily, int pixelSize) {
  auto key = std::make_pair(languageOrFamily, pixelSize);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  static std::set<std::string> reported;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (reported.insert("ttf").second) Log::Error(std::string("error: TTF_Init failed: ") + TTF_GetError());
    return nullptr;
  }
  const std::string file = FindFontFile(languageOrFamily);
  TTF_Font* ttf = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
  if (!ttf) {
    if (reported.insert(languageOrFamily).second)
      Log::Error("error: no font for \"" + languageOrFamily + "\"" + (file.empty() ? "" : " (" + file + ")"));
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->ttf_ = ttf;
  font->pixelSize_ = pixelSize;
  Font* raw = font.get();
  cache[key] = std::move(font);
  return raw;
}

void Font::ReleaseAll() {
  Cache().clear();
  ++g_generation;
}

uint64_t Font::Generation() { return g_generation; }

Font::~Font() {
  cache_.clear();
  if (ttf_ && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(ttf_));
}

const Texture2D* Font::Render(const std::string& utf8) {
  if (utf8.empty() || !ttf_) return nullptr;
  if (auto it = cache_.find(utf8); it != cache_.end()) return it->second.get();
  return Keep(utf8, TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(ttf_), utf8.c_str(),
                                           SDL_Color{255, 255, 255, 255}));
}

const Texture2D* Font::RenderLines(const std::string& utf8, int align) {
  if (utf8.find('\n') == std::string::npos) return Render(utf8);
  if (!ttf_) return nullptr;
  // Blocks share the cache with single lines; a line never holds '\n', so keys cannot clash.
  const std::string key = std::to_string(align) + "\n" + utf8;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
  auto* font = static_cast<TTF_Font*>(ttf_);
  TTF_SetFontWrappedAlign(font, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER);
  // A wrap length of 0 breaks the text at its newlines only.
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
  return Keep(key, rendered);
}

const Texture2D* Font::Keep(const std::string& key, void* renderedSurface) {
  auto* rendered = static_cast<SDL_Surface*>(renderedSurface);
  if (!rendered) return nullptr;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return nullptr;
  auto texture = std::make_unique<Texture2D>(surface->w, surface->h);
  texture->name = key;
  std::vector<Color32> pixels(static_cast<size_t>(surface->w) * surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    Color32* out = pixels.data() + static_cast<size_t>(surface->h - 1 - y) * surface->w;
    for (int x = 0; x < surface->w; ++x) out[x] = {255, 255, 255, row[x * 4 + 3]};
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  texture->SetPixels32(pixels);
  texture->Apply();
  const Texture2D* raw = texture.get();
  cache_[key] = std::move(texture);
  return raw;
}

Vector2 Font::Measure(const std::string& utf8) {
  int w = 0, h = 0;
  if (!ttf_ || utf8.empty() || TTF_SizeUTF8(static_cast<TTF_Font*>(ttf_), utf8.c_str(), &w, &h) != 0)
    return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
