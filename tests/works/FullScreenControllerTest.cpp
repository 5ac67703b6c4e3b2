// FullScreenController's choice of the work to show: only a work's own tag (the text
// SavedWorks::WorkTag gives a number) ever becomes a path; anything else the gallery's static may
// hold is no work at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "works/FullScreenController.h"
#include "works/MyWorksControler.h"

namespace works {
namespace {

TEST(FullScreenControllerTest, OnlyAWorkTagNamesAWorkToShow) {
  struct Case {
    const char* tag;
    bool isWork;
  };
  const Case cases[] = {
      {"00", true},         {"07", true},     {"10", true},          {"100", true},
      {"2147483647", true}, {"", false},      {"7", false},          {"007", false},
      {"-1", false},        {"-07", false},   {"+7", false},         {" 07", false},
      {"07 ", false},       {"0x7", false},   {"07.png", false},     {"../07", false},
      {"..", false},        {"07/..", false}, {"2147483648", false},
  };
  for (const Case& c : cases) {
    MyWorksControler::imageIndexForFullScreen = c.tag;
    const std::optional<std::string> shown = FullScreenController::WorkToShow();
    EXPECT_EQ(shown.has_value(), c.isWork) << "\"" << c.tag << "\"";
    if (shown) {
      EXPECT_EQ(*shown, c.tag);
    }
  }
  MyWorksControler::imageIndexForFullScreen.clear();
}

}  // namespace
}  // namespace works
