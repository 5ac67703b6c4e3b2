// The colour dialog through the real drawing screen: a small dialog tree built with the engine
// (page and swatch templates, colliders carrying the pick names, the page dots, the footer and
// the dialog controllers) in front of the canvas, tapped through the real pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "drawing/ColorPalletteControler.h"
#include "drawing/DrawSim.h"
#include "drawing/HexToColorScript.h"
#include "drawing/NavigationDotsControler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineStrip.h"
#include "engine/render/SpriteRenderer.h"
#include "screen/AnimationController.h"
#include "screen/DialogController.h"
#include "screen/FooterController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"

using drawing::ColorPalletteControler;
using drawing::DrawSim;
using engine::Color;
using engine::Node;
using engine::SpriteRenderer;
using engine::Vector3;

namespace {

constexpr int kW = 270;  // a small screen keeps frames cheap; the world is 10 units high
constexpr int kH = 480;

// Runs expected colours through the same converter the palette's hex texts use, so the tests can
// compare colours for exact equality instead of within a tolerance.
Color Hex(const std::string& hex) { return drawing::HexToColorScript::Convert(hex).ToColor(); }

// Counts raises of enableDrawingEvent while its node is active.
class EnableDrawingProbe : public engine::Component {
 public:
  // Sits on an active node in the fixture. Tests read the count to tell whether a tap handed the
  // canvas back to drawing (OK and Cancel) or not (the picker button).
  ENGINE_COMPONENT(EnableDrawingProbe)
  int raised = 0;
  void OnEnable() override {
    shell::CustomEvents::enableDrawingEvent.Subscribe(this, &EnableDrawingProbe::Count);
  }
  // The event outlives a single fixture, and several tests build one fixture per case, so the
  // subscription has to end with the node's active time.
  void OnDisable() override {
    shell::CustomEvents::enableDrawingEvent.Unsubscribe(this, &EnableDrawingProbe::Count);
  }
  void Count() { ++raised; }
};

// The node name doubles as the pick name: a tap on the collider reaches the palette as that name.
// Positions are local to the parent, so a button under the help dialog moves with it.
Node* Button(const std::string& name, Node* parent, float x, float y, float w = 0.5f,
             float h = 0.4f) {
  Node* n = Node::Create(name, parent);
  n->SetLocalPosition({x, y, 0.0f});
  n->AddComponent<engine::BoxCollider>()->size = {w, h, 0.0f};
  return n;
}

// The drawing screen with the colour dialog open on page 15, as the footer's Colors tab leaves it.
struct ColorDialog {
  // The options have to be complete before the harness is constructed, hence the lambda called in
  // place. The harness is the first member, so it exists before the constructor body creates nodes
  // in its engine. The node and component pointers below do not own what they point to.
  app::Harness h{[] {
    app::HarnessOptions o;
    o.width = kW;
    o.height = kH;
    o.scene = "2. MainScene";
    return o;
  }()};
  ColorPalletteControler* palette = nullptr;
  drawing::NavigationDotsControler* dots = nullptr;
  screen::FooterController* footer = nullptr;
  screen::AnimationController* header = nullptr;
  screen::DialogController* dialogs = nullptr;
  EnableDrawingProbe* probe = nullptr;
  Node* dialog = nullptr;
  Node* picker = nullptr;
  Node* backdrop = nullptr;
  Node* help = nullptr;
  Node* dotsHolder = nullptr;
  Node* switchOff = nullptr;  // the rainbow switch's looks
  Node* switchOn = nullptr;
  engine::Sprite* chosenDot = nullptr;
  engine::Sprite* normalDot = nullptr;

