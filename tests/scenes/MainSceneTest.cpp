// The drawing screen as a user meets it: footer tabs, panels, choices that reconfigure the
// stroke engine, the colour dialog, and golden images of the open panels.
#include "scenes/MainScene.h"

#include <gtest/gtest.h>

#include "app/Harness.h"
#include "drawing/ColorPalletteControler.h"
#include "drawing/DrawSim.h"
#include "drawing/HexToColorScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineStrip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/scenes/Golden.h"
#include "tests/scenes/PointerModes.h"
#include "tools/SetBrushComponent.h"

using drawing::DrawSim;
using drawing::TypeOfLine;
using engine::Node;

namespace scenes {
namespace {

// Holds one freshly started app on the drawing screen, so strokes, open panels and the chosen
// brush do not carry over from one case to the next. The nodes are looked up by name on each call
// rather than kept.
struct Screen {
  app::Harness h;
  explicit Screen(PointerMode mode, int w = 540, int h_ = 960)
      : h([&] {
          app::HarnessOptions o = OptionsFor(mode);
          o.width = w;
          o.height = h_;
          o.scene = "2. MainScene";
          return o;
        }()) {
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // start is reported here and the case runs on.
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);
  }
  DrawSim& Sim() { return *h.Find("DrawSim")->GetComponent<DrawSim>(); }
  // Each stroke adds one child to this node, so its child count is the number of strokes on the
  // canvas. Below a step come its copies, and deeper still the strip or stamp that is drawn.
  Node* Steps() { return h.GetEngine().Find("HolderForStep(Clone)"); }
  // The blocker node is active while a panel is open and for half a second after it closes.
  // Strokes reach the canvas only once it is inactive.
  bool IsBlocked() { return h.GetEngine().Find("GlobalBoxColider")->IsActiveSelf(); }
  // Relies on the order of the tab's children: the label has to stay at index 1.
  engine::Color LabelColor(const std::string& tab) {
    return h.Find(tab)->GetChild(1)->GetComponent<engine::ui::Label>()->color;
  }
  // A stroke in the middle of the canvas.
  void Stroke() { h.Drag(200, 420, 330, 520, 6); }
  // Scrolls a panel row by dragging across it, right to left, resting before the release so
  // that it does not coast on.
  void ScrollPanel(const std::string& panel, float pixels) {
    engine::Vector2 p;
    // A failure here leaves only this helper, and the case that called it goes on.
    ASSERT_TRUE(app::Driver::NodeScreenPoint(*h.Find(panel), p));
    // NodeScreenPoint counts y from the bottom, while the harness pointer calls count it from the
    // top, so y is turned over: 100 becomes 859. The fixed 960 ties this helper to the default
    // window height.
    const float y = static_cast<float>(960 - 1) - p.y;
    h.Down(520, y);
    // Twenty equal steps make a drag rather than a jump. With 450 pixels each step is 22.5 and the
    // pointer ends at x = 70, so distances up to 520 stay inside the window.
    for (int i = 1; i <= 20; ++i) h.Move(520 - pixels * static_cast<float>(i) / 20.0f, y);
    h.Frames(8);
    h.Up(520 - pixels, y);
  }
};

// A tab's label is white while its panel is closed and yellow while it is open. The comparisons
// are exact, so a changed shade in the app has to be changed here too.
const engine::Color kWhite = drawing::HexToColorScript::Convert("ffffff").ToColor();
const engine::Color kYellow = drawing::HexToColorScript::Convert("ffe006").ToColor();

}  // namespace

// Every case runs with the mouse and with a finger.
class MainSceneTest : public ::testing::TestWithParam<PointerMode> {};
INSTANTIATE_TEST_SUITE_P(Pointer, MainSceneTest, kPointerModes, PointerModeName);

