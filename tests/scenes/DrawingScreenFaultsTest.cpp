// The drawing screen's dialogs, panels and header as a user trips over them: closing the colour
// dialog with its X, opening a dialog while the block is about to lift, the undo icon after a
// reset and after a stroke that ends on the footer, the colour wheel and the remembered
// background, and the Patterns tab after a sticker brush.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "drawing/ColorPalletteControler.h"
#include "drawing/DrawSim.h"
#include "drawing/HexToColorScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screen/AnimationController.h"
#include "shell/PrefsConversions.h"
#include "tests/scenes/PointerModes.h"

using drawing::DrawSim;
using engine::Node;

namespace scenes {
namespace {

constexpr int kW = 540, kH = 960;

engine::Color Hex(const char* hex) { return drawing::HexToColorScript::Convert(hex).ToColor(); }

app::HarnessOptions Options(PointerMode mode) {
  app::HarnessOptions o;
  o.width = kW;
  o.height = kH;
  o.scene = "2. MainScene";
  return OptionsFor(mode, o);
}

// The drawing screen, just opened.
struct Screen {
  app::Harness h;
  explicit Screen(const app::HarnessOptions& options) : h(options) {
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);
  }
  DrawSim& Sim() { return *h.Find("DrawSim")->GetComponent<DrawSim>(); }
  drawing::ColorPalletteControler& Palette() { return *Sim().colorControler; }
  size_t Strokes() { return h.GetEngine().Find("HolderForStep(Clone)")->GetChildCount(); }
  bool IsOpen(const std::string& name) { return h.GetEngine().Find(name)->IsActiveSelf(); }
  bool IsBlocked() { return IsOpen("GlobalBoxColider"); }
  bool IsHeaderHidden() {
    return h.GetEngine()
        .Find("HeaderObject")
        ->GetComponent<screen::AnimationController>()
        ->headerIsHiden;
  }
  engine::Color Label(const std::string& tab) {
    return h.Find(tab)->GetChild(1)->GetComponent<engine::ui::Label>()->color;
  }
  engine::Color UndoIcon() {
    return h.Find("UndoButton")->GetChild(0)->GetComponent<engine::ui::Image>()->color;
  }
  bool IsInteractable(const std::string& button) {
    return h.Find(button)->GetComponent<engine::ui::Button>()->interactable;
  }
  // A stroke across the canvas below the colour dialog's card and above the footer, where no
  // dialog takes the press.
  void StrokeBesideTheDialog() { h.Drag(100, 770, 440, 800, 6); }
  // A stroke in the middle of the canvas.
  void Stroke() { h.Drag(200, 420, 330, 520, 6); }
  // The window point where a node is seen.
  engine::Vector2 WindowPointOf(const std::string& node) {
    engine::Vector2 p;
    EXPECT_TRUE(app::Driver::NodeScreenPoint(*h.Find(node), p)) << node;
    return {p.x, static_cast<float>(kH - 1) - p.y};
  }
  // Drags on the colour wheel from its centre towards its top, picking a green-yellow.
  void PickOnTheWheel() {
    const engine::Vector2 c = WindowPointOf("Plane");
    h.Drag(c.x, c.y, c.x - 5, c.y - 120, 12);
  }
};

// Debug lines written since the last ClearLines that start with prefix.
size_t LinesStartingWith(const std::string& prefix) {
  const std::vector<std::string>& lines = engine::Log::Lines();
  return static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

class DrawingScreenFaultsTest : public ::testing::TestWithParam<PointerMode> {};

}  // namespace

// The X of the colour dialog runs the palette's close handling once: the header comes back, the
// Colors tab goes white, the unconfirmed swatch is dropped and the marker returns to the stroke
// colour, and the canvas takes strokes half a second later.
TEST_P(DrawingScreenFaultsTest, TheColourDialogsCloseButtonGivesTheCanvasBack) {
  Screen s(Options(GetParam()));
  ASSERT_TRUE(s.h.TapNode("ColorsButton"));
  ASSERT_TRUE(s.h.TapNode("Pen153"));  // rainbow mode off, a choice not confirmed
  engine::Log::ClearLines();
  ASSERT_TRUE(s.h.TapNode("CloseColorDialog"));
  EXPECT_FALSE(s.IsOpen("colorDialog"));
  EXPECT_EQ(LinesStartingWith("rainbowModeStatus: False"), 1u) << "the palette's close ran once";
  EXPECT_EQ(LinesStartingWith("lastSelectedPenIndex: "), 1u);
  EXPECT_EQ(LinesStartingWith("drawSimScript.colorValue: "), 1u);
  EXPECT_FALSE(s.IsHeaderHidden());
  EXPECT_EQ(s.Label("ColorsButton"), Hex("ffffff"));
  EXPECT_FALSE(s.Palette().setNewColor);
  // The stroke colour is a rainbow colour of page 15; the marker goes back to it.
  const int looked = s.Palette().lastSelectedPenIndex;
  EXPECT_EQ(looked, s.Palette().ConverColorToHex(s.Sim().colorValue));
  EXPECT_GE(looked, 150);
  EXPECT_LE(looked, 159);
  Node* page = s.Palette().arrayOfPalleteColors[15].Get();
  for (size_t slot = 0; slot < 10; ++slot)
    EXPECT_EQ(page->GetChild(slot)->GetChild(0)->GetChild(1)->IsActiveSelf(),
              static_cast<int>(slot) == looked % 10)
        << "slot " << slot;
  s.h.Wait(0.55);
  EXPECT_FALSE(s.IsBlocked());
  s.Stroke();
  EXPECT_EQ(s.Strokes(), 1u);
}

// A lift of the block still pending when a dialog opens, or set off while the colour dialog
// stays open, does not free the canvas under that dialog; closing the dialog does.
TEST_P(DrawingScreenFaultsTest, APendingLiftDoesNotFreeTheCanvasUnderAnOpenDialog) {
  struct Case {
    const char* what;
    void (*open)(Screen&);
  };
  const Case cases[] = {
      {"Colors opened within half a second of closing a panel",
       [](Screen& s) {
         ASSERT_TRUE(s.h.TapNode("BrushesButton"));
         ASSERT_TRUE(s.h.TapNode("BrushesButton"));  // closes: the block lifts in 0.5 s
         s.h.Wait(0.2);
         ASSERT_TRUE(s.h.TapNode("ColorsButton"));
       }},
      {"the rainbow help closed while the colour dialog is open",
       [](Screen& s) {
         ASSERT_TRUE(s.h.TapNode("ColorsButton"));
         ASSERT_TRUE(s.h.TapNode("InfoRainbowModeButton"));
         s.h.Wait(0.6);
         ASSERT_TRUE(s.h.TapNode("CloseRainbowModeHelpDialog"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s(Options(GetParam()));
    c.open(s);
    s.h.Wait(0.6);
    ASSERT_TRUE(s.IsOpen("colorDialog"));
    EXPECT_TRUE(s.IsBlocked());
    s.StrokeBesideTheDialog();
    EXPECT_EQ(s.Strokes(), 0u) << "no stroke under the open dialog";
    ASSERT_TRUE(s.h.TapNode("OkColorButton"));
    s.h.Wait(0.55);
    s.StrokeBesideTheDialog();
    EXPECT_EQ(s.Strokes(), 1u) << "the dialog closed: the canvas is back";
  }
}

// The undo icon is grey exactly when no stroke is left: after the reset dialog clears the
// canvas, and after a stroke that ends on the footer it turns white again.
TEST_P(DrawingScreenFaultsTest, TheUndoIconFollowsTheStrokesLeft) {
  {
    SCOPED_TRACE("reset through the dialog");
    Screen s(Options(GetParam()));
    s.Stroke();
    s.h.Wait(0.2);
    ASSERT_EQ(s.UndoIcon(), Hex("FFFFFFFF"));
    ASSERT_TRUE(s.h.TapNode("NewButton"));
    ASSERT_TRUE(s.IsOpen("ResetDialog"));
    ASSERT_TRUE(s.h.TapNode("OkButton"));
    s.h.Wait(0.2);
    EXPECT_EQ(s.Strokes(), 0u);
    EXPECT_EQ(s.UndoIcon(), Hex("676767FF")) << "nothing left to undo";
  }
  {
    SCOPED_TRACE("a stroke that ends on the footer after undoing everything");
    Screen s(Options(GetParam()));
    s.Stroke();
    ASSERT_TRUE(s.h.TapNode("UndoButton"));
    s.h.Wait(0.2);
    ASSERT_EQ(s.Strokes(), 0u);
    ASSERT_EQ(s.UndoIcon(), Hex("676767FF"));
    s.h.Drag(270, 500, 270, 930, 8);  // released over the Brushes and Patterns tabs
    s.h.Wait(0.2);
    ASSERT_EQ(s.Strokes(), 1u);
    EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF")) << "a stroke can be undone";
  }
}

// The colour wheel's set button for strokes leaves the remembered background alone.
TEST_P(DrawingScreenFaultsTest, AStrokeColourFromTheWheelKeepsTheRememberedBackground) {
  Screen s(Options(GetParam()));
  const engine::Color remembered = Hex("072207FF");
  shell::PrefsConversions::SetColor("lastBackgroundColor", remembered);
  ASSERT_TRUE(s.h.TapNode("ColorsButton"));
  ASSERT_TRUE(s.h.TapNode("ColorPickerButton"));
  s.PickOnTheWheel();
  ASSERT_TRUE(s.h.TapNode("ButtonSetColor"));
  s.h.Wait(0.6);
  ASSERT_FALSE(s.IsOpen("ColorPickerDialog"));
  EXPECT_FALSE(s.Palette().rainbowModeStatus) << "the colour went to the strokes";
  EXPECT_EQ(shell::PrefsConversions::GetColor("lastBackgroundColor"), remembered);
}

// After a sticker brush the Patterns tab stays grey and closed whatever closes a colour dialog,
// so a sticker stroke keeps its single copy.
TEST_P(DrawingScreenFaultsTest, APatternsTabGreyedByAStickerBrushStaysGrey) {
  struct Case {
    const char* what;
    void (*openAndClose)(Screen&);
  };
  const Case cases[] = {
      {"the colour dialog's OK",
       [](Screen& s) {
         ASSERT_TRUE(s.h.TapNode("ColorsButton"));
         ASSERT_TRUE(s.h.TapNode("OkColorButton"));
       }},
      {"the colour dialog's X",
       [](Screen& s) {
         ASSERT_TRUE(s.h.TapNode("ColorsButton"));
         ASSERT_TRUE(s.h.TapNode("CloseColorDialog"));
       }},
      {"the colour wheel's close",
       [](Screen& s) {
         ASSERT_TRUE(s.h.TapNode("ColorsButton"));
         ASSERT_TRUE(s.h.TapNode("ColorPickerButton"));
         ASSERT_TRUE(s.h.TapNode("closeDialog"));
       }},
      {"the colour wheel's set button",
       [](Screen& s) {
         ASSERT_TRUE(s.h.TapNode("ColorsButton"));
         ASSERT_TRUE(s.h.TapNode("ColorPickerButton"));
         s.PickOnTheWheel();
         ASSERT_TRUE(s.h.TapNode("ButtonSetColor"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s(Options(GetParam()));
    ASSERT_TRUE(s.h.TapNode("BrushesButton"));
    ASSERT_TRUE(s.h.TapNode("BrushElement3"));  // hearts, a sticker brush
    ASSERT_FALSE(s.IsInteractable("PatternsButton"));
    s.h.Wait(0.55);
    c.openAndClose(s);
    s.h.Wait(0.6);
    EXPECT_FALSE(s.IsInteractable("PatternsButton"));
    for (const char* tab : {"BackgroundButton", "BrushesButton", "ColorsButton"})
      EXPECT_TRUE(s.IsInteractable(tab)) << tab;
    s.h.TapNode("PatternsButton");
    EXPECT_FALSE(s.IsOpen("patternsScrollRect")) << "a grey tab does not open";
    s.h.TapNode("PatternElement3");  // 5 copies, had the panel opened
    s.h.Wait(0.55);
    s.Stroke();
    EXPECT_EQ(s.Strokes(), 1u);
    EXPECT_EQ(s.Sim().numberOfLines, 1) << "a sticker stroke keeps its single copy";
  }
}

INSTANTIATE_TEST_SUITE_P(Pointer, DrawingScreenFaultsTest, kPointerModes, PointerModeName);

}  // namespace scenes
