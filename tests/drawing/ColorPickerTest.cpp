// The colour wheel dialog on the drawing screen as the app builds it: the knob follows and
// samples only within the wheel radius, the transparent surround is never taken, and the set
// button hands the colour to the next stroke (rainbow mode off) or, from the background chooser,
// to the background.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawing/ColorPalletteControler.h"
#include "drawing/ColorPicker.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PreferenceStore.h"
#include "shell/PrefsConversions.h"
#include "tests/scenes/DrawingScreenBed.h"
#include "tests/scenes/PointerModes.h"
#include "tools/SetBackgroundElements.h"

using bed::DrawingScreen;
using engine::Color;
using engine::Vector3;

namespace {

// The wheel's fixed centre, where the picker measures the distance of the pointer from.
constexpr Vector3 kWheelCentre{0.0f, 0.7238425f, 0.0f};

// The picker dialog of a drawing screen, opened the ways the user opens it, driven by world points.
struct Wheel {
  DrawingScreen& s;
  const scenes::PickerDialogParts& p;
  drawing::ColorPicker* picker;

  explicit Wheel(DrawingScreen& screen)
      : s(screen), p(screen.parts.picker), picker(screen.parts.picker.picker.Get()) {}

  // The Colors tab, then the palette's picker button: the colour goes to strokes.
  void OpenForStrokes() {
    s.Frames(1);
    s.TapTab(3);
    ASSERT_TRUE(s.colorDialog->IsActiveSelf());
    s.TapNode(s.parts.colors.pickerButton);
    ASSERT_TRUE(p.dialog->IsActiveSelf());
    ASSERT_FALSE(s.colorDialog->IsActiveSelf());
    s.Frames(1);  // the picker's first frame
  }
  // The Background tab, then its pipette: the colour goes to the background.
  void OpenForBackground() {
    s.Frames(1);
    s.TapTab(0);
    const engine::Node* row = s.parts.footer.backgroundHolder.Get();
    ASSERT_GT(row->GetChildCount(), 0u);
    row->GetChild(row->GetChildCount() - 1)->GetComponent<engine::ui::Button>()->Click();
    ASSERT_TRUE(p.dialog->IsActiveSelf());
    ASSERT_TRUE(s.parts.footer.backgrounds->chooseBackgroundOpened);
    s.Frames(1);  // the picker's first frame
  }

  // The wheel's radius on the screen: half the side of its quad.
  float Radius() const { return p.plane->GetLossyScale().x * 0.5f; }
  Vector3 Centre() const { return p.plane->GetPosition(); }
  // A point of the wheel at an offset from its centre.
  Vector3 OnWheel(float dx, float dy = 0.0f) const {
    const Vector3 c = Centre();
    return {c.x + dx, c.y + dy, c.z};
  }
  void Down(Vector3 world) { s.Down(s.ScreenOf(world)); }
  void Up(Vector3 world) { s.Up(s.ScreenOf(world)); }
  void Tap(Vector3 world) {
    Down(world);
    Up(world);
  }
  Color Preview(size_t i) const {
    return p.previews[i]->GetComponent<engine::SpriteRenderer>()->GetColor();
  }
  // The wheel pixel under a world point of the wheel quad.
  Color WheelPixel(Vector3 world) const {
    const engine::Texture2D* t = picker->hitTex.Get();
    const Vector3 c = Centre();
    const float side = p.plane->GetLossyScale().x;
    const float u = (world.x - c.x) / side + 0.5f;
    const float v = (world.y - c.y) / side + 0.5f;
    return t->GetPixel(static_cast<int>(std::floor(u * static_cast<float>(t->Width()))),
                       static_cast<int>(std::floor(v * static_cast<float>(t->Height()))));
  }
  // Scales the wheel image, whose width sets the radius the knob follows within.
  void ScaleImage(float factor) {
    engine::Node* image = p.paleta.Get();
    const Vector3 shipped = image->GetLocalScale();
    image->SetLocalScale({shipped.x * factor, shipped.y * factor, shipped.z});
  }
};

// Every case runs once with the mouse and once with a finger.
class ColorPickerTest : public ::testing::TestWithParam<scenes::PointerMode> {
 protected:
  // Options whose pointer helpers press with the case's device.
  bed::Options Mode() const {
    bed::Options o;
    o.touch = GetParam() == scenes::PointerMode::Touch;
    return o;
  }
};
INSTANTIATE_TEST_SUITE_P(Pointer, ColorPickerTest, scenes::kPointerModes, scenes::PointerModeName);

}  // namespace