TEST_P(MainSceneTest, BrushesTabOpensAndClosesItsPanelAndBlocksDrawingMeanwhile) {
  Screen s(GetParam());
  ASSERT_TRUE(s.h.TapNode("BrushesButton"));
  EXPECT_TRUE(s.h.Find("brushesScrollRect")->IsActiveInHierarchy());
  EXPECT_TRUE(s.IsBlocked());
  EXPECT_EQ(s.LabelColor("BrushesButton"), kYellow);
  // The press lands on the canvas beside the panel. It is spent on closing the panel, and the rest
  // of the same drag must not draw either.
  s.Stroke();
  EXPECT_EQ(s.Steps()->GetChildCount(), 0u) << "no stroke while a panel is open";
  EXPECT_FALSE(s.h.GetEngine().Find("brushesScrollRect")->IsActiveSelf()) << "the press closed the panel";
  // Slightly longer than the half second for which drawing stays blocked after a panel closes.
  s.h.Wait(0.55);
  ASSERT_TRUE(s.h.TapNode("BrushesButton"));
  EXPECT_TRUE(s.h.Find("brushesScrollRect")->IsActiveInHierarchy());
  ASSERT_TRUE(s.h.TapNode("BrushesButton"));
  EXPECT_FALSE(s.h.GetEngine().Find("brushesScrollRect")->IsActiveSelf());
  EXPECT_EQ(s.LabelColor("BrushesButton"), kWhite);
  // Read straight after the closing tap, with no wait between, because the delay itself is what is
  // checked.
  EXPECT_TRUE(s.IsBlocked()) << "drawing comes back half a second later";
  s.h.Wait(0.55);
  EXPECT_FALSE(s.IsBlocked());
  s.Stroke();
  EXPECT_EQ(s.Steps()->GetChildCount(), 1u);
  // A press on the footer is the footer's, not the canvas's.
  s.h.Drag(100, 940, 200, 945, 4);
  // The count is still the one stroke made above. The drag runs about 20 pixels above the bottom
  // edge of the 960-pixel window, inside the footer.
  EXPECT_EQ(s.Steps()->GetChildCount(), 1u);
}

TEST_P(MainSceneTest, OpeningPatternsClosesBrushesAndOnlyPatternsIsHighlighted) {
  Screen s(GetParam());
  s.h.TapNode("BrushesButton");
  // Tapped with the brushes still open and no wait, so one panel closes as the other opens. The
  // blocker has to be on after the change.
  s.h.TapNode("PatternsButton");
  EXPECT_FALSE(s.h.GetEngine().Find("brushesScrollRect")->IsActiveSelf());
  EXPECT_TRUE(s.h.Find("patternsScrollRect")->IsActiveInHierarchy());
  EXPECT_EQ(s.LabelColor("PatternsButton"), kYellow);
  EXPECT_EQ(s.LabelColor("BrushesButton"), kWhite);
  EXPECT_TRUE(s.IsBlocked());
}

TEST_P(MainSceneTest, AStickerBrushStampsOneCopyAndGreysOutPatterns) {
  Screen s(GetParam());
  s.h.TapNode("BrushesButton");
  ASSERT_TRUE(s.h.TapNode("BrushElement3"));  // hearts
  EXPECT_FALSE(s.h.GetEngine().Find("brushesScrollRect")->IsActiveSelf()) << "a choice closes the panel";
  EXPECT_EQ(s.Sim().lineType, TypeOfLine::Sticker);
  // A sticker is stamped once whatever pattern is set, which is why the patterns tab turns grey
  // with this choice.
  EXPECT_EQ(s.Sim().numberOfLines, 1);
  auto* patternsTab = s.h.Find("PatternsButton")->GetComponent<engine::ui::Button>();
  EXPECT_FALSE(patternsTab->interactable);
  s.h.TapNode("PatternsButton");
  EXPECT_FALSE(s.h.GetEngine().Find("patternsScrollRect")->IsActiveSelf()) << "a grey tab does not open";
  s.h.Wait(0.55);
  // Pressed and held for three frames without moving: holding still must leave one stamp, not one
  // for each frame.
  s.h.Down(250, 450);
  s.h.Frames(3);
  s.h.Up(250, 450);
  Node* step = s.Steps()->GetChild(0);
  ASSERT_EQ(step->GetChildCount(), 2u) << "one copy pivot and one stamp";
  // The stamp is the step's second child, after the copy pivot, and its sprite sits one level
  // further down.
  const auto* stamp = step->GetChild(1)->GetChild(0)->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(stamp->GetSprite(), nullptr);
  EXPECT_NE(stamp->GetSprite()->name.find("heart"), std::string::npos);
}

