// AudioSource headless: with no device, a source's play state follows app time exactly as it
// would with sound, so scenario tests can assert on it.
#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Engine;
using engine::Log;
using engine::Node;
using engine::Ref;

constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::headless = true;
    ASSERT_FALSE(engine::Audio::Open());
    Log::ClearLines();
    tap = AudioClip::CreateSilent("tap", 0.5f);
    music = AudioClip::CreateSilent("music", 2.0f);
  }
  void TearDown() override { engine::Application::headless = false; }
  // A source on a new active node, built the way a scene builds it.
  AudioSource* MakeSource(bool playOnAwake, Ref<AudioClip> clip, bool loop = false) {
    e.BeginBuild();
    Node* node = Node::Create("Sound");
    AudioSource* source = node->AddComponent<AudioSource>();
    source->playOnAwake = playOnAwake;
    source->clip = clip;
    source->loop = loop;
    e.EndBuild();
    return source;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Frame(kFrame);
  }
  Engine e;
  Ref<AudioClip> tap;
  Ref<AudioClip> music;
};

TEST_F(AudioSourceTest, APlayedClipPlaysForItsLengthOfAppTime) {
  AudioSource* source = MakeSource(false, tap);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Frames(29);  // 0.483 s
  EXPECT_TRUE(source->IsPlaying());
  Frames(2);  // 0.517 s
  EXPECT_FALSE(source->IsPlaying());
  // Playing again starts from the beginning.
  source->Play();
  Frames(29);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
  AudioSource* source = MakeSource(false, tap, true);
  source->Play();
  source->loop = false;  // read at Play: the running loop goes on
  Frames(600);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverThePlayedClip) {
  AudioSource* source = MakeSource(false, music);
  source->PlayOneShot(tap);
  EXPECT_TRUE(source->IsPlaying());
  Frames(31);  // past the one-shot's 0.5 s
  EXPECT_FALSE(source->IsPlaying());

  source->Play();      // 2 s
  Frames(60);          // 1 s in
  source->PlayOneShot(music, 0.5f);  // ends 2 s from now, after the played clip
  Frames(66);          // 2.1 s: the played clip is over, the one-shot is not
  EXPECT_TRUE(source->IsPlaying());
  Frames(60);
  EXPECT_FALSE(source->IsPlaying());

  source->PlayOneShot(music);
  source->Stop();      // stops one-shots too
  EXPECT_FALSE(source->IsPlaying());
  source->PlayOneShot(Ref<AudioClip>());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
  AudioSource* quiet = MakeSource(false, tap, true);
  EXPECT_FALSE(quiet->IsPlaying());
  AudioSource* source = MakeSource(true, tap, true);
  EXPECT_TRUE(source->IsPlaying());
  source->GetNode()->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  source->GetNode()->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->SetEnabled(true);
  EXPECT_TRUE(source->IsPlaying());
  // A source without a clip has nothing to play on awake.
  EXPECT_FALSE(MakeSource(true, Ref<AudioClip>())->IsPlaying());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlay) {
  AudioSource* source = MakeSource(false, tap);
  source->SetEnabled(false);
  source->Play();
  source->PlayOneShot(tap);
  EXPECT_FALSE(source->IsPlaying());
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(Log::Lines()[0], "warning: cannot play a disabled audio source on Sound");
}

TEST_F(AudioSourceTest, ADestroyedClipStopsPlaying) {
  AudioSource* source = MakeSource(false, music, true);
  source->Play();
  engine::Object::Destroy(music.Get());
  EXPECT_TRUE(source->IsPlaying());  // destruction waits for the end of the frame
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClonesCopyTheFieldsButNotThePlayState) {
  AudioSource* source = MakeSource(false, tap, true);
  source->volume = 0.25f;
  source->mute = true;
  source->Play();
  Node* clone = Node::Instantiate(*source->GetNode());
  AudioSource* copy = clone->GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(clone->GetName(), "Sound(Clone)");
  EXPECT_TRUE(copy->clip == tap);
  EXPECT_TRUE(copy->loop);
  EXPECT_EQ(copy->volume, 0.25f);
  EXPECT_TRUE(copy->mute);
  EXPECT_FALSE(copy->playOnAwake);
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_TRUE(source->IsPlaying());
}

// With a device (SDL's dummy driver, which plays into nothing at real speed): a loop started
// while its clip is still decoding in the background runs by app time at once and is heard from
// the first frame after its sound arrives; stopping it silences the channel.
TEST(AudioSourceDeviceTest, ALoopStartedWhileDecodingIsHeardOnceItsSoundArrives) {
  enginetest::TempFolder folder;
  std::string error;
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomically(folder / "music.wav",
                                                      enginetest::WavBytes(44100, 2, 16, 44100),
                                                      error))
      << error;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  const bool wasHeadless = engine::Application::headless;
  engine::Application::headless = false;
  const bool open = engine::Audio::Open();
  engine::Application::headless = wasHeadless;
  if (!open) GTEST_SKIP() << "SDL's dummy audio driver cannot be opened here";
  {
    Engine e;
    Ref<AudioClip> clip = AudioClip::DecodeInBackground("music", folder / "music.wav", "music");
    e.BeginBuild();
    AudioSource* source = Node::Create("Music")->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->playOnAwake = false;
    e.EndBuild();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    clip->WaitUntilDecoded();  // the worker is done; the source has not seen it yet
    ASSERT_TRUE(clip->HasSound());
    EXPECT_FALSE(source->IsAudible());
    e.Frame(kFrame);
    EXPECT_TRUE(source->IsAudible());
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsAudible());
  }
  engine::Audio::Close();
}

}  // namespace
