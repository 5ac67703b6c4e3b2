// Resources: assets by resource path ("Languages/en", "Stickers/star") in the runtime asset
// folder Application::assetPath: text as read, pictures as engine-owned Texture2D cached by path,
// sounds as AudioClips. A missing asset logs "missing asset: <path>" and gives an empty result.
// It does not watch files or reload changed assets, and frees nothing behind the app's back
// (see UnloadUnusedAssets for the one release policy).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Resources {
 public:
  // The text of path + ".xml", ".txt", ".json", or of path itself, whichever exists first.
  static std::optional<std::string> LoadText(const std::string& path);
  // The picture path + ".png" (or path itself) as a texture named after the file's last part;
  // the same texture for the same path until it is unloaded. Null when missing or undecodable.
  static Texture2D* LoadTexture(const std::string& path);
  // Decodes every picture of the asset folder that is not cached yet, across the thread pool,
  // so that a scene's many LoadTexture calls find them ready. Pictures that fail are left for
  // LoadTexture, which reports them.
  static void PreloadAllTextures();
  // Gives back one LoadTexture of path (or of texture); see the policy above.
  static void Release(const std::string& path);
  static void Release(const Texture2D* texture);
  // The release policy: a cached texture is freed once every LoadTexture of it has been matched
  // by a Release, by the next UnloadUnusedAssets; the engine deletes it at the end of that frame
  // (Engine::FlushDestroyed). Textures already destroyed elsewhere leave the cache too.
  static void UnloadUnusedAssets();
  // The sound path + ".wav", ".ogg" (or path itself) as a new clip; not cached. Null when
  // missing or undecodable.
  static AudioClip* LoadAudioClip(const std::string& path);
  // The same, read and decoded on a worker thread (AudioClip::DecodeInBackground): for music,
  // which must not hold up the first frame. Null only when the file is missing.
  static AudioClip* LoadAudioClipInBackground(const std::string& path);
  // The file an asset path names, or empty when none of the candidates exists (nothing logged).
  static std::string FindAssetFile(const std::string& path, const char* const* extensions);

  // The runtime asset folder: "<folder of exePath>/assets" when that exists, else the build's
  // asset folder (MANDALIGHT_BUILD_ASSET_DIR).
  static std::string FindAssetFolder(const std::string& exePath);

  static size_t CachedTextureCount();  // textures in the cache, for tests and leak checks
};

}  // namespace engine
