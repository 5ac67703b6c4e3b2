// AudioClip: clips are measured from their files without an audio device, bad sound files fail
// with a clear error instead of a clip, and background decodes hand over on the main thread.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/storage/TempFolder.h"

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

// A clip decoded in the background comes back at once, silent and of length 0, and takes its
// length at the first Poll after the worker is done; a file that cannot be decoded logs one line
// then and stays silent; the engine's tear-down waits for a worker still running.
TEST(AudioClipTest, BackgroundDecodesHandTheirResultOverOnTheMainThread) {
  enginetest::TempFolder folder;
  const std::vector<uint8_t> good = WavBytes(22050, 2, 16, 44100);
  const std::vector<uint8_t> bad = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
  std::string error;
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomically(folder / "long.wav", good, error)) << error;
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomically(folder / "bad.wav", bad, error)) << error;
  struct Case {
    const char* file;
    float seconds;     // after the decode
    bool logsAnError;  // "cannot load asset <name>: ..." once
  };
  const Case cases[] = {{"long.wav", 2.0f, false}, {"bad.wav", 0.0f, true}, {"none.wav", 0.0f, true}};
  for (const Case& c : cases) {
    engine::Engine e;
    engine::Log::ClearLines();
    AudioClip* clip = AudioClip::DecodeInBackground("music", folder / c.file, "Sounds/music");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Length(), 0.0f) << c.file;  // nothing is taken before a Poll
    clip->WaitUntilDecoded();
    EXPECT_FALSE(clip->IsDecoding());
    EXPECT_NEAR(clip->Length(), c.seconds, 1e-5f) << c.file;
    EXPECT_FALSE(clip->HasSound());  // audio is closed: measured, not decoded
    EXPECT_TRUE(clip->Poll());
    const std::vector<std::string> lines = engine::Log::Lines();
    if (c.logsAnError) {
      ASSERT_EQ(lines.size(), 1u) << c.file;
      EXPECT_EQ(lines[0].rfind("error: cannot load asset Sounds/music: ", 0), 0u) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << c.file;
    }
  }
  {
    engine::Engine e;
    AudioClip::DecodeInBackground("left", folder / "long.wav", "Sounds/left");
  }  // never polled: the clip waits for its worker as the engine frees it
  EXPECT_EQ(AudioClip::DecodeInBackground("no engine", folder / "long.wav", "x"), nullptr);
}
