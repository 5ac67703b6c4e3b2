// AudioSource: play state by app time; the mixer channel, when there is one, only follows it.
// Channels are handed out and taken back through Audio, keyed by this source's instance id.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      playOnAwake(other.playOnAwake),
      mute(other.mute) {}

float AudioSource::EffectiveVolume(float scale) const {
  return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f);
}

void AudioSource::Play() {
  AudioClip* c = clip.Get();
  if (!c) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("cannot play a disabled audio source on " +
                 (GetNode() ? GetNode()->GetName() : std::string("no node")));
    return;
  }
  c->Poll();
  Audio::StopChannel(channel_, GetInstanceId());
  playing_ = true;
  playedClip_ = c;
  playLoop_ = loop;
  playEnd_ = Time::time + c->Length();
  appliedVolume_ = EffectiveVolume(1.0f);
  channel_ = Audio::PlayChannel(c->Chunk(), playLoop_ ? -1 : 0, appliedVolume_, GetInstanceId());
}

void AudioSource::Stop() {
  Audio::StopAllOf(GetInstanceId());
  channel_ = -1;
  playing_ = false;
  oneShotEnd_ = 0.0;
}

bool AudioSource::IsPlaying() const {
  if (playing_ && playedClip_ && (playLoop_ || Time::time < playEnd_)) return true;
  return Time::time < oneShotEnd_;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
  AudioClip* c = oneShot.Get();
  if (!c) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("cannot play a disabled audio source on " +
                 (GetNode() ? GetNode()->GetName() : std::string("no node")));
    return;
  }
  oneShotEnd_ = std::max(oneShotEnd_, Time::time + c->Length());
  Audio::PlayChannel(c->Chunk(), 0, EffectiveVolume(volumeScale), GetInstanceId());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::IsAudible() const {
  return playing_ && channel_ >= 0 && Audio::IsChannelOf(channel_, GetInstanceId());
}

void AudioSource::Update() {
  // A loop started while its clip was still decoding (the music, at start) is heard from the
  // frame its sound arrives, as if it had been playing all along.
  // A loop that found no free channel at Play tries again the same way.
  AudioClip* played = playedClip_.Get();
  if (played && playing_ && playLoop_ && channel_ < 0 && Audio::IsOpen() && played->Poll() &&
      played->HasSound())
    channel_ = Audio::PlayChannel(played->Chunk(), -1, appliedVolume_, GetInstanceId());
  if (!Audio::IsOpen() || !IsPlaying()) return;
  const float wanted = EffectiveVolume(1.0f);
  if (wanted == appliedVolume_) return;
  appliedVolume_ = wanted;
  // One-shots follow the source's volume too, losing their own scale: they are short.
  Audio::SetVolumeOf(GetInstanceId(), wanted);
}

}  // namespace engine
