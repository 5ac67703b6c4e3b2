// Png: a round trip keeps every pixel (rows bottom-up in memory), and bad files fail cleanly
// with a logged error: truncated data, absurd dimensions, garbage, an unwritable path.
#include "engine/render/Png.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

const std::string kData = std::string(MANDALIGHT_TEST_DATA) + "/png/";

TEST(PngTest, RoundTripKeepsPixelsAndRowOrder) {
  std::vector<Color32> pixels(7 * 5);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3),
                 static_cast<uint8_t>(i % 2 ? 255 : 40)};
  const std::vector<uint8_t> bytes = Png::Encode(pixels, 7, 5);
  ASSERT_FALSE(bytes.empty());
  const auto back = Png::Decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 5);
  EXPECT_EQ(back->pixels, pixels);
}

TEST(PngTest, DecodesFixtureBottomUp) {
  const auto picture = Png::DecodeFile(kData + "tiny_2x2.png");
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->pixels.size(), 4u);
  // The file's top row (red, green) is the upper row in memory: row 1.
  EXPECT_EQ(picture->pixels[2], (Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture->pixels[3], (Color32{0, 255, 0, 255}));
  EXPECT_EQ(picture->pixels[0], (Color32{0, 0, 255, 255}));
  EXPECT_EQ(picture->pixels[1], (Color32{255, 255, 255, 128}));
  Texture2D t(1, 1);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Png::ReadFile(kData + "tiny_2x2.png", bytes));
  ASSERT_TRUE(t.LoadImage(bytes));
  EXPECT_EQ(t.Width(), 2);
  // Apply premultiplied the half-transparent white.
  EXPECT_EQ(t.Premultiplied().Row(0)[4], 128);
}

TEST(PngTest, BadInputsFailWithAnError) {
  const char* files[] = {"truncated.png", "huge_dimensions.png", "garbage.png", "missing.png"};
  for (const char* f : files) {
    Log::ClearLines();
    EXPECT_FALSE(Png::DecodeFile(kData + f)) << f;
    ASSERT_FALSE(Log::Lines().empty()) << f;
    EXPECT_NE(Log::Lines().back().find("error"), std::string::npos) << f;
  }
  Texture2D t(3, 3);
  std::vector<uint8_t> garbage{1, 2, 3};
  EXPECT_FALSE(t.LoadImage(garbage));
  EXPECT_EQ(t.Width(), 3);  // unchanged
}

TEST(PngTest, UnwritablePathReportsFailure) {
  Log::ClearLines();
  EXPECT_FALSE(Png::WriteFile("/nonexistent-folder/x.png", {1, 2, 3}));
  EXPECT_FALSE(Log::Lines().empty());
  // A full device: writes to /dev/full fail at flush.
  EXPECT_FALSE(Png::WriteFile("/dev/full", std::vector<uint8_t>(100000, 7)));
}

}  // namespace
}  // namespace engine
