// Resources: asset paths are relative to Application::assetPath and may not climb out of it.
// The texture cache holds Ref handles, so a texture destroyed elsewhere (or with its Engine)
// simply reads as gone and is loaded afresh.
#include "engine/storage/Resources.h"
#include "engine/render/Png.h"
#include "engine/render/ThreadPool.h"
#include "engine/core/Application.h"

#include <optional>

#include <filesystem>

#include <map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#ifndef MANDALIGHT_BUILD_ASSET_DIR
// Used only when the build defines no folder of its own; FindAssetFolder returns this value as it
// is, without checking that it exists.
#define MANDALIGHT_BUILD_ASSET_DIR ""
#endif

namespace engine {
namespace {

// One entry per resource path. A count of 0 means preloaded but not yet asked for, or fully
// released; UnloadUnusedAssets treats both alike.
struct CachedTexture {
  Ref<Texture2D> texture;
  const Engine* owner = nullptr;  // the engine whose asset store holds it
  int uses = 0;                   // LoadTexture calls not yet matched by Release
};

// Built on first use, so it does not depend on the order of static initialisation. There is no
// lock: the pool jobs in PreloadAllTextures stay away from it, and new code on a worker thread
// must too.
std::map<std::string, CachedTexture>& Cache() {
  static std::map<std::string, CachedTexture> cache;
  return cache;
}

// Extensions are tried from left to right. The "" entry tries the path as given, and the null
// pointer ends the list, so a new extension goes before it.
constexpr const char* kTextExtensions[] = {".xml", ".txt", ".json", "", nullptr};
constexpr const char* kImageExtensions[] = {".png", "", nullptr};
constexpr const char* kSoundExtensions[] = {".wav", ".ogg", "", nullptr};
// Where the language tables lie among the text assets; they are read with the table limit.
constexpr const char* kLanguageTables = "Localization/";

// A resource path names a file inside the asset folder: relative, no ".." parts.
bool IsSafe(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  // Walks the parts between slashes. "a/../b" gives "a", then ".." at position 2, and is refused.
  // After the last part end is the path's size, so start passes it and the loop ends.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    // The whole part is compared, so a name such as "a..b" is still accepted.
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::string LastPart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file for path, or empty after logging why there is none.
std::string Locate(const std::string& path, const char* const* extensions) {
  // FindAssetFile makes the same test but stays silent; testing here first lets the log tell a
  // refused path from an absent file.
  if (!IsSafe(path)) {
    Log::Error("missing asset: " + path + " (not a path inside the asset folder)");
    return {};
  }
  std::string file = Resources::FindAssetFile(path, extensions);
  if (file.empty()) Log::Error("missing asset: " + path);
  return file;
}

}  // namespace

std::string Resources::FindAssetFile(const std::string& path, const char* const* extensions) {
  if (!IsSafe(path)) return {};
  const std::string base = DataFolder::Join(Application::assetPath, path);
  for (const char* const* ext = extensions; *ext; ++ext) {
    const std::string candidate = base + *ext;
    if (DataFolder::FileExists(candidate)) return candidate;
  }
  return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  const std::string file = Locate(path, kTextExtensions);
  if (file.empty()) return std::nullopt;
  // rfind from position 0 can match only at the start, so this is a prefix test: "Localization/en"
  // is read as a table, "Old/Localization/en" as plain text.
  const FileKind kind = path.rfind(kLanguageTables, 0) == 0 ? FileKind::Table : FileKind::Text;
  std::string text;
  std::string error;
  if (!DataFolder::ReadFile(file, kind, text, error)) {
    Log::Error("cannot load asset " + path + ": " + error);
    return std::nullopt;
  }
  return text;
}

// Each successful call counts as one use and needs one Release. Failures are not cached, so a
// missing picture is searched for and logged again on every call.
Texture2D* Resources::LoadTexture(const std::string& path) {
  auto& cache = Cache();
  Engine* engine = Engine::Current();
  if (auto it = cache.find(path); it != cache.end()) {
    Texture2D* cached = it->second.texture.Get();
    // A hit needs a live texture made by the current engine. Owners are never null, so without an
    // engine this cannot match and the call ends in the "no engine" error below.
    if (cached && it->second.owner == engine) {
      ++it->second.uses;
      return cached;
    }
    cache.erase(it);  // destroyed, or another engine's: that engine still owns it
  }
  if (!engine) {
    Log::Error("cannot load asset " + path + ": no engine");
    return nullptr;
  }
  const std::string file = Locate(path, kImageExtensions);
  // Locate has already logged the reason.
  if (file.empty()) return nullptr;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!DataFolder::ReadFile(file, FileKind::Picture, bytes, error)) {
    Log::Error("cannot load asset " + path + ": " + error);
    return nullptr;
  }
  // Decoded here rather than by Texture2D::LoadImage so that the one error line names the file.
  std::optional<PngPicture> picture = Png::Decode(bytes, file, error);
  if (!picture) {
    Log::Error("cannot load asset " + path + ": " + error);
    return nullptr;
  }
  // Reading and decoding are over by now, so their failures leave neither a texture in the engine
  // nor an entry in the cache.
  Texture2D* texture = engine->CreateAsset<Texture2D>(picture->width, picture->height);
  texture->SetPixels32(picture->pixels);
  texture->Apply();
  texture->name = LastPart(path);
  cache[path] = CachedTexture{texture, engine, 1};
  return texture;
}

// Reads files and creates textures on the calling thread; only decoding and Apply go to the pool.
// The cache and the engine's assets are therefore touched by one thread.
void Resources::PreloadAllTextures() {
  Engine* engine = Engine::Current();
  if (!engine || Application::assetPath.empty()) return;
  struct Job {
    std::string path;  // resource path, without the extension
    std::vector<uint8_t> bytes;
    std::optional<PngPicture> picture;
  };
  // File bytes and decoded pixels of all jobs are held until the function returns, so peak memory
  // grows with the whole asset folder.
  std::vector<Job> jobs;
  std::error_code ec;
  const std::filesystem::path root(Application::assetPath);
  // With an error_code, a folder that cannot be opened or advanced ends the walk instead of
  // throwing. Pictures not reached are left to LoadTexture.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    // generic_string uses forward slashes on every platform, which makes the result match the
    // paths given to LoadTexture.
    std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
    // Drops the four characters of ".png": "Stickers/star.png" becomes the key "Stickers/star". A
    // LoadTexture call that spells out the extension has another key and misses this entry.
    rel = rel.substr(0, rel.size() - 4);
    // A live entry keeps its texture and its use count. An entry that is gone or belongs to
    // another engine is loaded again and overwritten below.
    if (auto c = Cache().find(rel); c != Cache().end() && c->second.texture && c->second.owner == engine) continue;
    Job job;
    job.path = rel;
    std::string error;  // LoadTexture reports the pictures that cannot be read
    if (DataFolder::ReadFile(it->path().string(), FileKind::Picture, job.bytes, error)) {
      jobs.push_back(std::move(job));
    }
  }
  if (jobs.empty()) return;
  // Each call writes only its own element and jobs is not resized meanwhile, so no lock is needed.
  // Run must finish all calls before returning, as they refer to locals.
  ThreadPool::Shared().Run(static_cast<int>(jobs.size()), [&](int i) {
    Job& job = jobs[static_cast<size_t>(i)];
    std::string error;  // not logged from the pool: LoadTexture reports it
    job.picture = Png::Decode(job.bytes, job.path, error);
  });
  // Failed pictures stay null here, so the indexes keep matching those of jobs.
  std::vector<Texture2D*> made(jobs.size(), nullptr);
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!jobs[i].picture) continue;
    Texture2D* texture = engine->CreateAsset<Texture2D>(jobs[i].picture->width, jobs[i].picture->height);
    texture->SetPixels32(jobs[i].picture->pixels);
    texture->name = LastPart(jobs[i].path);
    // Starts at 0 uses because nobody has asked for it yet; the first LoadTexture makes it 1. An
    // UnloadUnusedAssets before that call throws the preloaded texture away.
    Cache()[jobs[i].path] = CachedTexture{texture, engine, 0};
    made[i] = texture;
  }
  // Each texture premultiplies its own pixels: independent work, across the pool too.
  ThreadPool::Shared().Run(static_cast<int>(made.size()), [&](int i) {
    if (Texture2D* t = made[static_cast<size_t>(i)]) t->Apply();
  });
}

