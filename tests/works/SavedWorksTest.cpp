// The names of saved works on disk: the work tag of a number, the paths of a work's files and
// folders, tags read back from file names and the sorted listings, which the capture, the
// gallery, the viewer, the share screen and the drawing screen must all build alike.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Application.h"
#include "works/SavedWorks.h"

using works::SavedWorks;

TEST(SavedWorksTest, TheTagPutsOneZeroBeforeSingleDigitsAndNamesTheLargeImage) {
  const std::string saved = engine::Application::persistentDataPath;
  engine::Application::persistentDataPath = "/data/mandalight";
  struct Case {
    int number;
    const char* tag;
    const char* path;
  };
  const Case cases[] = {
      {0, "00", "/data/mandalight/SavedWorks/SavedWork00.png"},
      {7, "07", "/data/mandalight/SavedWorks/SavedWork07.png"},
      {9, "09", "/data/mandalight/SavedWorks/SavedWork09.png"},
      {10, "10", "/data/mandalight/SavedWorks/SavedWork10.png"},
      {99, "99", "/data/mandalight/SavedWorks/SavedWork99.png"},
      {123, "123", "/data/mandalight/SavedWorks/SavedWork123.png"},
  };
  for (const Case& c : cases) {
    const std::string tag = SavedWorks::WorkTag(c.number);
    EXPECT_EQ(tag, c.tag) << c.number;
    EXPECT_EQ(SavedWorks::SavedWorkPath(tag), c.path) << c.number;
  }
  engine::Application::persistentDataPath = saved;
}

TEST(SavedWorksTest, ThumbnailAndFolderPathsAreTheWorksFolderLayout) {
  const std::string saved = engine::Application::persistentDataPath;
  engine::Application::persistentDataPath = "/data/mandalight";
  EXPECT_EQ(SavedWorks::ThumbPath("00"), "/data/mandalight/SavedWorks/thumbs/thumb00.png");
  EXPECT_EQ(SavedWorks::ThumbPath("123"), "/data/mandalight/SavedWorks/thumbs/thumb123.png");
  EXPECT_EQ(SavedWorks::ThumbName("07"), "thumb07");
  EXPECT_EQ(SavedWorks::WorksFolder(), "/data/mandalight/SavedWorks");
  EXPECT_EQ(SavedWorks::ThumbsFolder(), "/data/mandalight/SavedWorks/thumbs");
  EXPECT_EQ(SavedWorks::ShareFolder(), "/data/mandalight/SavedWorks/SharedImages");
  EXPECT_EQ(SavedWorks::ShareImagePath(3),
            "/data/mandalight/SavedWorks/SharedImages/ShareImage3.png");
  engine::Application::persistentDataPath = saved;
}

// A tag is read back by cutting the name at its first "." and dropping the prefix; only a plain
// signed 32-bit decimal is a number, anything else fails without a guess.
TEST(SavedWorksTest, TagsReadBackFromFileNamesAndParseAsSigned32BitDecimals) {
  struct Case {
    const char* name;
    size_t prefix;
    const char* tag;
    std::optional<int32_t> number;
  };
  const Case cases[] = {
      {"thumb07.png", 5, "07", 7},
      {"SavedWork00.png", 9, "00", 0},
      {"SavedWork123.png", 9, "123", 123},
      {"/data/my.works/SavedWorks/SavedWork09.png", 9, "09", 9},  // a "." in a folder name
      {"SavedWork05.png.tmp-Ab12Cd", 9, "05", 5},                 // cut at the first "."
      {"thumb2147483647.png", 5, "2147483647", 2147483647},
      {"thumb-3.png", 5, "-3", -3},
      {"thumb.png", 5, "", std::nullopt},
      {"thumb", 5, "", std::nullopt},
      {"thumbAB.png", 5, "AB", std::nullopt},
      {"thumb2147483648.png", 5, "2147483648", std::nullopt},  // out of range
      {"thumb 7.png", 5, " 7", std::nullopt},
      {"thumb+7.png", 5, "+7", std::nullopt},
      {"thumb7x.png", 5, "7x", std::nullopt},
      {"thumb0x10.png", 5, "0x10", std::nullopt},
      {"thumb-.png", 5, "-", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string tag = SavedWorks::TagFromFileName(c.name, c.prefix);
    EXPECT_EQ(tag, c.tag) << c.name;
    EXPECT_EQ(SavedWorks::TagNumber(tag), c.number) << c.name;
  }
  // The tag rebuilt from a number read back is the tag again.
  EXPECT_EQ(SavedWorks::WorkTag(*SavedWorks::TagNumber("07")), "07");
}

// Listings come in ascending work-number order (bytewise, "SavedWork100" would come before
// "SavedWork11"), and only names that follow the layout are listed.
TEST(SavedWorksTest, ListingsAreInAscendingWorkNumberOrderAndSkipOtherNames) {
  char pattern[] = "/tmp/mandalight-works-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string saved = engine::Application::persistentDataPath;
  engine::Application::persistentDataPath = dir;
  const std::string works = dir + "/SavedWorks";
  const std::string thumbs = works + "/thumbs";
  std::filesystem::create_directories(thumbs);
  std::filesystem::create_directories(works + "/SharedImages");
  auto touch = [](const std::string& path) { std::ofstream(path) << "x"; };
  for (const char* tag : {"100", "11", "09", "10", "00", "02"}) {
    touch(works + "/SavedWork" + tag + ".png");
    touch(thumbs + "/thumb" + tag + ".png");
  }
  for (const char* other : {"SavedWork7.png", "SavedWork007.png", "SavedWork-1.png",
                            "SavedWork03.png.tmp-Ab12Cd", "SavedWork04.PNG", "SavedWork05.jpg",
                            "SavedWork06.png.png", "SavedWork.png", "notes.txt", "thumb08.png"}) {
    touch(works + "/" + other);
  }
  touch(thumbs + "/SavedWork12.png");
  touch(thumbs + "/thumb1.png");
  std::filesystem::create_directories(works + "/SavedWork13.png");  // a folder, not a file

  auto numbers = [](const std::vector<works::WorkFile>& files) {
    std::vector<int32_t> out;
    for (const works::WorkFile& f : files) out.push_back(f.number);
    return out;
  };
  const std::vector<int32_t> expected{0, 2, 9, 10, 11, 100};
  const std::vector<works::WorkFile> large = SavedWorks::ListSavedWorks();
  const std::vector<works::WorkFile> small = SavedWorks::ListThumbnails();
  EXPECT_EQ(numbers(large), expected);
  EXPECT_EQ(numbers(small), expected);
  ASSERT_EQ(large.size(), expected.size());
  EXPECT_EQ(large[2].tag, "09");
  EXPECT_EQ(large[2].name, "SavedWork09.png");
  EXPECT_EQ(large[2].path, works + "/SavedWork09.png");
  EXPECT_EQ(small[5].path, thumbs + "/thumb100.png");

  std::filesystem::remove_all(works);
  EXPECT_TRUE(SavedWorks::ListSavedWorks().empty()) << "no folder: an empty listing";
  engine::Application::persistentDataPath = saved;
  std::filesystem::remove_all(dir);
}