  ColorDialog() {
    // EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);  // the stroke engine's Start has run
    engine::Engine& engine = h.GetEngine();

    // The dialog sits 20 units in front of the canvas; it starts closed.
    dialog = Node::Create("colorDialog");
    dialog->SetLocalPosition({0.0f, 0.0f, -20.0f});
    // Closed while it is built: the palette and the dots get their references first, and Open() at
    // the end shows the dialog with everything wired.
    dialog->SetActive(false);
    backdrop = Node::Create("BackgroundObject", dialog);
    Node* penParent = Node::Create("penParent", dialog);
    // Both looks of the switch lie on the same spot with one of them active, so a tap there
    // carries the name of the look showing. Tapping "RainbowModeOn" therefore turns the mode off.
    switchOff = Button("RainbowModeOff", dialog, 0.0f, 1.5f);
    switchOn = Button("RainbowModeOn", dialog, 0.0f, 1.5f);
    switchOff->SetActive(false);  // rainbow mode starts on: the switch shows its "on" look
    // At 270 by 480 pixels and 10 units of height the view is 5.625 units wide, so its edge is at
    // 2.81. The arrows reach out to 2.4 + 0.15 = 2.55 and stay tappable.
    Button("ArrowLeft", dialog, -2.4f, 0.1f, 0.3f, 0.6f);
    Button("ArrowRight", dialog, 2.4f, 0.1f, 0.3f, 0.6f);
    Button("OkColorButton", dialog, 1.0f, -1.5f);
    Button("CloseColorDialog", dialog, -1.0f, -1.5f);
    Button("ColorPickerButton", dialog, 0.0f, -2.3f);
    Button("InfoRainbowModeButton", dialog, 1.5f, 1.5f);
    help = Node::Create("RainbowModeHelpDialog", dialog);
    help->SetLocalPosition({0.0f, 0.0f, -1.0f});  // in front of the swatches
    Button("CloseRainbowModeHelpDialog", help, 0.0f, 3.0f);
    help->SetActive(false);
    dotsHolder = Node::Create("navigationButtonsHolder");
    picker = Node::Create("colorPickerDialog");
    picker->SetActive(false);

    Node* pageTemplate = Node::CreateTemplate("OnePalleteHolder");
    Node* swatch = Node::CreateTemplate("Pen");
    swatch->AddComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 0.0f};
    // The child order is relied on: child 0 of a swatch holds the looks, and within it child 0 is
    // the normal look and child 1 the selected one. MarkedSlots and the colour checks go by index,
    // not by name.
    Node* looks = Node::Create("looks", swatch);
    Node::Create("normal", looks)->AddComponent<SpriteRenderer>();
    Node* selected = Node::Create("selected", looks);
    selected->AddComponent<SpriteRenderer>();
    selected->SetActive(false);
    Node* dotTemplate = Node::CreateTemplate("navigationButton");
    Node::Create("picture", dotTemplate)->AddComponent<SpriteRenderer>();
    // Two empty sprites are enough, because the dots test compares only which of the two a dot
    // uses.
    chosenDot = engine.CreateAsset<engine::Sprite>();
    normalDot = engine.CreateAsset<engine::Sprite>();

    Node* screenNode = Node::Create("DrawingScreenControllers");
    footer = screenNode->AddComponent<screen::FooterController>();
    footer->colorDialog = dialog;
    // Set by hand, as no footer tab is tapped here. Starting from true is what makes the later
    // checks that OK and Cancel clear it mean something.
    footer->chooseColorDialogOpened = true;
    dialogs = screenNode->AddComponent<screen::DialogController>();
    probe = screenNode->AddComponent<EnableDrawingProbe>();
    // The drawing screen controller is asleep here, so that it does not answer
    // enableDrawingEvent by showing the header again: what the palette writes stays visible.
    Node* hudNode = Node::Create("HudControls");
    hudNode->SetActive(false);
    auto* hud = hudNode->AddComponent<screen::HudControls>();
    header = hudNode->AddComponent<screen::AnimationController>();
    hud->animController = header;

    palette = dialog->AddComponent<ColorPalletteControler>();
    palette->penParent = penParent;
    palette->onePalleteHolder = pageTemplate;
    palette->penTemplate = swatch;
    palette->drawSimScript = &Sim();
    palette->colorPickerDialog = picker;
    palette->rainbowModeOff = switchOff;
    palette->rainbowModeOn = switchOn;
    palette->thisDialog = dialog;
    palette->footerController = footer;
    palette->hudController = hud;
    palette->dialogController = dialogs;
    // Sized in advance here. The first test leaves the array empty before generating and also ends
    // with 22 entries.
    palette->arrayOfPalleteColors.resize(22);
    // The link runs both ways: the palette reads and writes the stroke engine's page index, and
    // the stroke engine takes the confirmed colour from the palette during a frame.
    Sim().colorControler = palette;
    // Has to come before Open(), which shows one of the pages built here.
    palette->GenerateColorsPallette();  // as the stroke engine's Start does

