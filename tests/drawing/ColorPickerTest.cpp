// The colour wheel dialog on a small drawing screen: the knob follows and samples only within
// the wheel radius, the transparent surround is never taken, and the set button hands the colour
// to the next stroke (rainbow mode off) or, from the background chooser, to the background.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/PrefsConversions.h"
#include "tests/drawing/PickerFixture.h"

using engine::Color;
using engine::Vector3;
using fixture::PickerScreen;

namespace {

// The wheel pixel under a world point of the 3 x 3 wheel quad.
Color WheelPixel(const PickerScreen& s, Vector3 world) {
  const engine::Texture2D* t = s.picker->hitTex.Get();
  const float u = (world.x - fixture::kWheelCentre.x) / 3.0f + 0.5f;
  const float v = (world.y - fixture::kWheelCentre.y) / 3.0f + 0.5f;
  return t->GetPixel(static_cast<int>(std::floor(u * static_cast<float>(t->Width()))),
                     static_cast<int>(std::floor(v * static_cast<float>(t->Height()))));
}

}  // namespace

TEST(ColorPickerTest, TheKnobFollowsAndSamplesOnlyWithinTheRadiusSetByTheWheelImage) {
  struct Case {
    float imageScale;  // the wheel image is 2 units wide at scale 1: radius 1.2 x scale
    float distance;    // of the press from the wheel centre
    bool follows;
  };
  const Case cases[] = {{1.0f, 0.5f, true}, {1.0f, 1.1f, true}, {1.0f, 1.3f, false},
                        {0.5f, 0.55f, true}, {0.5f, 0.7f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.imageScale) + " distance " + std::to_string(c.distance));
    PickerScreen s;
    s.picker->colorPaleta->GetNode()->SetLocalScale({c.imageScale, c.imageScale, 1});
    s.Frames(1);
    EXPECT_NEAR(s.picker->WheelRadius(), 1.2 * c.imageScale, 1e-6);
    EXPECT_EQ(s.picker->pocetak, fixture::kWheelCentre);
    const Vector3 at = PickerScreen::OnWheel(c.distance);
    s.Down(at);
    EXPECT_EQ(s.picker->rez2dKamera2, "Plane");
    EXPECT_NEAR(s.picker->rastojanje, c.distance, 1e-3);
    const Vector3 knob = s.knob->GetPosition();
    if (c.follows) {
      EXPECT_NEAR(knob.x, 0.9f * c.distance, 1e-3);  // 90 % of the way from the centre
      EXPECT_NEAR(knob.y, fixture::kWheelCentre.y, 1e-3);
      for (int p = 0; p < 6; ++p) EXPECT_EQ(s.Preview(p), WheelPixel(s, s.picker->mousePosition)) << p;
      EXPECT_NE(s.Preview(0), Color::White());
    } else {
      EXPECT_NEAR(knob.x, 0.0f, 1e-6);
      for (int p = 0; p < 6; ++p) EXPECT_EQ(s.Preview(p), Color::White()) << p;
    }
    EXPECT_TRUE(fixture::DrawingScreen::LogHas("Plane"));  // the press pick is logged
  }
}

TEST(ColorPickerTest, TheTransparentSurroundIsNeverSampled) {
  const struct {
    float alpha;
    bool taken;
  } rule[] = {{0.0f, false}, {0.1f, false}, {0.1001f, true}, {1.0f, true}};
  for (const auto& r : rule) EXPECT_EQ(drawing::ColorPicker::IsOnDisc(r.alpha), r.taken) << r.alpha;

  PickerScreen s;
  s.picker->colorPaleta->GetNode()->SetLocalScale({3, 3, 1});  // the whole quad within reach
  s.Frames(1);
  const Vector3 inside = PickerScreen::OnWheel(0.8f, 0.3f);
  s.Down(inside);
  s.Up(inside);
  const Color picked = s.Preview(3);
  ASSERT_EQ(picked, WheelPixel(s, s.picker->mousePosition));
  // A corner of the quad lies outside the disc: alpha 0 there, the previews keep the colour.
  const Vector3 corner = PickerScreen::OnWheel(1.4f, 1.4f);
  ASSERT_EQ(WheelPixel(s, corner).a, 0.0f);
  s.Down(corner);
  EXPECT_NEAR(s.knob->GetPosition().x, 0.1f * 0.8f * 0.9f + 0.9f * 1.4f, 1e-3) << "the knob moves";
  for (int p = 0; p < 6; ++p) EXPECT_EQ(s.Preview(p), picked) << p;
}

