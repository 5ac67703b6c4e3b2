// Audio: the mixer device. Open is the only place a device is opened; it never opens one in a
// headless run, and a failure is logged once and leaves the app silent, never stopped. While
// audio is closed every source keeps its play state by app time but makes no sound.
// It does not mix by itself or stream music: AudioSource plays clips on the mixer's channels.
#pragma once

#include <cstdint>

struct Mix_Chunk;

namespace engine {

class Audio {
 public:
  // Opens the mixer (44.1 kHz stereo); false, with one log line, when it cannot. Always false
  // without opening anything when Application::headless is set. True at once if already open.
  static bool Open();
  // Stops every channel and closes the mixer; clips keep their chunks but play silently.
  static void Close();
  static bool IsOpen();
  // Silences all output (--mute) without changing any source's state; kept across Open/Close.
  static void SetMuted(bool muted);
  static bool IsMuted();

  // For AudioSource: plays chunk on a free channel (loops: -1 forever, 0 once) at volume 0..1
  // for the owner's instance id; the channel, or -1 when closed or no channel is free.
  static int PlayChannel(Mix_Chunk* chunk, int loops, float volume, uint64_t ownerId);
  // Stops channel if owner still owns it (a finished channel may have been handed on).
  static void StopChannel(int channel, uint64_t ownerId);
  // True while channel still plays for owner.
  static bool IsChannelOf(int channel, uint64_t ownerId);
  // Stops every channel owner still owns.
  static void StopAllOf(uint64_t ownerId);
  // Sets the volume (0..1) of every channel owner still owns.
  static void SetVolumeOf(uint64_t ownerId, float volume);
  // The mixer's sample format, for measuring decoded chunks; false when closed.
  static bool QueryFormat(int& frequency, int& bytesPerFrame);
};

}  // namespace engine
