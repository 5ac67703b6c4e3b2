// AudioClip: a sound asset, decoded once into the mixer's format when audio is open, or kept as
// a silent clip of the same length when it is not (headless, no device). Owned by the engine's
// asset store; sources refer to it with Ref<AudioClip>.
// It does not stream: clips are short effects, decoded whole. Clips loaded while audio is closed
// stay silent even if audio opens later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

struct Mix_Chunk;

namespace engine {

class AudioClip : public Object {
 public:
  // A clip of lengthSeconds; chunk (may be null: silent) becomes owned by the clip.
  AudioClip(const std::string& clipName, float lengthSeconds, Mix_Chunk* chunk = nullptr);
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Decodes a sound file's bytes (WAV; other formats the mixer knows when audio is open) into a
  // new engine asset named clipName. Null with error set when the bytes cannot be decoded or
  // there is no current Engine. While audio is closed only WAV can be measured.
  static AudioClip* Decode(const std::string& clipName, const std::vector<uint8_t>& bytes,
                           std::string& error);
  // A silent engine asset of the given length, for tests and for sounds that failed to load.
  static AudioClip* CreateSilent(const std::string& clipName, float lengthSeconds);

  std::string name;
  float Length() const { return length_; }  // seconds
  bool HasSound() const { return chunk_ != nullptr; }  // false: plays silently
  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  float length_ = 0.0f;
  Mix_Chunk* chunk_ = nullptr;  // owned; freed with the clip
};

}  // namespace engine