TEST(ColorPickerTest, TheSetButtonGivesTheNextStrokeTheColourAndSwitchesRainbowModeOff) {
  PickerScreen s;
  s.Frames(1);
  ASSERT_TRUE(s.palette->rainbowModeStatus);
  const Vector3 at = PickerScreen::OnWheel(-0.7f, 0.4f);
  s.Down(at);
  s.Up(at);
  const Color picked = s.Preview(3);
  s.Down(s.setButton->GetPosition());
  EXPECT_EQ(s.picker->selectedColor, picked);
  EXPECT_TRUE(drawing::ColorPicker::colorChanged);
  s.Frames(1);  // the stroke engine takes it in its next frame
  EXPECT_EQ(s.sim->colorValue, picked) << "the stroke engine took it";
  EXPECT_FALSE(s.palette->rainbowModeStatus);
  EXPECT_TRUE(s.sim->upaliRainbowModePosleOvoga);
  EXPECT_TRUE(s.dialog->IsActiveSelf()) << "the press hands over, the release closes";
  s.Up(s.setButton->GetPosition());
  EXPECT_FALSE(s.dialog->IsActiveSelf());
  // The stored background colour is the picker's last background colour, none yet.
  EXPECT_TRUE(engine::PreferenceStore::HasKey("lastBackgroundColor"));
  EXPECT_EQ(shell::PrefsConversions::GetColor("lastBackgroundColor"), Color::Clear());
  EXPECT_EQ(tools::SetBackgroundElements::BackgroundColorOf(s.backgroundPlane),
            (Color{0.1f, 0.2f, 0.3f, 1}));
  s.Frames(3);
  EXPECT_EQ(s.sim->colorValue, picked) << "rainbow mode stays off";
}

TEST(ColorPickerTest, FromTheBackgroundChooserTheSetButtonPaintsAndStoresTheBackground) {
  PickerScreen s;
  s.Frames(1);
  s.backgrounds->SetBackgroundColor(9);  // the pipette
  ASSERT_TRUE(s.backgrounds->chooseBackgroundOpened);
  const Vector3 at = PickerScreen::OnWheel(0.2f, -0.9f);
  s.Down(at);
  s.Up(at);
  const Color picked = s.Preview(3);
  const Color strokeBefore = s.picker->selectedColor;
  s.Down(s.setButton->GetPosition());
  EXPECT_EQ(s.picker->selectedColorForBackground, picked);
  EXPECT_EQ(s.picker->selectedColor, strokeBefore);
  EXPECT_TRUE(s.palette->rainbowModeStatus) << "strokes are not touched";
  s.Up(s.setButton->GetPosition());
  EXPECT_FALSE(s.dialog->IsActiveSelf());
  EXPECT_FALSE(s.backgrounds->chooseBackgroundOpened);
  EXPECT_EQ(tools::SetBackgroundElements::BackgroundColorOf(s.backgroundPlane), picked);
  EXPECT_EQ(shell::PrefsConversions::GetColor("lastBackgroundColor"), picked);
  // A later -1 (restore) paints it again from the store.
  s.backgrounds->SetBackgroundColor(0);
  s.backgrounds->SetBackgroundColor(-1);
  EXPECT_EQ(tools::SetBackgroundElements::BackgroundColorOf(s.backgroundPlane), picked);
}

TEST(ColorPickerTest, AWheelWithoutTextureLogsAnErrorAndEndsTheRoutine) {
  PickerScreen s;
  s.wheel->GetComponent<engine::MeshRenderer>()->GetMaterial()->mainTexture = {};
  s.Frames(1);
  s.Down(PickerScreen::OnWheel(0.5f));
  EXPECT_TRUE(fixture::DrawingScreen::LogHas("error: the colour wheel's material has no readable texture"));
  EXPECT_EQ(s.Preview(0), Color::White());
  EXPECT_FALSE(s.anim->headerIsHiden) << "the routine ended before hiding the header";
}