TEST_P(MainSceneTest, ALineBrushAfterAPatternDrawsThatManyCopiesWithItsMaterial) {
  Screen s(GetParam());
  s.h.TapNode("PatternsButton");
  // The pattern is chosen before the brush, to show that picking a line brush keeps the number of
  // copies already set.
  ASSERT_TRUE(s.h.TapNode("PatternElement3"));  // 5 copies
  s.h.Wait(0.55);
  s.h.TapNode("BrushesButton");
  // The wanted brush lies far along the row, so three drags totalling 1200 pixels bring it on
  // screen before it is tapped.
  s.ScrollPanel("brushesScrollRect", 450);
  s.ScrollPanel("brushesScrollRect", 450);
  s.ScrollPanel("brushesScrollRect", 300);
  ASSERT_TRUE(s.h.TapNode("BrushElement12"));
  EXPECT_EQ(s.Sim().lineType, TypeOfLine::Line);
  EXPECT_EQ(s.Sim().numberOfLines, 5);
  EXPECT_FALSE(s.Sim().mandalaMod);
  EXPECT_FLOAT_EQ(s.Sim().lineWidth, 0.2f);
  auto* brushes = s.h.Find("DrawingTools")->GetComponent<tools::SetBrushComponent>();
  // Compares the pointers, not the contents: the stroke engine must use the very material held in
  // the brush list.
  EXPECT_EQ(s.Sim().lineMaterial.Get(), brushes->materialArray[4].Get());
  EXPECT_EQ(s.Sim().lineMaterial->name, "dashed");
  EXPECT_TRUE(s.h.Find("PatternsButton")->GetComponent<engine::ui::Button>()->interactable);
  s.h.Wait(0.55);
  s.Stroke();
  // The step has one child for each copy, so the five copies of the pattern show up as five
  // children.
  EXPECT_EQ(s.Steps()->GetChild(0)->GetChildCount(), 5u);
}

// In a real window a fast stroke has moved on between the press and the frame that sees it, and
// again before the first held frame: the stroke still begins where the press went down.
TEST_P(MainSceneTest, AFastStrokeBeginsWhereThePressWentDown) {
  Screen s(GetParam());
  // A single copy leaves one strip in the step, whose points can be compared directly with the
  // pointer's.
  s.Sim().numberOfLines = 1;
  const bool touch = GetParam() == PointerMode::Touch;
  // Screen points, lower-left origin, on the canvas.
  const engine::Vector2 a{200, 540}, b{240, 560}, c{280, 580};
  // These three helpers queue events straight into the input and run no frame themselves, so the
  // case decides which events share a frame.
  auto press = [&](engine::Vector2 p) {
    touch ? engine::Input::QueueTouch(0, engine::TouchPhase::Began, p)
          : engine::Input::QueueMouseButton(0, true, p);
  };
  auto move = [&](engine::Vector2 p) {
    touch ? engine::Input::QueueTouch(0, engine::TouchPhase::Moved, p)
          : engine::Input::QueueMouseMove(p);
  };
  auto release = [&](engine::Vector2 p) {
    touch ? engine::Input::QueueTouch(0, engine::TouchPhase::Ended, p)
          : engine::Input::QueueMouseButton(0, false, p);
  };
  // The drawing plane's distance from the camera. The expected points must be projected at this
  // same depth to be comparable with the strip's.
  const float depth = s.Sim().zAxisOffset;
  // The first frame sees the press at A with the pointer already at B, the second sees it at C,
  // and the third sees the release. The strip must hold A and C: B is where the pointer was when
  // the press was noticed, and a stroke begun there would be wrong.
  press(a);
  move(b);
  s.h.Frames(1);
  move(c);
  s.h.Frames(1);
  release(c);
  s.h.Frames(1);
  ASSERT_EQ(s.Steps()->GetChildCount(), 1u) << "the press at A was on the canvas";
  const auto* strip =
      s.Steps()->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<engine::LineStrip>();
  // Stops the case on any other count, since the loop below reads exactly the points 0 and 1.
  ASSERT_EQ(strip->GetPositionCount(), 2) << "the press point and one held frame";
  const engine::Camera* camera = engine::Camera::Main();
  for (int i = 0; i < 2; ++i) {
    const engine::Vector2 p = i == 0 ? a : c;
    const engine::Vector3 expected = camera->ScreenToWorldPoint({p.x, p.y, depth});
    EXPECT_NEAR(strip->GetPosition(i).x, expected.x, 1e-3f) << i;
    EXPECT_NEAR(strip->GetPosition(i).y, expected.y, 1e-3f) << i;
  }
}

