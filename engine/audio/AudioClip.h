// AudioClip: a sound asset, decoded once into the mixer's format when audio is open, or kept as
// a silent clip of the same length when it is not (headless, no device). Owned by the engine's
// asset store; sources refer to it with Ref<AudioClip>.
// It does not stream: clips are decoded whole, a long one (music) on a worker thread so that the
// main thread never waits for it. Clips loaded while audio is closed stay silent even if audio
// opens later.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <thread>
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
  // Reads the sound file at path (through DataFolder::ReadFile) and decodes it on a worker
  // thread, so that a minute of music costs the main thread nothing. The clip comes back at
  // once, silent and of length 0, and takes its sound and length at the first Poll after the
  // worker is done; a file that cannot be read or decoded then logs one error line naming
  // logName and the clip stays silent. Null only when there is no current Engine.
  static AudioClip* DecodeInBackground(const std::string& clipName, const std::string& path,
                                       const std::string& logName);

  // Main thread: takes the worker's result if it is ready. True when the clip is no longer
  // decoding (also for clips that never were).
  bool Poll();
  bool IsDecoding() const { return pending_.valid(); }
  // Blocks until the worker is done, then polls (for tests).
  void WaitUntilDecoded();

  std::string name;
  float Length() const { return length_; }  // seconds; 0 while decoding
  bool HasSound() const { return chunk_ != nullptr; }  // false: plays silently
  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    float seconds = 0.0f;
    std::string error;  // empty when decoded
  };
  // Decodes bytes into the mixer's format when frequency is not 0, else only measures them.
  // Safe on any thread: it touches no app state.
  static Decoded DecodeBytes(const std::string& clipName, const std::vector<uint8_t>& bytes,
                             int frequency, int bytesPerFrame);

  float length_ = 0.0f;
  Mix_Chunk* chunk_ = nullptr;  // owned; freed with the clip
  std::future<Decoded> pending_;  // the worker's result until Poll takes it
  std::thread worker_;            // reads and decodes; joined once its result is taken
  std::string logName_;           // names the clip in the error line of a failed decode
};

}  // namespace engine
