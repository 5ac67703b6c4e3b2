// AudioSource: a component that plays clips. Its play state follows app time with or without a
// device: after Play, IsPlaying is true for the clip's length (forever when looping), a one-shot
// keeps it true for its own length; with audio open the clip is also heard. playOnAwake plays
// on every enable; disabling or destroying stops it; loop is read at Play. A looping clip that
// is still decoding in the background plays by app time at once and is heard once it is ready.
// No 3D sound, pitch or fading.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ENGINE_COMPONENT(AudioSource)
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // copies the fields, not the play state

  Ref<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;       // 0..1
  bool playOnAwake = true;   // play clip whenever the source becomes enabled
  bool mute = false;         // keeps playing, silently

  // Plays clip from its start, replacing what Play started before (one-shots go on). Does
  // nothing without a clip or while the source is not active and enabled.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // True while the clip started by Play, or any one-shot, is still within its length.
  bool IsPlaying() const;
  // True while a mixer channel plays what Play started (never while audio is closed): that the
  // clip is heard, not only that it runs by app time.
  bool IsAudible() const;
  // Plays clip once over whatever is playing, at volume * volumeScale.
  void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Passes volume and mute changes on to the mixer, and starts a loop whose clip has just
  // finished decoding.
  void Update() override;

 private:
  float EffectiveVolume(float scale) const;
  bool playing_ = false;         // Play was called and not stopped
  Ref<AudioClip> playedClip_;    // the clip Play started; a destroyed clip stops playing
  bool playLoop_ = false;        // loop as it was at Play
  double playEnd_ = 0.0;         // app time the played clip ends at (when not looping)
  double oneShotEnd_ = 0.0;      // app time the last one-shot ends at
  int channel_ = -1;             // mixer channel of the played clip, -1 when none
  float appliedVolume_ = -1.0f;  // volume last given to the mixer
};

}  // namespace engine
