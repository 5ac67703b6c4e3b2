// The drawing screen's controls as a user meets them: the back key, undo with its icon, the reset
// dialog, backgrounds and the pipette, the colour wheel, and the pointing hand.
#include <gtest/gtest.h>

#include "app/Harness.h"
#include "drawing/ColorPalletteControler.h"
#include "drawing/ColorPicker.h"
#include "drawing/DrawSim.h"
#include "drawing/HexToColorScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/LineStrip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/PrefsConversions.h"
#include "tests/scenes/PointerModes.h"

using drawing::DrawSim;
using engine::Node;

namespace scenes {
namespace {

constexpr int kW = 540, kH = 960;

struct Screen {
  app::Harness h;
  explicit Screen(PointerMode mode, const std::string& dataDir = {})
      : h([&] {
          app::HarnessOptions o = OptionsFor(mode);
          o.width = kW;
          o.height = kH;
          o.scene = "2. MainScene";
          o.dataDir = dataDir;
          return o;
        }()) {
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);
  }
  DrawSim& Sim() { return *h.Find("DrawSim")->GetComponent<DrawSim>(); }
  size_t Strokes() { return h.GetEngine().Find("HolderForStep(Clone)")->GetChildCount(); }
  bool IsOpen(const std::string& name) { return h.GetEngine().Find(name)->IsActiveSelf(); }
  void Stroke() { h.Drag(200, 420, 330, 520, 6); }
  engine::Color UndoIcon() { return h.Find("UndoButton")->GetChild(0)->GetComponent<engine::ui::Image>()->color; }
  engine::Color BackgroundColor() {
    return h.GetEngine().Find("Background")->GetComponent<engine::SpriteRenderer>()->GetColor();
  }
  // A window point where a world point is seen.
  engine::Vector2 WindowPointOf(const std::string& node) {
    engine::Vector2 p;
    EXPECT_TRUE(app::Driver::NodeScreenPoint(*h.Find(node), p));
    return {p.x, static_cast<float>(kH - 1) - p.y};
  }
};

engine::Color Hex(const char* hex) { return drawing::HexToColorScript::Convert(hex).ToColor(); }

}  // namespace

// Every case runs with the mouse and with a finger.
class MainSceneControlsTest : public ::testing::TestWithParam<PointerMode> {};
INSTANTIATE_TEST_SUITE_P(Pointer, MainSceneControlsTest, kPointerModes, PointerModeName);

TEST_P(MainSceneControlsTest, BackKeyClosesTheOpenPanelAndDrawingComesBack) {
  Screen s(GetParam());
  s.h.TapNode("PatternsButton");
  ASSERT_TRUE(s.IsOpen("patternsScrollRect"));
  s.h.Key("Back");
  EXPECT_FALSE(s.IsOpen("patternsScrollRect"));
  s.h.Wait(0.55);
  s.Stroke();
  EXPECT_EQ(s.Strokes(), 1u);
}

TEST_P(MainSceneControlsTest, ATapOnTheCanvasClosesTheOpenPanelWithoutDrawing) {
  Screen s(GetParam());
  s.h.TapNode("BrushesButton");
  ASSERT_TRUE(s.IsOpen("brushesScrollRect"));
  s.h.Tap(270, 300);
  EXPECT_FALSE(s.IsOpen("brushesScrollRect"));
  EXPECT_EQ(s.Strokes(), 0u);
  s.h.Wait(0.55);
  s.Stroke();
  EXPECT_EQ(s.Strokes(), 1u);
}

TEST_P(MainSceneControlsTest, TwoStrokesTwoUndosAndTheUndoIconFollows) {
  Screen s(GetParam());
  s.h.Wait(0.2);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF")) << "nothing to undo: grey";
  s.Stroke();
  s.Stroke();
  s.h.Wait(0.2);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF"));
  s.h.TapNode("UndoButton");
  s.h.Wait(0.2);
  EXPECT_EQ(s.Strokes(), 1u);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF"));
  s.h.TapNode("UndoButton");
  s.h.Wait(0.2);
  EXPECT_EQ(s.Strokes(), 0u);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF"));
}

