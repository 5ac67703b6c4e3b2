// AudioClip: clips are measured from their files without an audio device, and bad sound files
// fail with a clear error instead of a clip.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "tests/engine/audio/WavBytes.h"

namespace {

using engine::AudioClip;
using engine::Ref;
using enginetest::WavBytes;

TEST(AudioClipTest, LengthOfWavFilesWithAudioClosed) {
  engine::Engine e;
  ASSERT_FALSE(engine::Audio::IsOpen());
  struct Case {
    int frequency;
    int channels;
    int bits;
    int frames;
    float seconds;
  };
  const Case cases[] = {
      {22050, 1, 16, 11025, 0.5f},
      {44100, 2, 16, 44100, 1.0f},
      {8000, 2, 8, 2000, 0.25f},
      {48000, 1, 32, 12000, 0.25f},
  };
  for (const Case& c : cases) {
    std::string error;
    AudioClip* clip = AudioClip::Decode("tap", WavBytes(c.frequency, c.channels, c.bits, c.frames), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->Length(), c.seconds, 1e-5f) << c.frequency << " Hz, " << c.bits << " bits";
    EXPECT_EQ(clip->name, "tap");
    EXPECT_FALSE(clip->HasSound());
  }
}

TEST(AudioClipTest, BadSoundFilesGiveAClearError) {
  engine::Engine e;
  std::vector<uint8_t> truncated = WavBytes(22050, 1, 16, 100);
  truncated.resize(20);
  std::vector<uint8_t> wrongFormat = WavBytes(22050, 1, 16, 100);
  wrongFormat[20] = 0x55;  // an unknown encoding instead of PCM
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
  const std::vector<uint8_t>* cases[] = {&truncated, &wrongFormat, &text};
  for (const std::vector<uint8_t>* bytes : cases) {
    std::string error;
    const size_t assets = e.AssetCount();
    EXPECT_EQ(AudioClip::Decode("bad", *bytes, error), nullptr);
    EXPECT_EQ(error.rfind("cannot decode the sound bad: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("cannot decode the sound bad: ").size());
    EXPECT_EQ(e.AssetCount(), assets);
  }
  std::string error;
  EXPECT_EQ(AudioClip::Decode("none", {}, error), nullptr);
  EXPECT_EQ(error, "cannot decode the sound none: empty file");
}

TEST(AudioClipTest, ClipsAreEngineAssets) {
  Ref<AudioClip> clip;
  {
    engine::Engine e;
    clip = AudioClip::CreateSilent("long", 2.0f);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Length(), 2.0f);
    EXPECT_EQ(AudioClip::CreateSilent("negative", -1.0f)->Length(), 0.0f);
    engine::Object::Destroy(clip.Get());
    e.FlushDestroyed();
    EXPECT_FALSE(clip);
    clip = AudioClip::CreateSilent("again", 1.0f);
  }
  EXPECT_FALSE(clip);  // the engine's tear-down frees its assets
  EXPECT_EQ(AudioClip::CreateSilent("no engine", 1.0f), nullptr);
}

}  // namespace
