// Golden images for scene tests: the screen compared with a stored PNG within a tolerance (each
// channel within 8 on at least 99.5% of pixels). MANDALIGHT_UPDATE_GOLDEN=1 rewrites the golden
// image instead of comparing; look at it before keeping it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Harness.h"
#include "app/StateDump.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"

namespace scenes {

inline void ExpectMatchesGolden(app::Harness& h, const std::string& name) {
  const std::string golden = std::string(MANDALIGHT_TEST_DATA) + "/golden/" + name + ".png";
  const char* update = std::getenv("MANDALIGHT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(h.SaveScreenshot(golden));
    GTEST_SKIP() << "wrote " << golden;
  }
  const auto expected = engine::Png::DecodeFile(golden);
  ASSERT_TRUE(expected.has_value()) << golden << " is missing; run with MANDALIGHT_UPDATE_GOLDEN=1";
  const engine::Image& screen = h.Screen();
  ASSERT_EQ(expected->width, screen.Width());
  ASSERT_EQ(expected->height, screen.Height());
  const std::vector<uint8_t> actual = app::StateDump::Unpremultiply(screen);
  size_t close = 0;
  const size_t total = static_cast<size_t>(screen.Width()) * screen.Height();
  for (size_t i = 0; i < total; ++i) {
    const engine::Color32 e = expected->pixels[i];
    const uint8_t* a = &actual[i * 4];
    const bool within = std::abs(a[0] - e.r) <= 8 && std::abs(a[1] - e.g) <= 8 && std::abs(a[2] - e.b) <= 8 &&
                        std::abs(a[3] - e.a) <= 8;
    close += within ? 1 : 0;
  }
  const double share = static_cast<double>(close) / static_cast<double>(total);
  if (share < 0.995) {
    const std::string out = ::testing::TempDir() + name + "-actual.png";
    h.SaveScreenshot(out);
    ADD_FAILURE() << "only " << share * 100.0 << "% of pixels match " << golden << "; this run's picture is in "
                  << out;
  }
}

}  // namespace scenes