TEST_P(MainSceneTest, AColourFromThePaletteReachesTheNextStroke) {
  Screen s(GetParam());
  ASSERT_TRUE(s.h.TapNode("ColorsButton"));
  EXPECT_TRUE(s.h.Find("colorDialog")->IsActiveInHierarchy());
  EXPECT_EQ(s.LabelColor("ColorsButton"), kYellow);
  // The dialog opens on palette 15, where this pen is shown, so no arrow has to be tapped first.
  ASSERT_TRUE(s.h.TapNode("Pen153"));
  auto* palette = s.Sim().colorControler.Get();
  EXPECT_EQ(palette->pomPenIndex, 153);
  // Rainbow mode is on when the screen is entered. Choosing a pen has to end it, or the stroke
  // would not keep the pen's colour.
  EXPECT_FALSE(palette->rainbowModeStatus);
  EXPECT_TRUE(s.h.Find("Pen153")->GetChild(0)->GetChild(1)->IsActiveSelf()) << "the marker shows the choice";
  ASSERT_TRUE(s.h.TapNode("OkColorButton"));
  EXPECT_FALSE(s.h.GetEngine().Find("colorDialog")->IsActiveSelf());
  s.h.Wait(0.55);
  s.Stroke();
  const engine::Color expected = drawing::HexToColorScript::Convert("F896B6FF").ToColor();
  const auto* strip = s.Steps()->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<engine::LineStrip>();
  EXPECT_EQ(strip->StartColor(), expected);
}

TEST_P(MainSceneTest, ThePaletteArrowsPageAndTheRainbowSwitchTurns) {
  Screen s(GetParam());
  s.h.TapNode("ColorsButton");
  EXPECT_EQ(s.Sim().indexOfShownPallete, 15);
  s.h.TapNode("ArrowRight");
  EXPECT_EQ(s.Sim().indexOfShownPallete, 16);
  EXPECT_TRUE(s.h.Find("OnePalleteHolder16")->IsActiveInHierarchy());
  // Two taps, from 16 through 15 to 14, so paging is also checked to the left of the starting
  // palette.
  s.h.TapNode("ArrowLeft");
  s.h.TapNode("ArrowLeft");
  EXPECT_EQ(s.Sim().indexOfShownPallete, 14);
  // The switch shows rainbow on; tapping it turns rainbow mode off, and back.
  ASSERT_TRUE(s.h.TapNode("RainbowModeOn"));
  EXPECT_FALSE(s.Sim().colorControler->rainbowModeStatus);
  ASSERT_TRUE(s.h.TapNode("RainbowModeOff"));
  EXPECT_TRUE(s.Sim().colorControler->rainbowModeStatus);
}

TEST_P(MainSceneTest, TheRainbowHelpOpensAndClosesBackToThePalette) {
  Screen s(GetParam());
  s.h.TapNode("ColorsButton");
  ASSERT_TRUE(s.h.TapNode("InfoRainbowModeButton"));
  // The help and the palette change places over a short time, so each direction gets 0.6 s before
  // it is checked.
  s.h.Wait(0.6);
  EXPECT_TRUE(s.h.Find("RainbowModeHelpDialog")->IsActiveInHierarchy());
  EXPECT_FALSE(s.h.GetEngine().Find("BackgroundObject")->IsActiveSelf()) << "the palette hides under the help";
  ASSERT_TRUE(s.h.TapNode("CloseRainbowModeHelpDialog"));
  s.h.Wait(0.6);
  EXPECT_FALSE(s.h.GetEngine().Find("RainbowModeHelpDialog")->IsActiveSelf());
  EXPECT_TRUE(s.h.Find("BackgroundObject")->IsActiveInHierarchy());
  EXPECT_FALSE(s.h.GetEngine().Find("ColorPickerDialog")->IsActiveSelf()) << "the closing tap opened nothing else";
  EXPECT_TRUE(s.h.Find("colorDialog")->IsActiveInHierarchy());
}