TEST_P(ColorPickerTest, TheKnobFollowsAndSamplesOnlyWithinTheRadiusSetByTheWheelImage) {
  struct Case {
    float imageScale;  // of the wheel image, against the one the app ships
    float distance;    // of the press from the wheel centre, in radii of the wheel
    bool follows;
  };
  const Case cases[] = {{1.0f, 0.3f, true},
                        {1.0f, 0.95f, true},
                        {0.5f, 0.45f, true},
                        {0.5f, 0.55f, false},
                        {0.5f, 0.9f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.imageScale) + " distance " +
                 std::to_string(c.distance));
    DrawingScreen s(Mode());
    Wheel w(s);
    w.ScaleImage(c.imageScale);
    w.OpenForStrokes();
    // The shipped image reaches exactly over the wheel: the knob follows anywhere on it.
    EXPECT_NEAR(w.picker->WheelRadius(), w.Radius() * c.imageScale, 1e-4);
    EXPECT_EQ(w.picker->pocetak, kWheelCentre);
    const Vector3 knobBefore = w.p.knob->GetPosition();
    const float distance = c.distance * w.Radius();
    w.Down(w.OnWheel(distance));
    EXPECT_EQ(w.picker->rez2dKamera2, "Plane");
    EXPECT_NEAR(w.picker->rastojanje, distance, 1e-3);
    const Vector3 knob = w.p.knob->GetPosition();
    if (c.follows) {
      EXPECT_NEAR(knob.x, w.Centre().x + 0.9f * distance, 1e-3);  // 90 % of the way there
      EXPECT_NEAR(knob.y, w.Centre().y, 1e-3);
      for (size_t p = 0; p < 6; ++p)
        EXPECT_EQ(w.Preview(p), w.WheelPixel(w.picker->mousePosition)) << p;
      EXPECT_NE(w.Preview(0), Color::White());
    } else {
      EXPECT_NEAR(knob.x, knobBefore.x, 1e-6);
      for (size_t p = 0; p < 6; ++p) EXPECT_EQ(w.Preview(p), Color::White()) << p;
    }
    EXPECT_TRUE(DrawingScreen::LogHas("Plane"));  // the press pick is logged
  }
}

TEST_P(ColorPickerTest, OnEveryScreenShapeTheWheelIsCentredWhereThePickerMeasuresFrom) {
  const struct {
    int width, height;
  } shapes[] = {{1080, 1920}, {800, 600}, {1280, 720}, {1920, 1080}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    bed::Options o = Mode();
    o.width = shape.width;
    o.height = shape.height;
    DrawingScreen s(o);
    Wheel w(s);
    w.OpenForStrokes();
    EXPECT_NEAR(w.Centre().x, w.picker->pocetak.x, 1e-4);
    EXPECT_NEAR(w.Centre().y, w.picker->pocetak.y, 1e-4);
    // A press near the top of the wheel moves the knob there.
    const float reach = 0.95f * w.Radius();
    w.Down(w.OnWheel(0.0f, reach));
    EXPECT_EQ(w.picker->rez2dKamera2, "Plane");
    EXPECT_NEAR(w.p.knob->GetPosition().y, w.Centre().y + 0.9f * reach, 1e-3);
  }
}

TEST_P(ColorPickerTest, TheTransparentSurroundIsNeverSampled) {
  const struct {
    float alpha;
    bool taken;
  } rule[] = {{0.0f, false}, {0.1f, false}, {0.1001f, true}, {1.0f, true}};
  for (const auto& r : rule) EXPECT_EQ(drawing::ColorPicker::IsOnDisc(r.alpha), r.taken) << r.alpha;

  DrawingScreen s(Mode());
  Wheel w(s);
  w.ScaleImage(1.5f);  // the whole quad within reach, its corners too
  w.OpenForStrokes();
  const float r = w.Radius();
  const Vector3 inside = w.OnWheel(0.55f * r, 0.2f * r);
  w.Tap(inside);
  const Color picked = w.Preview(3);
  ASSERT_EQ(picked, w.WheelPixel(w.picker->mousePosition));
  const float knobX = w.p.knob->GetPosition().x;
  // A corner of the quad lies outside the disc: alpha 0 there, the previews keep the colour.
  const Vector3 corner = w.OnWheel(0.93f * r, 0.93f * r);
  ASSERT_EQ(w.WheelPixel(corner).a, 0.0f);
  w.Down(corner);
  EXPECT_NEAR(w.p.knob->GetPosition().x, 0.1f * knobX + 0.9f * corner.x, 1e-3) << "the knob moves";
  for (size_t p = 0; p < 6; ++p) EXPECT_EQ(w.Preview(p), picked) << p;
}