TEST_P(MainSceneControlsTest, ResetDialogCancelsClearsAndRemembersNotToAsk) {
  Screen s(GetParam());
  s.Stroke();
  s.h.TapNode("NewButton");
  ASSERT_TRUE(s.IsOpen("ResetDialog"));
  s.h.TapNode("CancelButton");
  EXPECT_FALSE(s.IsOpen("ResetDialog"));
  EXPECT_EQ(s.Strokes(), 1u) << "cancel keeps the drawing";
  s.h.Wait(0.55);
  s.h.TapNode("NewButton");
  s.h.TapNode("NeverAskMeAgainBUtton");
  EXPECT_TRUE(s.h.Find("NeverAskMeAgainBUtton")->GetChild(0)->IsActiveSelf()) << "the tick shows";
  s.h.TapNode("OkButton");
  s.h.Frames(1);
  EXPECT_EQ(s.Strokes(), 0u);
  EXPECT_TRUE(shell::PrefsConversions::GetBool("NeverAskMeAgain"));
  // From now on the new button clears at once.
  s.h.Wait(0.55);
  s.Stroke();
  s.h.TapNode("NewButton");
  s.h.Frames(1);
  EXPECT_FALSE(s.IsOpen("ResetDialog"));
  EXPECT_EQ(s.Strokes(), 0u);
}

TEST_P(MainSceneControlsTest, BackgroundColoursAndThePipette) {
  Screen s(GetParam());
  s.h.TapNode("BackgroundButton");
  ASSERT_TRUE(s.h.TapNode("BackgroundColorElement2"));
  EXPECT_EQ(s.BackgroundColor(), Hex("072207FF"));
  EXPECT_FALSE(s.IsOpen("backgroundScrollRect"));
  // The pipette is the last element: it opens the colour wheel for the background.
  s.h.Wait(0.55);
  s.h.TapNode("BackgroundButton");
  auto* holder = s.h.Find("backgroundHolder");
  const std::string pipette = "BackgroundColorElement" + std::to_string(holder->GetChildCount() - 1);
  // Scroll the row to its end (resting before each release, so it does not coast), then tap.
  const engine::Vector2 row = s.WindowPointOf("backgroundScrollRect");
  for (int k = 0; k < 3; ++k) {
    s.h.Down(500, row.y);
    for (int i = 1; i <= 20; ++i) s.h.Move(500.0f - 22.0f * static_cast<float>(i), row.y);
    s.h.Frames(8);
    s.h.Up(60, row.y);
  }
  ASSERT_TRUE(s.h.TapNode(pipette));
  ASSERT_TRUE(s.IsOpen("ColorPickerDialog"));
  // Drag on the wheel near its right edge (red), then set.
  const engine::Vector2 c = s.WindowPointOf("Plane");
  s.h.Drag(c.x, c.y, c.x + 120, c.y, 12);
  s.h.TapNode("ButtonSetColor");
  s.h.Frames(2);
  EXPECT_FALSE(s.IsOpen("ColorPickerDialog"));
  const engine::Color bg = s.BackgroundColor();
  EXPECT_GT(bg.r, 0.8f);
  EXPECT_LT(bg.g, 0.5f);
  EXPECT_EQ(shell::PrefsConversions::GetColor("lastBackgroundColor"), bg) << "the picked colour is remembered";
}

TEST_P(MainSceneControlsTest, AColourFromTheWheelReachesTheNextStrokeAndEndsRainbowMode) {
  Screen s(GetParam());
  s.h.TapNode("ColorsButton");
  ASSERT_TRUE(s.h.TapNode("ColorPickerButton"));
  ASSERT_TRUE(s.IsOpen("ColorPickerDialog"));
  EXPECT_FALSE(s.IsOpen("colorDialog"));
  const engine::Vector2 c = s.WindowPointOf("Plane");
  s.h.Drag(c.x, c.y, c.x - 5, c.y - 120, 12);  // up: towards green-yellow
  s.h.TapNode("ButtonSetColor");
  s.h.Wait(0.6);
  EXPECT_FALSE(s.Sim().colorControler->rainbowModeStatus);
  s.Stroke();
  const auto* strip = s.h.GetEngine().Find("HolderForStep(Clone)")->GetChild(0)->GetChild(0)->GetChild(0)
                          ->GetComponent<engine::LineStrip>();
  const engine::Color picked = s.h.Find("Knob")->GetComponent<drawing::ColorPicker>()->selectedColor;
  EXPECT_EQ(strip->StartColor(), picked);
  EXPECT_GT(picked.g, 0.6f);
  EXPECT_LT(picked.b, 0.5f);
}