    dots = Node::Create("NavigationDots")->AddComponent<drawing::NavigationDotsControler>();
    dots->colorControler = palette;
    dots->drawSimScript = &Sim();
    dots->navigationButton = dotTemplate;
    dots->navigationButtonsHolder = dotsHolder;
    dots->choosenPalleteButton = chosenDot;
    dots->normalPalleteButton = normalDot;
    palette->navigationControler = dots;
    Open();
  }
  DrawSim& Sim() { return *h.Find("DrawSim")->GetComponent<DrawSim>(); }
  // Also reopens the dialog after OK or Cancel has closed it. It leaves the footer's
  // chooseColorDialogOpened as it is, so a test that checks the flag again must set it first.
  void Open() {
    dialog->SetActive(true);
    h.Frames(1);
  }
  // Valid for k from 0 to 21; there is no range check.
  Node* Page(int k) { return palette->arrayOfPalleteColors[static_cast<size_t>(k)].Get(); }
  // The slots of page k whose selected look is showing.
  std::vector<int> MarkedSlots(int k) {
    // Empty while rainbow mode is on, one slot after a pick. Comparing the whole list with one
    // expected slot also proves that no other swatch is still marked.
    std::vector<int> marked;
    Node* page = Page(k);
    for (size_t s = 0; s < page->GetChildCount(); ++s) {
      Node* looks = page->GetChild(s)->GetChild(0);
      EXPECT_NE(looks->GetChild(0)->IsActiveSelf(), looks->GetChild(1)->IsActiveSelf())
          << "one look at a time";
      if (looks->GetChild(1)->IsActiveSelf()) marked.push_back(static_cast<int>(s));
    }
    return marked;
  }
  // A tap that finds no target fails the test but does not stop it, so the expectations after it
  // still report.
  bool Tap(const std::string& name) {
    const bool found = h.TapNode(name);
    EXPECT_TRUE(found) << name;
    return found;
  }
  // Each tap on the canvas adds one step under the holder, so the stroke of tap i is child i,
  // counted from 0. The line itself lies two levels below its step.
  Color FirstStrokeColour(size_t step) {
    Node* steps = h.GetEngine().Find("HolderForStep(Clone)");
    return steps->GetChild(step)
        ->GetChild(0)
        ->GetChild(0)
        ->GetComponent<engine::LineStrip>()
        ->StartColor();
  }
};

