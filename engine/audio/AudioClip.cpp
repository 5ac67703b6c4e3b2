// AudioClip: decoding goes through SDL_mixer when audio is open; otherwise only the length is
// wanted, which SDL's own WAV reader gives without any device. A background decode runs the
// same steps on a worker thread and hands its result over in Poll, on the main thread.
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

AudioClip::AudioClip(const std::string& clipName, float lengthSeconds, Mix_Chunk* chunk)
    : name(clipName), length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f), chunk_(chunk) {}

AudioClip::~AudioClip() {
  // A worker still decoding is waited for: its chunk is freed here rather than leaked.
  if (worker_.joinable()) worker_.join();
  if (pending_.valid()) {
    Decoded late = pending_.get();
    if (late.chunk) Mix_FreeChunk(late.chunk);
  }
  // Mix_FreeChunk first stops any channel still playing this chunk.
  if (chunk_) Mix_FreeChunk(chunk_);
}

AudioClip::Decoded AudioClip::DecodeBytes(const std::string& clipName,
                                          const std::vector<uint8_t>& bytes, int frequency,
                                          int bytesPerFrame) {
  Decoded out;
  if (bytes.empty()) {
    out.error = "cannot decode the sound " + clipName + ": empty file";
    return out;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    out.error = "cannot decode the sound " + clipName + ": " + SDL_GetError();
    return out;
  }
  if (frequency > 0 && bytesPerFrame > 0) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
      out.error = "cannot decode the sound " + clipName + ": " + Mix_GetError();
      return out;
    }
    out.chunk = chunk;
    out.seconds =
        static_cast<float>(static_cast<double>(chunk->alen) / bytesPerFrame / frequency);
    return out;
  }
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
    out.error = "cannot decode the sound " + clipName + ": " + SDL_GetError();
    return out;
  }
  SDL_FreeWAV(buffer);
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
  if (wav.freq <= 0 || frameBytes <= 0) {
    out.error = "cannot decode the sound " + clipName + ": bad sample format";
    return out;
  }
  out.seconds = static_cast<float>(static_cast<double>(length) / frameBytes / wav.freq);
  return out;
}

AudioClip* AudioClip::Decode(const std::string& clipName, const std::vector<uint8_t>& bytes,
                             std::string& error) {
  Engine* engine = Engine::Current();
  if (!engine) {
    error = "cannot load the sound " + clipName + ": no engine";
    return nullptr;
  }
  int frequency = 0;
  int bytesPerFrame = 0;
  Audio::QueryFormat(frequency, bytesPerFrame);
  Decoded d = DecodeBytes(clipName, bytes, frequency, bytesPerFrame);
  if (!d.error.empty()) {
    error = d.error;
    return nullptr;
  }
  return engine->CreateAsset<AudioClip>(clipName, d.seconds, d.chunk);
}

AudioClip* AudioClip::DecodeInBackground(const std::string& clipName, const std::string& path,
                                         const std::string& logName) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  AudioClip* clip = engine->CreateAsset<AudioClip>(clipName, 0.0f);
  clip->logName_ = logName;
  // The mixer's format is read here, on the main thread; the worker only reads the file and
  // converts samples. The mixer is closed only after every clip is gone (the engine first),
  // and each clip waits for its worker when it goes.
  int frequency = 0;
  int bytesPerFrame = 0;
  Audio::QueryFormat(frequency, bytesPerFrame);
  std::promise<Decoded> promise;
  clip->pending_ = promise.get_future();
  clip->worker_ = std::thread([clipName, path, frequency, bytesPerFrame,
                               promise = std::move(promise)]() mutable {
    std::vector<uint8_t> bytes;
    std::string error;
    Decoded d;
    if (DataFolder::ReadFile(path, FileKind::Text, bytes, error)) {
      d = DecodeBytes(clipName, bytes, frequency, bytesPerFrame);
    } else {
      d.error = error;
    }
    promise.set_value(std::move(d));
    // A window that sleeps until something happens wakes for a frame, whose Poll takes the
    // result now that it is ready. Pushing events is safe from any thread.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
    }
    // SDL keeps its error text per thread and frees it only for threads it made itself.
    SDL_TLSCleanup();
  });
  return clip;
}

bool AudioClip::Poll() {
  if (!pending_.valid()) return true;
  if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  Decoded d = pending_.get();
  if (worker_.joinable()) worker_.join();  // it has set the result; only its return is left
  if (!d.error.empty()) {
    Log::Error("cannot load asset " + logName_ + ": " + d.error);
    return true;
  }
  chunk_ = d.chunk;
  length_ = d.seconds;
  return true;
}

void AudioClip::WaitUntilDecoded() {
  if (pending_.valid()) pending_.wait();
  Poll();
  if (worker_.joinable()) worker_.join();
}

AudioClip* AudioClip::CreateSilent(const std::string& clipName, float lengthSeconds) {
  Engine* engine = Engine::Current();
  return engine ? engine->CreateAsset<AudioClip>(clipName, lengthSeconds) : nullptr;
}

}  // namespace engine