// Only lowers the count; the texture stays cached and usable until UnloadUnusedAssets. Extra calls
// stop at 0, so they cannot cancel a later load.
void Resources::Release(const std::string& path) {
  auto it = Cache().find(path);
  if (it != Cache().end() && it->second.uses > 0) --it->second.uses;
}

void Resources::Release(const Texture2D* texture) {
  // Without this test, null would match the first entry whose texture is already gone.
  if (!texture) return;
  for (auto& [path, entry] : Cache())
    if (entry.texture.Get() == texture) {
      if (entry.uses > 0) --entry.uses;
      return;
    }
}

void Resources::UnloadUnusedAssets() {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    Texture2D* texture = it->second.texture.Get();
    if (texture && it->second.uses > 0) {
      ++it;
      continue;
    }
    // A texture of another engine is not destroyed from here; only its cache entry goes.
    if (texture && it->second.owner == Engine::Current()) Object::Destroy(texture);
    it = cache.erase(it);
  }
}

AudioClip* Resources::LoadAudioClip(const std::string& path) {
  const std::string file = Locate(path, kSoundExtensions);
  if (file.empty()) return nullptr;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!DataFolder::ReadFile(file, FileKind::Text, bytes, error)) {
    Log::Error("cannot load asset " + path + ": " + error);
    return nullptr;
  }
  AudioClip* clip = AudioClip::Decode(LastPart(path), bytes, error);
  if (!clip) Log::Error("cannot load asset " + path + ": " + error);
  return clip;
}

// The file is located on the calling thread, so a missing one is logged and returned as null at
// once. Later read or decode failures cannot show in the return value.
AudioClip* Resources::LoadAudioClipInBackground(const std::string& path) {
  const std::string file = Locate(path, kSoundExtensions);
  if (file.empty()) return nullptr;
  return AudioClip::DecodeInBackground(LastPart(path), file, path);
}

std::string Resources::FindAssetFolder(const std::string& exePath) {
  const size_t slash = exePath.find_last_of('/');
  // "/opt/app/game" gives "/opt/app", a bare "game" gives the current folder, and "/game" gives an
  // empty string, which the next line turns into the root.
  const std::string exeDir = slash == std::string::npos ? "." : exePath.substr(0, slash);
  const std::string beside = DataFolder::Join(exeDir.empty() ? "/" : exeDir, "assets");
  if (DataFolder::DirectoryExists(beside)) return beside;
  return MANDALIGHT_BUILD_ASSET_DIR;
}

// Preloaded textures with no uses count too; entries whose texture was destroyed elsewhere do not,
// though they stay in the map until erased.
size_t Resources::CachedTextureCount() {
  size_t live = 0;
  for (const auto& [path, entry] : Cache())
    if (entry.texture) ++live;
  return live;
}

}  // namespace engine