// Compares whole lines, not parts of them: "INDEX JE: 1" must not be satisfied by "INDEX JE: 10",
// which slot 9 logs.
bool LogHas(const std::string& line) {
  const auto& lines = engine::Log::Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(ColorPalletteControlerTest, BuildsTwentyTwoPagesOfTenColouredSwatches) {
  // Before any page is shown: the pages where they were built.
  app::Harness h{[] {
    app::HarnessOptions o;
    o.width = kW;
    o.height = kH;
    o.scene = "2. MainScene";
    return o;
  }()};
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  Node* penParent = Node::Create("penParent");
  // Away from the origin on purpose: the pages are expected at world positions that do not include
  // this offset.
  penParent->SetLocalPosition({3.0f, 2.0f, -20.0f});
  Node* swatch = Node::CreateTemplate("Pen");
  Node* looks = Node::Create("looks", swatch);
  Node::Create("normal", looks)->AddComponent<SpriteRenderer>();
  Node::Create("selected", looks)->AddComponent<SpriteRenderer>();
  auto* palette = Node::Create("palette")->AddComponent<ColorPalletteControler>();
  palette->penParent = penParent;
  palette->onePalleteHolder = Node::CreateTemplate("OnePalleteHolder");
  palette->penTemplate = swatch;
  palette->GenerateColorsPallette();

  EXPECT_EQ(palette->numberOfColorHolders, 22);
  ASSERT_EQ(palette->listOfColorValues.size(), 220u);
  EXPECT_EQ(palette->listOfColorValues[37].colorIndex, 37);
  EXPECT_EQ(palette->listOfColorValues[37].colorValue, "879BCAFF");
  EXPECT_FALSE(palette->listOfColorValues[37].colorSet);
  ASSERT_EQ(penParent->GetChildCount(), 22u);
  ASSERT_EQ(palette->arrayOfPalleteColors.size(), 22u);
  size_t swatches = 0;
  for (int k = 0; k < 22; ++k) {
    Node* page = penParent->GetChild(static_cast<size_t>(k));
    EXPECT_EQ(palette->arrayOfPalleteColors[static_cast<size_t>(k)].Get(), page);
    EXPECT_EQ(page->GetName(), "OnePalleteHolder" + std::to_string(k));
    // Pages are built side by side, 6 units apart: page 0 at -60, page 15 at 30, page 21 at 66.
    // Showing a page later moves it to the middle of the dialog.
    EXPECT_NEAR(page->GetPosition().x, -60.0f + 6.0f * static_cast<float>(k), 1e-4f);
    EXPECT_NEAR(page->GetPosition().z, 1.0f, 1e-4f);
    swatches += page->GetChildCount();
  }
  EXPECT_EQ(swatches, 220u);
  // The running position ends one step beyond the last page: 66 + 6 = 72.
  EXPECT_EQ(palette->xPalletePos, -60 + 6 * 22);

  // Slot 7 of page 3: second row, third column, both looks in its colour, drawn at order 13.
  Node* pen37 = penParent->GetChild(3)->GetChild(7);
  EXPECT_EQ(pen37->GetName(), "Pen37");
  const Vector3 local = pen37->GetLocalPosition();
  EXPECT_NEAR(local.x, 0.0f, 1e-5f);
  EXPECT_NEAR(local.y, -0.26f, 1e-5f);
  // A shown page lies at z 1, so its swatches come to 1 - 1 = 0, level with the dialog's buttons
  // and behind the help dialog at -1.
  EXPECT_NEAR(local.z, -1.0f, 1e-5f);
  for (size_t look = 0; look < 2; ++look) {
    auto* sr = pen37->GetChild(0)->GetChild(look)->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sr->GetColor(), Hex("879BCAFF")) << look;
    EXPECT_EQ(sr->GetSortingOrder(), 13) << look;
  }
  // Names read back as palette indices: slot s of page k is "Pen" + k + s.
  for (const auto& [k, s, name] : std::vector<std::tuple<int, int, std::string>>{
           {0, 0, "Pen00"}, {0, 3, "Pen03"}, {15, 3, "Pen153"}, {21, 9, "Pen219"}})
    EXPECT_EQ(
        penParent->GetChild(static_cast<size_t>(k))->GetChild(static_cast<size_t>(s))->GetName(),
        name);
}

TEST(ColorPalletteControlerTest, OpeningShowsTheStrokeEnginesPageAlone) {
  ColorDialog d;
  EXPECT_EQ(d.Sim().indexOfShownPallete, 15);
  for (int k = 0; k < 22; ++k) EXPECT_EQ(d.Page(k)->IsActiveSelf(), k == 15) << k;
  EXPECT_EQ(d.Page(15)->GetLocalPosition(), (Vector3{0.0f, 0.0f, 1.0f}));
  // An index outside the pages hides them all and keeps the shown index.
  d.palette->ShowAppropriatePallete(22);
  for (int k = 0; k < 22; ++k) EXPECT_FALSE(d.Page(k)->IsActiveSelf()) << k;
  // The kept index still names a real page, so the next opening has something to show.
  EXPECT_EQ(d.Sim().indexOfShownPallete, 15);
  // The dialog reopens on the page last shown.
  d.dialog->SetActive(false);
  // Changed while the dialog is closed, which proves that opening reads the index from the stroke
  // engine rather than from a copy in the palette.
  d.Sim().indexOfShownPallete = 4;
  d.Open();
  EXPECT_TRUE(d.Page(4)->IsActiveSelf());
  EXPECT_FALSE(d.Page(15)->IsActiveSelf());
}

