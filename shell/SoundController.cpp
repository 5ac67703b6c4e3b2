// SoundController: the music follows the stored switch when the controller is enabled and when
// the switch raises its channels; every effect checks the stored switch at the moment it plays.
#include "shell/SoundController.h"

#include "engine/storage/PreferenceStore.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "shell/PrefsKeys.h"

namespace shell {
namespace {

void Play(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.Get()) s->Play();
}

void Flush() {
  // A store that cannot be written has logged why; the switch still takes effect this run.
  engine::PreferenceStore::Save();
}

}  // namespace

bool SoundController::IsSoundOn() {
  const std::string& key = PrefsKeys::MusicStatusPrefsKey;
  return !engine::PreferenceStore::HasKey(key) || engine::PreferenceStore::GetInt(key) == 1;
}

void SoundController::Awake() { RegisterInstance(true); }

void SoundController::OnEnable() {
  // A later copy is removing itself: it neither listens nor touches the music.
  if (!IsInstance()) return;
  CustomEvents::playBackgroundMusicEvent.Subscribe(this, &SoundController::PlayBackgroundMusic);
  CustomEvents::stopBackgroundMusicEvent.Subscribe(this, &SoundController::StopBackgroundMusic);
  engine::AudioSource* music = BackgroundMusicSource.Get();
  if (!music) return;
  // Nothing is stored here: the key is written only when the user switches.
  if (IsSoundOn()) {
    if (!music->IsPlaying()) music->Play();
  } else {
    music->Stop();
  }
}

void SoundController::OnDisable() {
  CustomEvents::playBackgroundMusicEvent.Unsubscribe(this, &SoundController::PlayBackgroundMusic);
  CustomEvents::stopBackgroundMusicEvent.Unsubscribe(this, &SoundController::StopBackgroundMusic);
}

void SoundController::PlayBackgroundMusic() {
  engine::AudioSource* music = BackgroundMusicSource.Get();
  if (music && !music->IsPlaying()) music->Play();
  PrefsConversions::SetBool(PrefsKeys::MusicStatusPrefsKey, true);
  Flush();
}

void SoundController::StopBackgroundMusic() {
  if (engine::AudioSource* music = BackgroundMusicSource.Get()) music->Stop();
  PrefsConversions::SetBool(PrefsKeys::MusicStatusPrefsKey, false);
  Flush();
}

void SoundController::PlayButtonSound() {
  if (IsSoundOn()) Play(ButtonSource);
}

void SoundController::PlayUndoSound() {
  if (IsSoundOn()) Play(UndoButtonSource);
}

void SoundController::PlayDoneSound() {
  if (IsSoundOn()) Play(FinishButtonSource);
}

}  // namespace shell