// Golden images at 540 x 960: the brush panel and the colour dialog, open over one stroke.
TEST_P(MainSceneTest, BrushPanelMatchesTheGoldenImage) {
  Screen s(GetParam());
  // The image must come out the same on every run, so rainbow mode is switched off and a fixed
  // colour is set. The stroke comes before the tab is tapped because an open panel blocks drawing.
  s.Sim().colorControler->RainbowModeControler(false);
  s.Sim().colorValue = {0.3f, 0.7f, 1.0f, 1.0f};
  s.Stroke();
  s.h.TapNode("BrushesButton");
  s.h.Wait(0.4);
  // Both pointer modes pass the same image name, so mouse and finger are held to the same picture.
  ExpectMatchesGolden(s.h, "main-brushes");
}

TEST_P(MainSceneTest, ColourDialogMatchesTheGoldenImage) {
  Screen s(GetParam());
  s.Sim().colorControler->RainbowModeControler(false);
  s.Sim().colorValue = {1.0f, 0.4f, 0.7f, 1.0f};
  s.Stroke();
  s.h.TapNode("ColorsButton");
  // Chosen after the stroke, so the line was drawn in the colour set above while the dialog shows
  // a marked pen.
  s.h.TapNode("Pen152");
  s.h.Wait(0.4);
  ExpectMatchesGolden(s.h, "main-colors");
}

}  // namespace scenes

namespace scenes {

// The drawing screen at the phone and tablet shapes it is made for: nothing it shows leaves the
// screen or covers another control.
TEST_P(MainSceneTest, LayoutFitsEveryScreenShape) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1080, 1920}, Size{1080, 2340}, Size{1200, 1920}, Size{1536, 2048},
                          Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Screen s(GetParam(), size.w, size.h);
    auto rect = [&](const std::string& name) { return s.h.Find(name)->GetComponent<engine::ui::RectTransform>()->ScreenRect(); };
    // Allows half a pixel over each edge, so that fractional layout positions do not fail the
    // check.
    auto inside = [&](const engine::Rect& r) {
      return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= size.w + 0.5f && r.y + r.height <= size.h + 0.5f;
    };
    // Footer tabs: on the screen, side by side, not overlapping.
    const char* tabs[4] = {"BackgroundButton", "BrushesButton", "PatternsButton", "ColorsButton"};
    // The names are listed from left to right, and each tab is compared with the one before it. If
    // one ends at x = 270, the next may start at 269.5 or later.
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(inside(rect(tabs[i]))) << tabs[i];
      if (i > 0) {
        EXPECT_LE(rect(tabs[i - 1]).x + rect(tabs[i - 1]).width, rect(tabs[i]).x + 0.5f);
      }
    }
    // Header buttons likewise.
    const char* buttons[5] = {"BackButton", "UndoButton", "NewButton", "SettingsButton", "ShareButton"};
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(inside(rect(buttons[i]))) << buttons[i];
      if (i > 0) {
        EXPECT_LE(rect(buttons[i - 1]).x + rect(buttons[i - 1]).width, rect(buttons[i]).x + 0.5f);
      }
    }
    // A panel opens between the footer and the header.
    s.h.TapNode("BrushesButton");
    const engine::Rect panel = rect("brushesScrollRect");
    EXPECT_TRUE(inside(panel));
    // Screen rectangles count y upwards, so the panel's y is its lower edge and must not lie below
    // the footer's top.
    EXPECT_GE(panel.y, rect("FooterObject").y + rect("FooterObject").height - 0.5f);
    s.h.TapNode("BrushesButton");
    // Lets the closed panel's block run out before the dialog is opened.
    s.h.Wait(0.55);
    // The colour dialog's controls are all on the screen, clear of the footer.
    s.h.TapNode("ColorsButton");
    const float footerTop = rect("FooterObject").y + rect("FooterObject").height;
    for (const char* name : {"CloseColorDialog", "ArrowLeft", "ArrowRight", "OkColorButton", "Pen150", "Pen159",
                             "RainbowModeOn", "ColorPickerButton"}) {
      engine::Vector2 p;
      ASSERT_TRUE(app::Driver::NodeScreenPoint(*s.h.Find(name), p)) << name;
      EXPECT_GT(p.x, 0.0f) << name;
      EXPECT_LT(p.x, static_cast<float>(size.w)) << name;
      EXPECT_GT(p.y, footerTop) << name;
      EXPECT_LT(p.y, static_cast<float>(size.h)) << name;
    }
    // The bars keep a sensible share of the height; the dialog stays a usable size.
    const float bars = rect("FooterObject").height + rect("HeaderObject").height;
    // On the 800 x 600 screen, for example, header and footer together may take at most 180
    // pixels.
    EXPECT_LE(bars, 0.3f * static_cast<float>(size.h));
    engine::Vector2 top, bottom;
    ASSERT_TRUE(app::Driver::NodeScreenPoint(*s.h.Find("CloseColorDialog"), top));
    ASSERT_TRUE(app::Driver::NodeScreenPoint(*s.h.Find("OkColorButton"), bottom));
    // The close button is at the top of the dialog and the OK button at the bottom, so their
    // distance stands for its height. It is measured against the shorter side: at least 216 pixels
    // at 1280 x 720 and 324 at 1080 x 1920.
    EXPECT_GE(top.y - bottom.y, 0.3f * static_cast<float>(std::min(size.w, size.h)));
  }
}