TEST_P(ColorPickerTest, TheSetButtonGivesTheNextStrokeTheColourAndSwitchesRainbowModeOff) {
  DrawingScreen s(Mode());
  Wheel w(s);
  drawing::ColorPalletteControler* palette = s.parts.colors.palette.Get();
  const Color remembered{0.4f, 0.5f, 0.6f, 1};
  shell::PrefsConversions::SetColor("lastBackgroundColor", remembered);
  const Color background = s.BackgroundColor();
  w.OpenForStrokes();
  ASSERT_TRUE(palette->rainbowModeStatus);
  w.Tap(w.OnWheel(-0.45f * w.Radius(), 0.25f * w.Radius()));
  const Color picked = w.Preview(3);
  ASSERT_NE(picked, Color::White());
  const engine::Vector2 set = s.PointOf(w.p.setButton.Get());
  s.Down(set);
  EXPECT_EQ(w.picker->selectedColor, picked);
  EXPECT_TRUE(drawing::ColorPicker::colorChanged);
  s.Frames(1);  // the stroke engine takes it in its next frame
  EXPECT_EQ(s.sim->colorValue, picked) << "the stroke engine took it";
  EXPECT_FALSE(palette->rainbowModeStatus);
  EXPECT_TRUE(s.sim->upaliRainbowModePosleOvoga);
  EXPECT_TRUE(w.p.dialog->IsActiveSelf()) << "the press hands over, the release closes";
  s.Up(set);
  EXPECT_FALSE(w.p.dialog->IsActiveSelf());
  // A stroke colour leaves the remembered background and the plane as they were.
  EXPECT_EQ(shell::PrefsConversions::GetColor("lastBackgroundColor"), remembered);
  EXPECT_EQ(s.BackgroundColor(), background);
  s.Frames(3);
  EXPECT_EQ(s.sim->colorValue, picked) << "rainbow mode stays off";
}

TEST_P(ColorPickerTest, FromTheBackgroundChooserTheSetButtonPaintsAndStoresTheBackground) {
  DrawingScreen s(Mode());
  Wheel w(s);
  tools::SetBackgroundElements* backgrounds = s.parts.footer.backgrounds.Get();
  w.OpenForBackground();
  w.Tap(w.OnWheel(0.15f * w.Radius(), -0.6f * w.Radius()));
  const Color picked = w.Preview(3);
  ASSERT_NE(picked, Color::White());
  const Color strokeBefore = w.picker->selectedColor;
  const engine::Vector2 set = s.PointOf(w.p.setButton.Get());
  s.Down(set);
  EXPECT_EQ(w.picker->selectedColorForBackground, picked);
  EXPECT_EQ(w.picker->selectedColor, strokeBefore);
  EXPECT_TRUE(s.parts.colors.palette->rainbowModeStatus) << "strokes are not touched";
  s.Up(set);
  EXPECT_FALSE(w.p.dialog->IsActiveSelf());
  EXPECT_FALSE(backgrounds->chooseBackgroundOpened);
  EXPECT_EQ(s.BackgroundColor(), picked);
  EXPECT_EQ(shell::PrefsConversions::GetColor("lastBackgroundColor"), picked);
  // A later -1 (restore) paints it again from the store.
  backgrounds->SetBackgroundColor(0);
  backgrounds->SetBackgroundColor(-1);
  EXPECT_EQ(s.BackgroundColor(), picked);
}

TEST_P(ColorPickerTest, AWheelWithoutTextureLogsAnErrorAndEndsTheRoutine) {
  DrawingScreen s(Mode());
  Wheel w(s);
  w.p.plane->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->mainTexture = {};
  w.OpenForBackground();  // the pipette gives the header back
  ASSERT_FALSE(s.anim->headerIsHiden);
  const Color before = w.Preview(0);
  w.Down(w.OnWheel(0.3f * w.Radius()));
  EXPECT_TRUE(DrawingScreen::LogHas("error: the colour wheel's material has no readable texture"));
  EXPECT_EQ(w.Preview(0), before);
  EXPECT_FALSE(s.anim->headerIsHiden) << "the routine ended before hiding the header";
}
