// Audio: the device is never opened headless, a failure to open is one log line and silence,
// and with a device (SDL's null "dummy" driver here, which plays into nothing) sources drive
// real mixer channels while keeping the same app-time play state.
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "tests/engine/audio/WavBytes.h"

namespace {

using engine::Application;
using engine::Audio;
using engine::Log;

// The volumes of the mixer channels that are playing, in channel order.
std::vector<int> PlayingVolumes() {
  std::vector<int> volumes;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch)) volumes.push_back(Mix_Volume(ch, -1));
  return volumes;
}

// Chooses SDL's audio driver for one test.
class ScopedDriver {
 public:
  explicit ScopedDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    ::setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~ScopedDriver() {
    Audio::Close();
    if (old_) ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    Application::headless = false;
  }

 private:
  std::optional<std::string> old_;
};

TEST(AudioTest, HeadlessNeverOpensADevice) {
  ScopedDriver driver("dummy");  // would open if asked
  Application::headless = true;
  Log::ClearLines();
  EXPECT_FALSE(Audio::Open());
  EXPECT_FALSE(Audio::IsOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(Log::Lines().empty());  // headless is not a failure
  Audio::Close();                     // closing what is not open is harmless
}

TEST(AudioTest, AFailedOpenLogsOneLineAndStaysSilent) {
  ScopedDriver driver("no-such-driver");
  Log::ClearLines();
  EXPECT_FALSE(Audio::Open());
  EXPECT_FALSE(Audio::IsOpen());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].rfind("warning: audio is off: ", 0), 0u) << Log::Lines()[0];
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // Sources still work, silently.
  engine::Engine e;
  engine::Node* node = engine::Node::Create("Sound");
  auto* source = node->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::CreateSilent("tap", 0.5f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioTest, WithADeviceSourcesPlayOnMixerChannels) {
  ScopedDriver driver("dummy");
  Audio::SetMuted(true);  // set before opening, applied on open
  ASSERT_TRUE(Audio::Open()) << Log::Lines().back();
  EXPECT_TRUE(Audio::IsOpen());
  EXPECT_TRUE(Audio::Open());  // already open
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  Audio::SetMuted(false);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);

  engine::Engine e;
  std::string error;
  engine::AudioClip* clip = engine::AudioClip::Decode("tone", enginetest::WavBytes(22050, 1, 16, 11025), error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_TRUE(clip->HasSound());
  EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);  // measured after conversion to the mixer's format

  engine::Node* node = engine::Node::Create("Sound");
  auto* source = node->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(PlayingVolumes(), std::vector<int>{MIX_MAX_VOLUME / 2});
  source->mute = true;
  e.Frame(1.0 / 60.0);  // Update hands the mute to the mixer
  EXPECT_EQ(PlayingVolumes(), std::vector<int>{0});
  source->mute = false;
  source->PlayOneShot(clip, 0.5f);
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, MIX_MAX_VOLUME / 4}));
  source->Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(source->IsPlaying());
  Audio::Close();
  EXPECT_FALSE(Audio::IsOpen());
  source->Play();  // closed again: silent but still playing by app time
  EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