// On a screen of any shape the bars take every press on them, up to the screen's edges, and
// each tab opens what it names: nothing goes through to the canvas as a stroke.
TEST_P(MainSceneTest, BarsAndTabsTakeTheirPressesOnEveryScreenShape) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{540, 960}, Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Screen s(GetParam(), size.w, size.h);
    auto rect = [&](const std::string& name) {
      return s.h.Find(name)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    };
    // Window pixels from the top-left: the corners of the header and of the footer.
    const engine::Rect header = rect("HeaderObject"), footer = rect("FooterObject");
    const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
    // The rectangles count y from the bottom and Tap counts it from the top, hence the subtraction
    // from h. The header is pressed at half its height, the footer 4 pixels above its lower edge:
    // with a footer starting at 0 in a 960-pixel window, that is y = 956.
    const float headerY = h - (header.y + header.height * 0.5f);
    const float footerY = h - (footer.y + 4.0f);
    for (const engine::Vector2 p : {engine::Vector2{3, headerY}, engine::Vector2{w - 3, headerY},
                                    engine::Vector2{3, footerY}, engine::Vector2{w - 3, footerY}}) {
      s.h.Tap(p.x, p.y);
      // Outlasts the half-second block, so that a panel closed by one tap cannot hide a stroke let
      // through by the next.
      s.h.Wait(0.6);
      EXPECT_EQ(s.Steps()->GetChildCount(), 0u) << "a tap at " << p.x << ", " << p.y;
    }
    struct Tab {
      const char* tab;
      const char* opens;
    };
    for (const Tab t : {Tab{"BackgroundButton", "backgroundScrollRect"},
                        Tab{"BrushesButton", "brushesScrollRect"},
                        Tab{"PatternsButton", "patternsScrollRect"}, Tab{"ColorsButton", "colorDialog"}}) {
      ASSERT_TRUE(s.h.TapNode(t.tab));
      EXPECT_TRUE(s.h.GetEngine().Find(t.opens)->IsActiveSelf()) << t.tab;
      s.h.Key("Back");
      // Gives the canvas back before the next tab, so a press that slipped past that tab would
      // leave a stroke and fail the count below.
      s.h.Wait(0.6);
      EXPECT_FALSE(s.h.GetEngine().Find(t.opens)->IsActiveSelf()) << t.tab;
    }
    EXPECT_EQ(s.Steps()->GetChildCount(), 0u) << "no tab left a stroke";
    // Given as shares of the window so that it stays mid-canvas on every shape: from (320, 270) to
    // (480, 330) at 800 x 600. It also shows that the zero counts above came from the bars and
    // tabs and not from a canvas that had stopped drawing.
    s.h.Drag(0.4f * w, 0.45f * h, 0.6f * w, 0.55f * h, 6);
    EXPECT_EQ(s.Steps()->GetChildCount(), 1u) << "the canvas still draws";
  }
}

}  // namespace scenes
