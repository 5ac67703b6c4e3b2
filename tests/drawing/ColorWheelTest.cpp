// The generated colour wheel: hue by angle, saturation by radius, an anti-aliased rim and a
// transparent surround.
#include <gtest/gtest.h>

#include "drawing/ColorWheel.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"

using engine::Color;

TEST(ColorWheelTest, HueByAngleSaturationByRadiusAndATransparentSurround) {
  engine::Engine engine;
  engine::Texture2D* t = drawing::ColorWheel::Make(256);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "ColorWheel");
  EXPECT_EQ(t->Width(), 256);
  struct Case {
    int x, y;
    Color expected;
  };
  const Case cases[] = {
      {128, 128, {1, 1, 1, 1}},  // the centre is white
      {250, 127, {1, 0, 0, 1}},  // right: red at full saturation
      {127, 250, {0.5f, 1, 0, 1}},   // up: a quarter turn, chartreuse
      {5, 128, {0, 1, 1, 1}},    // left: cyan
      {0, 0, {0, 0, 0, 0}},      // a corner is outside the disc
      {255, 255, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Color p = t->GetPixel(c.x, c.y);
    EXPECT_NEAR(p.r, c.expected.r, 0.06f) << c.x << "," << c.y;
    EXPECT_NEAR(p.g, c.expected.g, 0.06f) << c.x << "," << c.y;
    EXPECT_NEAR(p.b, c.expected.b, 0.06f) << c.x << "," << c.y;
    EXPECT_NEAR(p.a, c.expected.a, 0.01f) << c.x << "," << c.y;
  }
  // Along the radius the alpha falls from 1 to 0 within about a pixel: a smooth rim.
  int partial = 0;
  for (int x = 128; x < 256; ++x) {
    const float a = t->GetPixel(x, 128).a;
    if (a > 0.0f && a < 1.0f) ++partial;
    if (x < 250) {
      EXPECT_EQ(a, 1.0f) << x;
    }
  }
  EXPECT_GE(partial, 1);
  EXPECT_LE(partial, 2);
}
