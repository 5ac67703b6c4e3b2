// The brightness slider of the picker dialog on the drawing screen as the app builds it: the
// snapshot of its render texture, the knob easing between the end markers and sampling only
// inside the track, through the knob, at the pointer's x. Nothing is drawn here, so the render
// texture is filled by hand with red rising along x; the ramp its camera really shows is looked
// at in the scene tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/MoveSlider.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/scenes/DrawingScreenBed.h"
#include "tests/scenes/PointerModes.h"

using bed::DrawingScreen;
using engine::Vector3;

namespace {

// The red of the hand-made snapshot at a fraction u of its width.
float RedAt(float u) {
  const int x = std::clamp(static_cast<int>(std::floor(u * 1024.0f)), 0, 1023);
  return static_cast<float>(x / 4) / 255.0f;
}

bed::Options RedRamp(bool touch) {
  bed::Options o;
  o.touch = touch;
  o.beforeStart = [](scenes::DrawingScreenParts& p) {
    engine::RenderTexture* source = p.picker.sliderSnapshot.Get();
    for (int y = 0; y < 1024; ++y)
      for (int x = 0; x < 1024; ++x) {
        uint8_t* px = source->GetImage().Row(y) + x * 4;
        px[0] = static_cast<uint8_t>(x / 4);
        px[1] = 0;
        px[2] = 0;
        px[3] = 255;
      }
    source->Touch();
  };
  return o;
}

// The drawing screen with the picker dialog open, driven by world points.
struct SliderScreen : DrawingScreen {
  const scenes::PickerDialogParts& p = parts.picker;
  drawing::MoveSlider* slider = parts.picker.slider.Get();

  explicit SliderScreen(scenes::PointerMode mode)
      : DrawingScreen(RedRamp(mode == scenes::PointerMode::Touch)) {
    Frames(1);
    TapTab(3);
    TapNode(parts.colors.pickerButton);
    EXPECT_TRUE(p.dialog->IsActiveSelf());
    Frames(1);  // the slider's first frame: its ends and the snapshot
  }
  Vector3 Knob() const { return p.sliderKnob->GetPosition(); }
  // A point on the track's line, at a fraction of the way from the left marker to the right.
  Vector3 OnTrack(float u) const {
    const Vector3 l = p.sliderLeft->GetPosition(), r = p.sliderRight->GetPosition();
    return {l.x + (r.x - l.x) * u, l.y, l.z};
  }
  void DownAt(Vector3 world) { Down(ScreenOf(world)); }
  void MoveTo(Vector3 world) { Move(ScreenOf(world)); }
  engine::Color Preview(size_t i) const {
    return p.previews[i]->GetComponent<engine::SpriteRenderer>()->GetColor();
  }
  void PaintPreviews(engine::Color c) {
    for (size_t i : {0u, 1u}) p.previews[i]->GetComponent<engine::SpriteRenderer>()->SetColor(c);
  }
};

class MoveSliderTest : public ::testing::TestWithParam<scenes::PointerMode> {};
INSTANTIATE_TEST_SUITE_P(Pointer, MoveSliderTest, scenes::kPointerModes, scenes::PointerModeName);

}  // namespace

TEST_P(MoveSliderTest, OutsideTheTrackTheKnobApproachesTheEndWithoutSampling) {
  SliderScreen s(GetParam());
  const float minX = s.p.sliderLeft->GetPosition().x, maxX = s.p.sliderRight->GetPosition().x;
  EXPECT_EQ(s.slider->minX, minX);
  EXPECT_EQ(s.slider->maxX, maxX);
  ASSERT_LT(minX, maxX);
  ASSERT_TRUE(s.slider->HasSnapshot());
  EXPECT_EQ(engine::RenderTexture::active.Get(), nullptr);
  // A press on the knob, a little left of its centre: inside the track, so it samples there.
  const float pressX = s.Knob().x - 0.05f;
  const float pressU = (pressX - minX) / (maxX - minX);
  s.DownAt({pressX, s.Knob().y, s.Knob().z});
  EXPECT_EQ(s.slider->rez2dKamera2, "MoveSlider");
  for (size_t i : {0u, 1u}) EXPECT_NEAR(s.Preview(i).r, RedAt(pressU), 1.5f / 255.0f) << i;
  EXPECT_EQ(s.Preview(0).g, 0.0f);
  // Held beyond the left end, the knob eases a tenth of the way to the end every frame.
  s.PaintPreviews(engine::Color::White());
  const Vector3 beyond = s.OnTrack(-0.4f);
  float expected = s.Knob().x;
  for (int frame = 0; frame < 4; ++frame) {
    s.MoveTo(beyond);
    expected = 0.9f * expected + 0.1f * minX;
    EXPECT_NEAR(s.Knob().x, expected, 1e-3) << frame;
    EXPECT_EQ(s.p.sliderKnob->GetLocalPosition().z, s.slider->knobDepth);
  }
  EXPECT_EQ(s.Preview(0), engine::Color::White()) << "no sampling outside the track";
  EXPECT_EQ(s.Preview(1), engine::Color::White());
  // Inside the track the knob samples the snapshot at the pointer's x, seen through the knob.
  s.MoveTo(s.OnTrack(0.75f));
  for (size_t i : {0u, 1u}) EXPECT_NEAR(s.Preview(i).r, RedAt(0.75f), 1.5f / 255.0f) << i;
}

TEST_P(MoveSliderTest, APressOffTheKnobNeverMovesIt) {
  SliderScreen s(GetParam());
  const Vector3 knob = s.Knob();
  const engine::Color before = s.Preview(0);
  s.DownAt(s.OnTrack(0.2f));  // on the track, away from the knob at the right end
  s.MoveTo(s.OnTrack(0.3f));
  s.Frames(3);
  EXPECT_EQ(s.slider->rez2dKamera2, "SliderTrack");
  EXPECT_EQ(s.Knob().x, knob.x);
  EXPECT_EQ(s.Preview(0), before);
}