TEST(ColorPalletteControlerTest, TappingASwatchPreparesItsColourUntilOk) {
  struct Case {
    int page;
    std::string swatch;
    int index;
    std::string hex;
  };
  for (const Case& c : {Case{15, "Pen153", 153, "F896B6FF"}, Case{0, "Pen00", 0, "711963FF"},
                        Case{3, "Pen37", 37, "879BCAFF"}, Case{21, "Pen219", 219, "8D6622FF"}}) {
    // A new fixture for each case, so that the event count, the confirmed index and rainbow mode
    // start afresh.
    ColorDialog d;
    d.palette->ShowAppropriatePallete(c.page);
    // A value no swatch has. Without it, picking "Pen00" with index 0 could not be told from no
    // pick at all.
    d.palette->pomPenIndex = -1;
    // A press alone dispatches nothing: taps act on the release.
    d.h.Down(0, 0);
    d.h.Up(0, 0);
    // Press and release are sent separately at the swatch's projected centre, because Tap does
    // both and would hide which of them picks.
    Vector3 p = engine::Camera::Main()->WorldToScreenPoint(d.h.Find(c.swatch)->GetPosition());
    d.h.GetDriver().DownAtScreen({p.x, p.y});
    EXPECT_EQ(d.palette->pomPenIndex, -1) << c.swatch;
    d.h.GetDriver().UpAtScreen({p.x, p.y});
    EXPECT_EQ(d.palette->pomPenIndex, c.index) << c.swatch;
    EXPECT_EQ(d.palette->newSelectedColor, Hex(c.hex)) << c.swatch;
    EXPECT_EQ(d.MarkedSlots(c.page), std::vector<int>{c.index % 10}) << c.swatch;
    // Picking a swatch also leaves rainbow mode, which would otherwise go on choosing the stroke
    // colours.
    EXPECT_FALSE(d.palette->rainbowModeStatus);
    EXPECT_TRUE(d.switchOff->IsActiveSelf());
    EXPECT_FALSE(d.switchOn->IsActiveSelf());
    // Rainbow mode coloured the stroke engine up to this frame; from now on nothing changes it.
    d.Sim().colorValue = Color::White();
    d.h.Frames(3);
    EXPECT_EQ(d.Sim().colorValue, Color::White()) << "not taken before OK";
    EXPECT_EQ(d.palette->lastSelectedPenIndex, 0);

    d.Tap("OkColorButton");
    // OK only offers the colour by setting setNewColor; the stroke engine takes it in the next
    // frame. The check before this frame would still see white.
    d.h.Frames(1);
    EXPECT_EQ(d.Sim().colorValue, Hex(c.hex)) << c.swatch;
    EXPECT_FALSE(d.palette->setNewColor) << "the stroke engine clears it";
    EXPECT_EQ(d.palette->lastSelectedPenIndex, c.index);
    EXPECT_FALSE(d.dialog->IsActiveSelf());
    EXPECT_FALSE(d.footer->chooseColorDialogOpened);
    // Written by the palette itself, and still readable because the drawing screen's controller is
    // asleep.
    EXPECT_TRUE(d.header->headerIsHiden);
    EXPECT_EQ(d.probe->raised, 1);
  }
}

TEST(ColorPalletteControlerTest, ArrowsWrapAndTheShownPagesDotIsLarger) {
  struct Case {
    int from;
    std::string arrow;
    int to;
  };
  ColorDialog d;
  d.h.Frames(1);
  ASSERT_EQ(d.dotsHolder->GetChildCount(), 22u);
  EXPECT_EQ(d.dotsHolder->GetChild(0)->GetName(), "Element0");
  // The row runs from -2.0 in steps of 0.19 to -2.0 + 21 * 0.19 = 1.99, so 22 dots are centred on
  // the screen to within a hundredth of a unit.
  EXPECT_NEAR(d.dotsHolder->GetChild(0)->GetPosition().x, -2.0f, 1e-5f);
  EXPECT_NEAR(d.dotsHolder->GetChild(21)->GetPosition().x, -2.0f + 21 * 0.19f, 1e-4f);
  EXPECT_NEAR(d.dotsHolder->GetChild(21)->GetPosition().y, -1.0f, 1e-5f);
  for (const Case& c : {Case{0, "ArrowLeft", 21}, Case{21, "ArrowRight", 0},
                        Case{15, "ArrowLeft", 14}, Case{15, "ArrowRight", 16}}) {
    d.palette->ShowAppropriatePallete(c.from);
    d.Tap(c.arrow);
    EXPECT_EQ(d.Sim().indexOfShownPallete, c.to) << c.from << c.arrow;
    // All 22 pages and dots are checked after each step, so a page left visible or a dot left
    // large by the previous case is caught too.
    for (int k = 0; k < 22; ++k) {
      EXPECT_EQ(d.Page(k)->IsActiveSelf(), k == c.to) << k;
      Node* dot = d.dotsHolder->GetChild(static_cast<size_t>(k));
      const float scale = k == c.to ? 0.5f : 0.3f;
      EXPECT_EQ(dot->GetLocalScale(), (Vector3{scale, scale, 1.0f})) << k;
      EXPECT_EQ(dot->GetChild(0)->GetComponent<SpriteRenderer>()->GetSprite(),
                k == c.to ? d.chosenDot : d.normalDot);
    }
  }
}

