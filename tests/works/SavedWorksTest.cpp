// The names of saved works on disk: the work tag of a number and the large image's path, which
// the capture, the gallery, the viewer and the drawing screen must all build alike.
#include <gtest/gtest.h>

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
