// Png: a round trip keeps every pixel (rows bottom-up in memory), and bad files fail cleanly
// with one logged error naming the file: truncated data, a header over the size limits, garbage,
// a file too large to read, a path that must not be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using enginetest::TempFolder;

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

// One error line for a bad file, naming it once, with one "error:" prefix.
TEST(PngTest, BadFilesFailWithOneLineNamingTheFile) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"truncated.png", "truncated data"},
      {"huge_dimensions.png",
       "picture too large (100000x100000, at most 8192 a side and 64 M pixels)"},
      {"garbage.png", "not a PNG file (bad signature)"},
      {"missing.png", "No such file or directory"},
      {"no_header.png", "not a PNG file (no header chunk)"},
      {"empty_0x5.png", "empty picture (0x5)"},
      {"wide_8193x1.png", "picture too large (8193x1, at most 8192 a side and 64 M pixels)"},
      // 43 bytes whose text chunk claims 2 GB: refused from the chunk's length, before libpng
      // would allocate it.
      {"huge_text_chunk.png", "truncated data (chunk tEXt claims 2147483646 bytes, 2 left)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Log::ClearLines();
    EXPECT_FALSE(Png::DecodeFile(kData + c.file));
    EXPECT_EQ(Log::Lines(),
              std::vector<std::string>{"error: picture " + kData + c.file + ": " + c.reason});
  }
  // Bytes without a file name say what they are instead.
  Log::ClearLines();
  Texture2D t(3, 3);
  std::vector<uint8_t> garbage{1, 2, 3};
  EXPECT_FALSE(t.LoadImage(garbage));
  EXPECT_EQ(t.Width(), 3);  // unchanged
  EXPECT_EQ(Log::Lines(),
            std::vector<std::string>{"error: PNG picture: not a PNG file (bad signature)"});
  std::string error;
  EXPECT_FALSE(Png::Decode(garbage, "a.png", error));
  EXPECT_EQ(error, "picture a.png: not a PNG file (bad signature)");
  Log::ClearLines();
  EXPECT_FALSE(Png::Encode({}, 0, 0).size());
  EXPECT_EQ(Log::Lines(),
            std::vector<std::string>{
                "error: cannot encode a PNG picture: the pixel count does not match 0x0"});
}

// The file is read as a picture, so one far over the size limit is refused from its size (a
// sparse 64 GB file costs nothing), and a FIFO is refused instead of waited on.
TEST(PngTest, ReadingRefusesWhatIsNotAPictureFile) {
  TempFolder tmp;
  const std::string sparse = tmp / "sparse.png";
  std::ofstream(sparse) << "\x89PNG";
  ASSERT_EQ(::truncate(sparse.c_str(), off_t{64} << 30), 0);
  ASSERT_EQ(::mkfifo((tmp / "pipe.png").c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {sparse, "too large (64 GB, at most 64 MB)"},
      {tmp / "pipe.png", "not a regular file (a FIFO)"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    Log::ClearLines();
    EXPECT_FALSE(Png::DecodeFile(path));
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"error: picture " + path + ": " + reason});
  }
}

// Writes go through the atomic writer: nothing but a regular file is replaced, a failed write
// leaves nothing behind.
TEST(PngTest, WritesReplaceNothingButARegularFile) {
  TempFolder tmp;
  const std::vector<uint8_t> bytes =
      Png::Encode(std::vector<Color32>(4, Color32{1, 2, 3, 4}), 2, 2);
  ASSERT_TRUE(Png::WriteFile(tmp / "shot.png", bytes));
  ASSERT_TRUE(Png::DecodeFile(tmp / "shot.png"));
  std::ofstream(tmp / "victim") << "keep me";
  ASSERT_EQ(::symlink((tmp / "victim").c_str(), (tmp / "link.png").c_str()), 0);
  const std::pair<std::string, std::string> cases[] = {
      {tmp / "link.png",
       "cannot write " + (tmp / "link.png") + ": not a regular file (a symbolic link)"},
      {"/dev/full", "cannot write /dev/full: not a regular file (a character device)"},
      {"/nonexistent-folder/x.png",
       "cannot write /nonexistent-folder/x.png: No such file or directory"},
  };
  for (const auto& [path, line] : cases) {
    SCOPED_TRACE(path);
    Log::ClearLines();
    EXPECT_FALSE(Png::WriteFile(path, bytes));
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"error: " + line});
  }
  std::ifstream in(tmp / "victim");
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "keep me");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()),
                          std::filesystem::directory_iterator()),
            3);  // shot.png, victim, link.png: no temporary file
}

}  // namespace
}  // namespace engine