TEST(ColorPalletteControlerTest, RainbowModeColoursStrokesFromTheShownPage) {
  for (int page : {15, 3}) {
    ColorDialog d;
    d.palette->ShowAppropriatePallete(page);
    std::set<std::string> pageColours;
    // The text form gives the colours an order for std::set. Three decimals keep neighbouring
    // 8-bit values apart, since one step is 1/255, about 0.004.
    auto key = [](Color c) { return drawing::ColorPalletteControler::ColorText(c); };
    for (int s = 0; s < 10; ++s)
      pageColours.insert(key(
          Hex(drawing::ColorPalletteControler::PaletteHex()[static_cast<size_t>(10 * page + s)])));
    // Off, then on again through the switch, then OK.
    d.Tap("RainbowModeOn");
    EXPECT_FALSE(d.palette->rainbowModeStatus);
    d.Tap("RainbowModeOff");
    EXPECT_TRUE(d.palette->rainbowModeStatus);
    EXPECT_TRUE(d.MarkedSlots(page).empty()) << "rainbow mode clears the marker";
    d.Tap("OkColorButton");
    d.h.Frames(1);
    std::set<std::string> seen;
    for (size_t i = 0; i < 10; ++i) {
      // OK has closed the dialog, so a tap in the middle of the screen reaches the canvas and
      // draws a stroke.
      d.h.Tap(kW / 2.0f, kH / 2.0f);
      const std::string c = key(d.FirstStrokeColour(i));
      EXPECT_TRUE(pageColours.count(c)) << page << " " << c;
      seen.insert(c);
    }
    EXPECT_GT(seen.size(), 1u) << "strokes in different frames usually differ";
  }
}

TEST(ColorPalletteControlerTest, ColoursAreLookedUpByValue) {
  ColorDialog d;
  struct Case {
    Color color;
    int index;
    std::string result;  // the "RESULT: " log text
  };
  // The stray colour shows the conversion: 0.123 * 255 = 31.4 gives 1F, 0.456 * 255 = 116.3 gives
  // 74 and 0.789 * 255 = 201.2 gives C9. Its index 0 is the same answer the palette's first entry
  // gets, so the return value alone does not tell a miss from a match.
  const Case cases[] = {
      {d.palette->SetColor(38), 28, "C4A6CAFF"},  // repeated colours find the lower entry
      {d.palette->SetColor(75), 30, "94A7AFFF"},
      {d.palette->SetColor(80), 59, "988693FF"},
      {d.palette->SetColor(153), 153, "F896B6FF"},
      {d.palette->SetColor(219), 219, "8D6622FF"},
      {d.palette->SetColor(0), 0, "711963FF"},
      {Color{0.123f, 0.456f, 0.789f, 1.0f}, 0, "1F74C9FF"},  // not in the palette
      {Color{1.5f, -0.2f, 0.0f, 0.3f}, 0, "FF0000FF"},       // held to 00..FF, alpha ignored
  };
  for (const Case& c : cases) {
    // Needed per case: the match on entry 0 logs "INDEX JE: 1", and the misses after it check that
    // this very line is absent.
    engine::Log::ClearLines();
    EXPECT_EQ(d.palette->ConverColorToHex(c.color), c.index) << c.result;
    EXPECT_TRUE(LogHas("RESULT: " + c.result)) << c.result;
    // The "INDEX JE" line, holding the slot counted from 1, appears only on a match. Entry 153
    // logs 4 and entry 219 logs 10.
    const bool found = c.result != "1F74C9FF" && c.result != "FF0000FF";
    EXPECT_EQ(LogHas("INDEX JE: " + std::to_string(c.index % 10 + 1)), found) << c.result;
  }
  // SetColor outside the list is transparent black; so is a handed-out palette.
  for (int outside : {-1, 220, 1000}) EXPECT_EQ(d.palette->SetColor(outside), (Color{0, 0, 0, 0}));
  // Index 205 still lies within the 220 stored entries, so the limit applied is numberOfColors and
  // not the list's size.
  d.palette->numberOfColors = 200;
  EXPECT_EQ(d.palette->SetColor(205), (Color{0, 0, 0, 0}))
      << "only numberOfColors entries are in use";
}

