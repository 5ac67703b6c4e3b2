// The sound controller's node and the fields its scene sets: the music loops, no source plays
// on its own (the controller starts the music by the stored switch), and the music is decoded
// on a worker so that the first frame does not wait for it.
#include "scenes/SoundBuilder.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/storage/Resources.h"
#include "shell/SoundController.h"

namespace scenes {
namespace {

engine::AudioSource* AddSource(engine::Node* parent, const std::string& name,
                               engine::AudioClip* clip, bool loop) {
  engine::Node* node = engine::Node::Create(name);
  node->SetParent(parent, false);
  auto* source = node->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->loop = loop;
  source->playOnAwake = false;
  return source;
}

}  // namespace

engine::Ref<shell::SoundController> BuildSoundController() {
  if (shell::SoundController::instance) return shell::SoundController::instance;
  engine::Node* node = engine::Node::Create("SoundController");
  auto* sound = node->AddComponent<shell::SoundController>();
  sound->MusicBackgroundClip =
      engine::Resources::LoadAudioClipInBackground("Sounds/BackgroundMusic");
  sound->ButtonClickClip = engine::Resources::LoadAudioClip("Sounds/ButtonClick");
  sound->UndoButtonClickClip = engine::Resources::LoadAudioClip("Sounds/UndoClick");
  sound->DoneButtonClickClip = engine::Resources::LoadAudioClip("Sounds/Done");
  sound->BackgroundMusicSource =
      AddSource(node, "BackgroundMusicSource", sound->MusicBackgroundClip.Get(), true);
  sound->ButtonSource = AddSource(node, "ButtonSource", sound->ButtonClickClip.Get(), false);
  sound->UndoButtonSource =
      AddSource(node, "UndoButtonSource", sound->UndoButtonClickClip.Get(), false);
  sound->FinishButtonSource =
      AddSource(node, "FinishButtonSource", sound->DoneButtonClickClip.Get(), false);
  return sound;
}

}  // namespace scenes
