// SoundController: the app's audio and the stored sound switch. One instance for the whole run
// (it survives scene loads, so the music plays on across scenes without restarting); it starts
// or stops the music when enabled, follows the play and stop channels, and plays the three
// effects only while sound is on, checked at each call.
// It does not show the switch (MusicController does) and does not raise the channels itself.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "shell/SingleInstance.h"

namespace shell {

class SoundController : public SingleInstance<SoundController> {
 public:
  ENGINE_COMPONENT(SoundController)

  // The sounds, assigned in the scene to the sources below.
  engine::Ref<engine::AudioClip> MusicBackgroundClip;
  engine::Ref<engine::AudioClip> UndoButtonClickClip;
  engine::Ref<engine::AudioClip> DoneButtonClickClip;
  engine::Ref<engine::AudioClip> ButtonClickClip;
  engine::Ref<engine::AudioSource> BackgroundMusicSource;  // scene: plays the music
  engine::Ref<engine::AudioSource> ButtonSource;           // scene: the button click
  engine::Ref<engine::AudioSource> UndoButtonSource;       // scene: the undo click
  engine::Ref<engine::AudioSource> FinishButtonSource;     // scene: the done sound

  // Sound on: "MusicStatus" is absent or holds exactly 1.
  static bool IsSoundOn();

  void Awake() override;      // becomes the instance and survives loads, or removes its node
  void OnEnable() override;   // listens to the play/stop channels, then starts or stops music
  void OnDisable() override;  // stops listening

  // Starts the music, stores "MusicStatus" 1 and flushes the store.
  void PlayBackgroundMusic();
  // Stops the music, stores "MusicStatus" 0 and flushes the store.
  void StopBackgroundMusic();
  void PlayButtonSound();  // the click, when sound is on
  void PlayUndoSound();    // the undo click, when sound is on
  void PlayDoneSound();    // the done sound, when sound is on
};

}  // namespace shell