TEST(ColorPalletteControlerTest, PenElementsHandOutEachEntryOnce) {
  ColorDialog d;
  EXPECT_EQ(d.palette->SetColorOnPenElement(), drawing::HexToColorScript::Convert("711963FF"));
  EXPECT_EQ(d.palette->SetColorOnPenElement(), drawing::HexToColorScript::Convert("A9D962FF"));
  EXPECT_TRUE(d.palette->listOfColorValues[1].colorSet);
  // Two entries are taken above and 218 here, which uses up all 220. The next call finds none left
  // and returns transparent black.
  for (int i = 2; i < 220; ++i) d.palette->SetColorOnPenElement();
  EXPECT_EQ(d.palette->SetColorOnPenElement(), (engine::Color32{0, 0, 0, 0}));
}

TEST(ColorPalletteControlerTest, CancelMarksTheStrokeColourOnThePageShown) {
  ColorDialog d;
  d.Tap("Pen153");
  d.Tap("OkColorButton");
  d.h.Frames(1);
  ASSERT_EQ(d.Sim().colorValue, Hex("F896B6FF"));
  // Reopen, page twice to the right, pick a swatch there but cancel.
  d.Open();
  d.Tap("ArrowRight");
  d.Tap("ArrowRight");
  ASSERT_EQ(d.Sim().indexOfShownPallete, 17);
  d.Tap("Pen171");
  // From here the log holds only what Cancel writes, so it can be compared as a whole below.
  engine::Log::ClearLines();
  // OK cleared the flag earlier and Open() does not set it. Without this line the check that the
  // footer closed its containers would pass even if Cancel did nothing.
  d.footer->chooseColorDialogOpened = true;
  d.Tap("CloseColorDialog");
  d.h.Frames(2);
  EXPECT_EQ(d.palette->lastSelectedPenIndex, 153) << "looked up from the stroke colour";
  // The marker depends on the slot alone: colour 153 belongs to page 15, yet page 17 is showing,
  // so its slot 3 is marked.
  EXPECT_EQ(d.MarkedSlots(17), std::vector<int>{3}) << "slot 153 mod 10 of the page now shown";
  EXPECT_EQ(d.Sim().colorValue, Hex("F896B6FF")) << "the unconfirmed swatch is dropped";
  EXPECT_FALSE(d.palette->setNewColor);
  EXPECT_FALSE(d.dialog->IsActiveSelf());
  EXPECT_FALSE(d.footer->chooseColorDialogOpened) << "the footer closed its containers";
  // One raise from OK and one from Cancel.
  EXPECT_EQ(d.probe->raised, 2);
  // The colour is F896B6 as fractions: 248/255 = 0.973, 150/255 = 0.588, 182/255 = 0.714. Both
  // state lines come before the lookup, so the index logged here is still the one OK stored.
  const std::vector<std::string> expected = {
      "rainbowModeStatus: False",
      "lastSelectedPenIndex: 153",
      "drawSimScript.colorValue: RGBA(0.973, 0.588, 0.714, 1.000)",
      "RESULT: F896B6FF",
      "INDEX JE: 4",
  };
  EXPECT_EQ(engine::Log::Lines(), expected);
}

