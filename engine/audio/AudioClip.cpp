// AudioClip: decoding goes through SDL_mixer when audio is open; otherwise only the length is
// wanted, which SDL's own WAV reader gives without any device.
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {

AudioClip::AudioClip(const std::string& clipName, float lengthSeconds, Mix_Chunk* chunk)
    : name(clipName), length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f), chunk_(chunk) {}

AudioClip::~AudioClip() {
  // Mix_FreeChunk first stops any channel still playing this chunk.
  if (chunk_) Mix_FreeChunk(chunk_);
}

AudioClip* AudioClip::Decode(const std::string& clipName, const std::vector<uint8_t>& bytes,
                             std::string& error) {
  Engine* engine = Engine::Current();
  if (!engine) {
    error = "cannot load the sound " + clipName + ": no engine";
    return nullptr;
  }
  if (bytes.empty()) {
    error = "cannot decode the sound " + clipName + ": empty file";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = "cannot decode the sound " + clipName + ": " + SDL_GetError();
    return nullptr;
  }
  int frequency = 0;
  int bytesPerFrame = 0;
  if (Audio::QueryFormat(frequency, bytesPerFrame)) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
      error = "cannot decode the sound " + clipName + ": " + Mix_GetError();
      return nullptr;
    }
    const double seconds = static_cast<double>(chunk->alen) / bytesPerFrame / frequency;
    return engine->CreateAsset<AudioClip>(clipName, static_cast<float>(seconds), chunk);
  }
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
    error = "cannot decode the sound " + clipName + ": " + SDL_GetError();
    return nullptr;
  }
  SDL_FreeWAV(buffer);
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
  if (wav.freq <= 0 || frameBytes <= 0) {
    error = "cannot decode the sound " + clipName + ": bad sample format";
    return nullptr;
  }
  const double seconds = static_cast<double>(length) / frameBytes / wav.freq;
  return engine->CreateAsset<AudioClip>(clipName, static_cast<float>(seconds));
}

AudioClip* AudioClip::CreateSilent(const std::string& clipName, float lengthSeconds) {
  Engine* engine = Engine::Current();
  return engine ? engine->CreateAsset<AudioClip>(clipName, lengthSeconds) : nullptr;
}

}  // namespace engine