TEST_P(MainSceneControlsTest, TheBrightnessSliderFollowsTheFingerWithinItsTrack) {
  Screen s(GetParam());
  s.h.TapNode("ColorsButton");
  s.h.TapNode("ColorPickerButton");
  const engine::Vector2 k = s.WindowPointOf("MoveSlider");
  // Far beyond the left end: the knob eases to the left marker and stops there.
  s.h.Down(k.x, k.y);
  for (int i = 1; i <= 60; ++i) s.h.Move(k.x - 6.0f * static_cast<float>(i), k.y);
  s.h.Frames(40);  // held out there
  const float left = s.h.GetEngine().Find("levo")->GetPosition().x;
  EXPECT_NEAR(s.h.Find("MoveSlider")->GetPosition().x, left, 0.05f);
  EXPECT_GE(s.h.Find("MoveSlider")->GetPosition().x, left - 1e-4f);
  // Back inside the track the previews take the ramp's colour under the knob: a grey.
  const float mid = (k.x + s.WindowPointOf("levo").x) * 0.5f;
  for (int i = 0; i < 40; ++i) s.h.Move(mid, k.y);
  s.h.Up(mid, k.y);
  const engine::Color c = s.h.Find("color_bg_active")->GetComponent<engine::SpriteRenderer>()->GetColor();
  EXPECT_NEAR(c.r, c.g, 0.02f);
  EXPECT_GT(c.r, 0.1f);
  EXPECT_LT(c.r, 0.9f);
}

TEST_P(MainSceneControlsTest, ThePointingHandShowsOnAFirstEntryUntilTheFirstTap) {
  {
    Screen s(GetParam());
    EXPECT_FALSE(s.IsOpen("helperHand"));
    s.h.Wait(3.1);
    EXPECT_TRUE(s.IsOpen("helperHand")) << "3 s into a first entry";
  }
  {
    Screen s(GetParam());
    s.h.Wait(1.0);
    s.Stroke();
    s.h.Wait(12.5);
    EXPECT_FALSE(s.IsOpen("helperHand")) << "a tap before it shows keeps it away";
  }
}

// A touch the system takes back (cancelled) is no tap: the tab it went down on does not open,
// and the stroke it was drawing ends there and is kept, with nothing left in progress.
TEST(MainSceneTouchTest, ACancelledTouchIsNoTapAndEndsItsStroke) {
  Screen s(PointerMode::Touch);
  using engine::Input;
  using engine::TouchPhase;
  engine::Vector2 tab;
  ASSERT_TRUE(app::Driver::NodeScreenPoint(*s.h.Find("BrushesButton"), tab));
  Input::QueueTouch(0, TouchPhase::Began, tab);
  s.h.Frames(1);
  Input::QueueTouch(0, TouchPhase::Canceled, tab);
  s.h.Frames(2);
  EXPECT_FALSE(s.IsOpen("brushesScrollRect"));
  const engine::Vector2 a{200, 540}, b{260, 500};  // on the canvas
  Input::QueueTouch(0, TouchPhase::Began, a);
  s.h.Frames(1);
  Input::QueueTouch(0, TouchPhase::Moved, b);
  s.h.Frames(1);
  Input::QueueTouch(0, TouchPhase::Canceled, b);
  s.h.Frames(1);
  EXPECT_EQ(s.Strokes(), 1u);
  EXPECT_FALSE(s.Sim().clickOnColider);
  s.Stroke();
  EXPECT_EQ(s.Strokes(), 2u);
}

}  // namespace scenes