TEST(ColorPalletteControlerTest, CancelInRainbowModeKeepsTheIndexAndMarker) {
  ColorDialog d;
  // An index that would change if Cancel looked up the stroke colour, as it does outside rainbow
  // mode.
  d.palette->lastSelectedPenIndex = 42;
  engine::Log::ClearLines();
  d.Tap("CloseColorDialog");
  EXPECT_EQ(d.palette->lastSelectedPenIndex, 42);
  EXPECT_TRUE(d.MarkedSlots(15).empty());
  EXPECT_TRUE(d.palette->rainbowModeStatus);
  // Stops the test here if lines are missing, since the next checks index into the log.
  ASSERT_GE(engine::Log::Lines().size(), 3u);
  EXPECT_EQ(engine::Log::Lines()[0], "rainbowModeStatus: True");
  EXPECT_EQ(engine::Log::Lines()[1], "lastSelectedPenIndex: 42");
  EXPECT_EQ(engine::Log::Lines().size(), 3u) << "no lookup while rainbow mode is on";
}

TEST(ColorPalletteControlerTest, RainbowSwitchLogsAndSelectsThePagesFirstColour) {
  ColorDialog d;
  // On the page shown but not its first slot, so the colour prepared (entry 150) and the slot
  // marked (157 mod 10 = 7) can be told apart.
  d.palette->lastSelectedPenIndex = 157;
  engine::Log::ClearLines();
  d.Tap("RainbowModeOn");  // the "on" look is showing: tapping it turns rainbow mode off
  EXPECT_FALSE(d.palette->rainbowModeStatus);
  // Entry 150, the first of page 15. In the log below it reads 243/255 = 0.953, 230/255 = 0.902,
  // 145/255 = 0.569, and slot 0 is logged as 1.
  EXPECT_EQ(d.palette->newSelectedColor, Hex("F3E691FF"));
  EXPECT_FALSE(d.palette->setNewColor) << "nothing reaches the strokes before OK";
  EXPECT_EQ(d.MarkedSlots(15), std::vector<int>{7})
      << "then the marker moves to the last confirmed";
  const std::vector<std::string> offLines = {
      "RainbowModeOn",
      "VRACA BOJU: RGBA(0.953, 0.902, 0.569, 1.000)",
      "RESULT: F3E691FF",
      "INDEX JE: 1",
  };
  EXPECT_EQ(engine::Log::Lines(), offLines);
  engine::Log::ClearLines();
  d.Tap("RainbowModeOff");
  EXPECT_TRUE(d.palette->rainbowModeStatus);
  EXPECT_TRUE(d.switchOn->IsActiveSelf());
  EXPECT_FALSE(d.switchOff->IsActiveSelf());
  EXPECT_TRUE(d.MarkedSlots(15).empty());
  // Turning the mode on logs the tapped name and nothing else: no colour is chosen, so there is no
  // lookup.
  EXPECT_EQ(engine::Log::Lines(), std::vector<std::string>{"RainbowModeOff"});
}

TEST(ColorPalletteControlerTest, PickerButtonHandsOverToTheFreePicker) {
  ColorDialog d;
  d.Tap("ColorPickerButton");
  EXPECT_TRUE(d.dialogs->gotoColorPicker);
  EXPECT_TRUE(d.picker->IsActiveSelf());
  EXPECT_FALSE(d.dialog->IsActiveSelf());
  // Drawing is not enabled again, because another dialog takes this one's place.
  EXPECT_EQ(d.probe->raised, 0);
}

TEST(ColorPalletteControlerTest, TapsOnOtherNamesChangeNothing) {
  ColorDialog d;
  // Any index other than the ones in the names, so that a wrongly accepted name shows up as a
  // change.
  d.palette->pomPenIndex = 7;
  for (const std::string name : {"", "ColiderCatcher", "Pen", "PenX1", "Pen12a", "pen153"}) {
    // Called directly, since no collider carries these names. A pick needs "Pen" with a capital
    // followed by digits alone: "PenX1" and "Pen12a" are rejected whole, not read as 1 or 12.
    d.palette->ClickOn(name);
    EXPECT_EQ(d.palette->pomPenIndex, 7) << name;
    EXPECT_TRUE(d.palette->rainbowModeStatus) << name;
    EXPECT_TRUE(d.dialog->IsActiveSelf()) << name;
  }
  EXPECT_EQ(d.probe->raised, 0);
  EXPECT_EQ(d.palette->ColorText({1.0f, 0.0f, 0.0f, 1.0f}), "RGBA(1.000, 0.000, 0.000, 1.000)");
}
