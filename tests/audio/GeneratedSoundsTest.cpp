// The sounds the build synthesises (scripts/assetgen/sounds.cpp), read back from the runtime
// asset folder: the format the mixer opens at, lengths, an effect that starts and ends at
// silence (no click), a music loop whose end runs into its start without a step, peaks that
// leave headroom, and loudness: every effect clearly above the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"

namespace {

constexpr int kRate = 44100;

struct Sound {
  std::vector<double> left;
  std::vector<double> right;  // -1 .. 1
};

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

// Reads a 16-bit stereo PCM WAV at 44.1 kHz; fails the test for any other shape.
Sound Read(const std::string& name) {
  Sound s;
  std::vector<uint8_t> b;
  std::string error;
  const std::string path = std::string(MANDALIGHT_BUILD_ASSET_DIR) + "/Sounds/" + name;
  EXPECT_TRUE(engine::DataFolder::ReadFile(path, b, &error)) << error;
  if (b.size() < 44) {
    ADD_FAILURE() << name << ": too short for a WAV file";
    return s;
  }
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << name;
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ") << name;
  EXPECT_EQ(Le(b, 20, 2), 1u) << name << ": PCM";
  EXPECT_EQ(Le(b, 22, 2), 2u) << name << ": stereo";
  EXPECT_EQ(Le(b, 24, 4), static_cast<uint32_t>(kRate)) << name;
  EXPECT_EQ(Le(b, 34, 2), 16u) << name << ": bits";
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data") << name;
  const size_t frames = std::min<size_t>(Le(b, 40, 4), b.size() - 44) / 4;
  for (size_t i = 0; i < frames; ++i) {
    s.left.push_back(static_cast<int16_t>(Le(b, 44 + i * 4, 2)) / 32768.0);
    s.right.push_back(static_cast<int16_t>(Le(b, 46 + i * 4, 2)) / 32768.0);
  }
  return s;
}

double Db(double x) { return 20.0 * std::log10(std::max(x, 1e-9)); }

// The RMS of the loudest 100 ms window, in dBFS: how loud the sound is at its loudest moment.
double LoudestDb(const Sound& s) {
  const size_t w = kRate / 10;
  double window = 0.0;
  double best = 0.0;
  for (size_t i = 0; i < s.left.size(); ++i) {
    window += 0.5 * (s.left[i] * s.left[i] + s.right[i] * s.right[i]);
    if (i >= w) window -= 0.5 * (s.left[i - w] * s.left[i - w] + s.right[i - w] * s.right[i - w]);
    best = std::max(best, window / static_cast<double>(std::min(i + 1, w)));
  }
  return Db(std::sqrt(best));
}

double PeakDb(const Sound& s) {
  double peak = 0.0;
  for (size_t i = 0; i < s.left.size(); ++i)
    peak = std::max({peak, std::abs(s.left[i]), std::abs(s.right[i])});
  return Db(peak);
}

// The largest step between neighbouring samples, and the step from the last sample back to the
// first (what a loop plays at its seam).
double LargestStep(const std::vector<double>& x) {
  double step = 0.0;
  for (size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
  return step;
}
double MeanStep(const std::vector<double>& x) {
  double sum = 0.0;
  for (size_t i = 1; i < x.size(); ++i) sum += std::abs(x[i] - x[i - 1]);
  return x.size() > 1 ? sum / static_cast<double>(x.size() - 1) : 0.0;
}

TEST(GeneratedSoundsTest, EffectsAreShortCleanAndClearlyAboveTheMusic) {
  const Sound music = Read("BackgroundMusic.wav");
  ASSERT_FALSE(music.left.empty());
  const double seconds = static_cast<double>(music.left.size()) / kRate;
  EXPECT_GE(seconds, 45.0);
  EXPECT_LE(seconds, 90.0);
  const double musicDb = LoudestDb(music);
  EXPECT_LE(PeakDb(music), -1.0);
  EXPECT_GT(musicDb, -40.0) << "the music is too quiet to be heard";

  struct Effect {
    const char* file;
    double maxSeconds;
  };
  const Effect effects[] = {{"ButtonClick.wav", 0.3}, {"UndoClick.wav", 0.5}, {"Done.wav", 2.0}};
  for (const Effect& e : effects) {
    const Sound s = Read(e.file);
    ASSERT_FALSE(s.left.empty()) << e.file;
    EXPECT_LE(static_cast<double>(s.left.size()) / kRate, e.maxSeconds) << e.file;
    // A sound that starts or ends away from zero clicks at that edge.
    for (const std::vector<double>* side : {&s.left, &s.right}) {
      EXPECT_LE(std::abs(side->front()), 1.0 / 32768) << e.file << " starts with a step";
      EXPECT_LE(std::abs(side->back()), 1.0 / 32768) << e.file << " ends with a step";
    }
    EXPECT_LE(PeakDb(s), -1.0) << e.file;
    EXPECT_GE(LoudestDb(s) - musicDb, 10.0) << e.file << " is not clearly above the music";
  }
}

// The loop plays its last sample and then its first: that step must look like any other step
// of the music, not like a click.
TEST(GeneratedSoundsTest, TheMusicLoopsWithoutASeam) {
  const Sound music = Read("BackgroundMusic.wav");
  ASSERT_GT(music.left.size(), 2u);
  for (const std::vector<double>* side : {&music.left, &music.right}) {
    const double seam = std::abs(side->front() - side->back());
    EXPECT_LE(seam, LargestStep(*side));
    EXPECT_LE(seam, 4.0 * MeanStep(*side) + 2.0 / 32768);
    // Nor may the music fade to silence at either end and leave a gap at the seam.
    double edge = 0.0;
    for (size_t i = 0; i < kRate / 10; ++i) edge = std::max(edge, std::abs((*side)[i]));
    EXPECT_GT(Db(edge), -50.0) << "the loop starts from silence";
  }
}

}  // namespace
