// Audio: SDL's audio subsystem and SDL_mixer's channels. Channel ownership is kept here, on the
// main thread, so that no callback from the mixer's thread ever touches app state.
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Opens and closes the mixer and lends its channels to sources by instance id. PlayChannel records
// the owner of the channel it got, and the later stop, volume and query calls act only where that
// record still matches. A channel that finishes by itself keeps its record until it is reused or
// stopped. Calls that need the device check the open flag first, so they do nothing while audio is
// closed.
constexpr int kFrequency = 44100;  // Hz
constexpr int kChannels = 32;      // mixer channels shared by every source
constexpr int kChunkSize = 1024;   // sample frames per device buffer

struct AudioState {
  bool open = false;
  bool muted = false;
  std::vector<uint64_t> owners;  // per mixer channel, the instance id of the source playing it
};

AudioState& State() {
  static AudioState state;
  return state;
}

// Adding 0.5 before the cast rounds to nearest: with a maximum of 128, 0.7 gives 89.6 + 0.5, cut
// to 90.
int ToMixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME) +
                          0.5f);
}

}  // namespace

bool Audio::Open() {
  AudioState& s = State();
  if (s.open) return true;
  if (Application::headless) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio is off: cannot start audio: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    Log::Warning(std::string("audio is off: cannot open the mixer: ") + Mix_GetError());
    // Undoes the successful subsystem start, so a failed Open leaves nothing running and can be
    // tried again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  s.owners.assign(kChannels, 0);
  s.open = true;
  // Applies a mute that was set before the device existed.
  Mix_MasterVolume(s.muted ? 0 : MIX_MAX_VOLUME);
  return true;
}

void Audio::Close() {
  AudioState& s = State();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.owners.clear();
  s.open = false;
}

bool Audio::IsOpen() { return State().open; }

void Audio::SetMuted(bool muted) {
  State().muted = muted;
  if (State().open) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

bool Audio::IsMuted() { return State().muted; }

int Audio::PlayChannel(Mix_Chunk* chunk, int loops, float volume, uint64_t ownerId) {
  AudioState& s = State();
  if (!s.open || !chunk) return -1;
  const int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0 || channel >= static_cast<int>(s.owners.size())) return -1;
  // The channel is known only after the mixer picks it, and it may still have the volume of its
  // previous owner.
  Mix_Volume(channel, ToMixVolume(volume));
  s.owners[static_cast<size_t>(channel)] = ownerId;
  return channel;
}

void Audio::StopChannel(int channel, uint64_t ownerId) {
  AudioState& s = State();
  if (!s.open || channel < 0 || channel >= static_cast<int>(s.owners.size())) return;
  // If source A's sound ended on channel 3 and B was given it, A's late stop finds B's id here and
  // leaves B playing.
  if (s.owners[static_cast<size_t>(channel)] != ownerId) return;
  Mix_HaltChannel(channel);
  s.owners[static_cast<size_t>(channel)] = 0;
}

bool Audio::IsChannelOf(int channel, uint64_t ownerId) {
  AudioState& s = State();
  if (!s.open || channel < 0 || channel >= static_cast<int>(s.owners.size())) return false;
  // Ownership alone is not enough, because a finished sound leaves its id in the table.
  return s.owners[static_cast<size_t>(channel)] == ownerId && Mix_Playing(channel) != 0;
}

void Audio::StopAllOf(uint64_t ownerId) {
  AudioState& s = State();
  if (!s.open) return;
  // Goes through the whole table, as one source can hold several channels at once, such as a loop
  // and its one-shots.
  for (size_t i = 0; i < s.owners.size(); ++i)
    if (s.owners[i] == ownerId) {
      Mix_HaltChannel(static_cast<int>(i));
      s.owners[i] = 0;
    }
}

void Audio::SetVolumeOf(uint64_t ownerId, float volume) {
  AudioState& s = State();
  if (!s.open) return;
  for (size_t i = 0; i < s.owners.size(); ++i)
    if (s.owners[i] == ownerId) Mix_Volume(static_cast<int>(i), ToMixVolume(volume));
}

bool Audio::QueryFormat(int& frequency, int& bytesPerFrame) {
  frequency = 0;
  bytesPerFrame = 0;
  if (!State().open) return false;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
  // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes per frame.
  bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return frequency > 0 && bytesPerFrame > 0;
}

}  // namespace engine
