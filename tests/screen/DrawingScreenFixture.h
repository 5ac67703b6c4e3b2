// A small drawing screen built directly with the engine for the tools and screen tests: the
// stroke engine, the footer with its four tabs and panels, the brush and pattern choosers on
// one shared node, the five seasonal sets, the header with its slide, the drawing blocker and
// the bridge with its category flags. Only what those components touch is built; the canvas is
// not drawn (no renderer), so the tests read the node tree and the log.
#pragma once

#include <string>
#include <vector>

#include "drawing/DrawSim.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "platform/CommunicationController.h"
#include "screen/AnimationController.h"
#include "screen/FooterController.h"
#include "screen/HudControls.h"
#include "tools/EasterBrushComponent.h"
#include "tools/NewYearBrushComponent.h"
#include "tools/SetBrushComponent.h"
#include "tools/SetHalloweenBrushComponent.h"
#include "tools/SetPatternElement.h"
#include "tools/ValentinesDayBrushComponent.h"
#include "tools/WomensDayBrushComponent.h"

namespace fixture {

using engine::Node;

// Builds a complete set of linked drawing screen components in one constructor and gives tests
// helpers to drive and read them. Screen size, input, log and random seed are set first, then
// nodes and references are made between BeginBuild and EndBuild. Tests then queue pointer input
// and advance frames of the fixed step kDt, and read back frames, tab labels and log lines.
// Several lists are matched by index, so their order has to stay in step. The screen size is
// static state and is put back on destruction.
constexpr double kDt = 1.0 / 60.0;

// The bridge's category flags, set before the screen is built.
struct Categories {
  bool active = false;  // newCateoryActive
  bool halloween = false;
  bool newYear = false;
  bool valentines = false;
  bool womens = false;
  bool easter = false;
};

// Takes six digits as RRGGBB or eight as RRGGBBAA, without a leading #. "ffe006" gives 255, 224
// and 6, each divided by 255, with alpha 1. Any length other than eight also gets alpha 1, and
// std::stoul throws if it finds no hex digit to read.
inline engine::Color Hex(const std::string& hex) {
  const unsigned long value = std::stoul(hex.substr(0, 6), nullptr, 16);
  const float a = hex.size() == 8
                      ? static_cast<float>(std::stoul(hex.substr(6, 2), nullptr, 16)) / 255.0f
                      : 1.0f;
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
          static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>(value & 0xFF) / 255.0f, a};
}

struct DrawingScreen {
  // Declared first, so it is constructed before the other members and destroyed after them,
  // including the references held in materials.
  engine::Engine engine;
  platform::CommunicationController* bridge = nullptr;
  drawing::DrawSim* sim = nullptr;
  Node* canvas = nullptr;
  Node* header = nullptr;
  screen::AnimationController* anim = nullptr;
  Node* blocker = nullptr;
  screen::HudControls* hud = nullptr;
  Node* shared = nullptr;  // the node of the footer, the brush sets and the pattern chooser
  screen::FooterController* footer = nullptr;
  tools::SetBrushComponent* brushes = nullptr;
  tools::SetPatternElement* patterns = nullptr;
  std::vector<tools::SeasonalBrushSet*>
      seasonal;  // Halloween, New Year, Valentine's, Women's, Easter
  Node* backgroundPanel = nullptr;
  Node* brushPanel = nullptr;
  Node* patternPanel = nullptr;
  Node* newCategoryHolder = nullptr;
  std::vector<Node*> seasonalPanels;  // same order as seasonal
  Node* colorDialog = nullptr;
  std::vector<engine::ui::Button*> tabs;  // Background, Brushes, Patterns, Colors
  std::vector<engine::Sprite*> normalIcons, clickedIcons;
  std::vector<engine::Ref<engine::Material>> materials;
  engine::Sprite* selectedFrame = nullptr;
  engine::Sprite* normalFrame = nullptr;

  // These initializers run before the constructor body, so they still see the size that was set
  // before this fixture.
  int savedWidth = engine::Screen::width;
  int savedHeight = engine::Screen::height;

  // brushCount only sets how many preview sprites the brush chooser is given. A width other than
  // 1080 makes the fixed pixel positions in TapTab wrong, so such tests need Tap with their own
  // coordinates.
  explicit DrawingScreen(Categories c = {}, int brushCount = 20, int width = 1080,
                         int height = 1920) {
    engine::Screen::width = width;
    engine::Screen::height = height;
    // Input, log and random numbers are static and would carry over from an earlier test in the
    // same process; the fixed seed makes random choices repeat from run to run.
    engine::Input::Reset();
    engine::Log::ClearLines();
    engine::Random::Seed(7);
    // Everything up to EndBuild is one build, so components can be added first and have their
    // references filled in further down.
    engine.BeginBuild();
    bridge =
        Node::Create("CommunicationController")->AddComponent<platform::CommunicationController>();
    bridge->newCateoryActive = c.active;
    bridge->HalloweenCategory = c.halloween;
    bridge->NewYearCategory = c.newYear;
    bridge->ValentinesDayCategory = c.valentines;
    bridge->WomansDayCategory = c.womens;
    bridge->EasterCategory = c.easter;

    Node* simNode = Node::Create("DrawSim");
    sim = simNode->AddComponent<drawing::DrawSim>();
    // The dot's renderer sits on its Sticker child, not on the template node itself.
    Node* dot = Node::CreateTemplate("spriteDot");
    Node::Create("Sticker", dot)->AddComponent<engine::SpriteRenderer>();
    sim->spriteDot = dot;

    canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    header = Node::Create("HeaderObject", canvas);
    header->AddComponent<engine::ui::RectTransform>();
    header->AddComponent<engine::ui::Animator>()->slides.push_back({"headerAnim", {0, 300}, 0.25f});
    anim = header->AddComponent<screen::AnimationController>();
    blocker = Node::Create("GlobalBoxColider");
    blocker->SetActive(false);

    selectedFrame = MakeSprite("selectedFrame");
    normalFrame = MakeSprite("normalFrame");
    for (int i = 0; i < 12; ++i)
      materials.push_back(engine.CreateAsset<engine::Material>("material" + std::to_string(i),
                                                               engine::BlendMode::Additive));

    // Footer: tabs with an icon (child 0) and a label (child 1).
    Node* footerBar = Node::Create("FooterObject", canvas);
    footerBar->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    // Four tabs side by side along the bottom edge, each a quarter of the width, 150 high.
    for (const char* name :
         {"BackgroundButton", "BrushesButton", "PatternsButton", "ColorsButton"}) {
      Node* tab = Node::Create(name, footerBar);
      // Uses the number of tabs made so far, so it must come before the push_back below. The
      // anchors are 0.125, 0.375, 0.625 and 0.875, which on a 1080-wide screen puts the centres at
      // 135, 405, 675 and 945, where TapTab aims.
      const float x = 0.125f + 0.25f * static_cast<float>(tabs.size());
      tab->AddComponent<engine::ui::RectTransform>()->AnchorAt({x, 0.0f}, {270, 150});
      tabs.push_back(tab->AddComponent<engine::ui::Button>());
      Node* icon = Node::Create("Icon", tab);
      icon->AddComponent<engine::ui::RectTransform>()->StretchToParent();
      icon->AddComponent<engine::ui::Image>();
      Node::Create("Label", tab)->AddComponent<engine::ui::Label>()->text = name;
      // Each tab gets its own pair of sprites, pushed in tab order, so index t means the same tab
      // in tabs, normalIcons and clickedIcons. The footer references below rely on that.
      normalIcons.push_back(MakeSprite(std::string("normal") + name));
      clickedIcons.push_back(MakeSprite(std::string("clicked") + name));
    }
    backgroundPanel = Panel("backgroundScrollRect", canvas, "backgroundHolder");
    brushPanel = Panel("brushesScrollRect", canvas, "brushElementHolder");
    patternPanel = Panel("patternsScrollRect", canvas, "patternElementHolder");
    newCategoryHolder = Node::Create("NewCategoryHolder", canvas);
    newCategoryHolder->AddComponent<engine::ui::RectTransform>();
    // The seasonal panels get two switches: this holder starts inactive, and Panel also leaves
    // each of them inactive.
    newCategoryHolder->SetActive(false);
    // The order has to match both the footer's seasonal references and the list of seasonal sets
    // below, since both are paired with these panels by index.
    for (const char* name : {"halloweenBrushesScrollRect", "newYearBrushesScrollRect",
                             "ValentinesDayBrushesScrollRect", "WomensDayBrushesScrollRect",
                             "EasterBrushesScrollRect"})
      seasonalPanels.push_back(Panel(name, newCategoryHolder, std::string(name) + "Holder"));
    // Only an empty node that can be switched on and off; it has no buttons or content to tap.
    colorDialog = Node::Create("colorDialog", canvas);
    colorDialog->SetActive(false);

    Node* hudNode = Node::Create("HudControls");
    hud = hudNode->AddComponent<screen::HudControls>();
    hud->animController = anim;
    hud->GlobalBoxColider = blocker;
    hud->BackgroundButton = tabs[0];
    hud->BrusshesButton = tabs[1];
    hud->PatternsButton = tabs[2];
    hud->ColorsButton = tabs[3];

    shared = Node::Create("FooterController");
    footer = shared->AddComponent<screen::FooterController>();
    // The HUD and the footer refer to each other, so this half of the link has to wait until the
    // footer exists; the other half is set with the footer's references.
    hud->footerController = footer;
    footer->BackgroundButton = tabs[0];
    footer->BrushesButton = tabs[1];
    footer->PatternsButton = tabs[2];
    footer->ColorsButton = tabs[3];
    footer->normalBackgroundButton = normalIcons[0];
    footer->normalBrushesButton = normalIcons[1];
    footer->normalPatternButton = normalIcons[2];
    footer->normalColorButton = normalIcons[3];
    footer->clickedBackgroundButton = clickedIcons[0];
    footer->clickedBrushesButton = clickedIcons[1];
    footer->clickedPatternButton = clickedIcons[2];
    footer->clickedColorButton = clickedIcons[3];
    footer->backgroundScrollRect = backgroundPanel;
    footer->brushesScrollRect = brushPanel;
    footer->patternsScrollRect = patternPanel;
    footer->NewCategoryHolder = newCategoryHolder;
    footer->halloweenBrushesScrollRect = seasonalPanels[0];
    footer->newYearBrushesScrollRect = seasonalPanels[1];
    footer->ValentinesDayBrushesScrollRect = seasonalPanels[2];
    footer->WomensDayBrushesScrollRect = seasonalPanels[3];
    footer->EasterBrushesScrollRect = seasonalPanels[4];
    footer->animController = anim;
    footer->hudController = hud;
    footer->colorDialog = colorDialog;

    // A braced list is evaluated from left to right, so the components are added in this order and
    // seasonal[s] belongs to seasonalPanels[s].
    seasonal = {shared->AddComponent<tools::SetHalloweenBrushComponent>(),
                shared->AddComponent<tools::NewYearBrushComponent>(),
                shared->AddComponent<tools::ValentinesDayBrushComponent>(),
                shared->AddComponent<tools::WomensDayBrushComponent>(),
                shared->AddComponent<tools::EasterBrushComponent>()};
    for (size_t s = 0; s < seasonal.size(); ++s) {
      // Seasonal elements are made by hand here, each framed as chosen.
      Node* holder = seasonalPanels[s]->GetChild(0);
      seasonal[s]->brushElementHolder = holder;
      seasonal[s]->normalBrushFrame = normalFrame;
      // All three elements begin with the selected frame while the set's normal frame is another
      // sprite, so a test can tell whether a set has put its frames back.
      for (int i = 0; i < 3; ++i) {
        Node* e = Node::Create("BrushElement" + std::to_string(i), holder);
        Node::Create("Frame", e)->AddComponent<engine::ui::Image>()->sprite = selectedFrame;
      }
    }

    brushes = shared->AddComponent<tools::SetBrushComponent>();
    brushes->drawSimScript = sim;
    brushes->hudController = hud;
    brushes->brushContainer = ElementTemplate("BrushElement");
    // Child 0 of the panel is the holder made by Panel. No brush elements are added to it here,
    // unlike the seasonal holders.
    brushes->brushElementHolder = brushPanel->GetChild(0);
    brushes->selectedBrushFrame = selectedFrame;
    brushes->normalBrushFrame = normalFrame;
    brushes->patterntButton = tabs[2];
    // Twelve materials against twenty previews by default, so a brush index can be larger than the
    // last material index.
    brushes->materialArray = materials;
    for (int i = 0; i < brushCount; ++i)
      brushes->brushSpritesPreview.push_back(MakeSprite("preview" + std::to_string(i)));
    // Numbers start at 1, so the stem "flower" gives flower1 to flower4 at list indexes 0 to 3.
    auto fill = [this](std::vector<engine::Ref<engine::Sprite>>& list, const std::string& stem) {
      for (int i = 1; i <= 4; ++i) list.push_back(MakeSprite(stem + std::to_string(i)));
    };
    fill(brushes->brushFlowersElements, "flower");
    fill(brushes->brushSnowflakeElements, "snowflake");
    fill(brushes->brushBubblesElements, "bubble");
    fill(brushes->brushHeartsElements, "heart");
    fill(brushes->brushStarsElements, "star");
    for (const char* name :
         {"single5_butterfly", "single6_leaf", "single7_moon", "single8_sun", "leaf6_big"})
      brushes->brushSingleElements.push_back(MakeSprite(name));

    patterns = shared->AddComponent<tools::SetPatternElement>();
    patterns->drawSimScript = sim;
    patterns->hudController = hud;
    patterns->patternElement = ElementTemplate("PatternElement");
    // As with the brushes, the holder is handed over empty; the eight sprites below are what the
    // chooser has to work with.
    patterns->patternElementHolder = patternPanel->GetChild(0);
    patterns->selectedPatternFrame = selectedFrame;
    patterns->normalPatternFrame = normalFrame;
    for (int i = 0; i < 8; ++i)
      patterns->patternSprites.push_back(MakeSprite("pattern" + std::to_string(i)));
    engine.EndBuild();
  }

  ~DrawingScreen() {
    engine::Screen::width = savedWidth;
    engine::Screen::height = savedHeight;
  }
  // A copy would hold raw pointers to the first fixture's nodes and would restore the screen size
  // a second time.
  DrawingScreen(const DrawingScreen&) = delete;

  // The sprite carries a name and no picture, which is enough because the helpers here compare
  // sprites by pointer.
  engine::Sprite* MakeSprite(const std::string& name) {
    auto* s = engine.CreateAsset<engine::Sprite>();
    s->name = name;
    return s;
  }
  // A scroll-view panel, closed, with its grid holder as child 0.
  Node* Panel(const std::string& name, Node* parent, const std::string& holderName) {
    Node* panel = Node::Create(name, parent);
    panel->AddComponent<engine::ui::RectTransform>();
    Node* holder = Node::Create(holderName, panel);
    holder->AddComponent<engine::ui::RectTransform>();
    holder->AddComponent<engine::ui::GridLayout>();
    panel->AddComponent<engine::ui::ScrollView>()->content = holder;
    // Closed only after its components are added, so a test sees the panel open only if something
    // activates it.
    panel->SetActive(false);
    return panel;
  }
  // A button template: child 0 the frame image, child 1 the preview image.
  Node* ElementTemplate(const std::string& name) {
    Node* t = Node::CreateTemplate(name);
    t->AddComponent<engine::ui::RectTransform>();
    t->AddComponent<engine::ui::Button>();
    // The frame must be created before the preview, because Frame() finds it as child 0.
    Node::Create("Frame", t)->AddComponent<engine::ui::Image>();
    Node* preview = Node::Create("Preview", t);
    preview->AddComponent<engine::ui::Image>();
    preview->SetLocalScale({0.9f, 0.9f, 1.0f});
    return t;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // A tap through the pointer at screen pixels (lower-left origin), one frame down, one up.
  void Tap(float x, float y) {
    // Press and release use the same point, so the pointer does not move between them. The frame
    // in between lets the press be handled before the release is queued, and a whole tap advances
    // the clock by two frames.
    engine::Input::QueueMouseButton(0, true, {x, y});
    Frames(1);
    engine::Input::QueueMouseButton(0, false, {x, y});
    Frames(1);
  }
  // The centre of footer tab t on a 1080-wide screen.
  void TapTab(int t) { Tap(135.0f + 270.0f * static_cast<float>(t), 75.0f); }
  // Rounds to the nearest whole frame: 0.55 seconds is 33 frames, and without the added 0.5 a
  // quotient just below 33 would be cut to 32. Meant for values of zero or more.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

  // The index is not checked here, so the holder must already have more than i children.
  Node* BrushElement(int i) const {
    return brushes->brushElementHolder->GetChild(static_cast<size_t>(i));
  }
  Node* PatternElement(int i) const {
    return patterns->patternElementHolder->GetChild(static_cast<size_t>(i));
  }
  // Works for template-made and hand-made seasonal elements alike, since both have the frame image
  // as child 0.
  static engine::Sprite* Frame(Node* element) {
    return element->GetChild(0)->GetComponent<engine::ui::Image>()->sprite.Get();
  }
  // Indexes of the elements under holder whose frame shows the chosen frame.
  std::vector<int> Framed(Node* holder) const {
    // Indexes come out in ascending order, and an empty holder gives an empty list. A seasonal
    // holder as built above gives 0, 1, 2.
    std::vector<int> out;
    for (size_t i = 0; i < holder->GetChildCount(); ++i)
      if (Frame(holder->GetChild(i)) == selectedFrame) out.push_back(static_cast<int>(i));
    return out;
  }
  // Relies on the constructor adding the icon to each tab before the label; swapping the two would
  // break this and TabLabel.
  engine::ui::Image* TabIcon(int tab) const {
    return tabs[static_cast<size_t>(tab)]
        ->GetNode()
        ->GetChild(0)
        ->GetComponent<engine::ui::Image>();
  }
  engine::ui::Label* TabLabel(int tab) const {
    return tabs[static_cast<size_t>(tab)]
        ->GetNode()
        ->GetChild(1)
        ->GetComponent<engine::ui::Label>();
  }
  // Tabs whose label is yellow.
  std::vector<int> Highlighted() const {
    // Looks at the label colour alone, not at the icon sprite. No lit tab gives an empty list, and
    // more than one entry means an earlier tab was not reset.
    std::vector<int> out;
    for (int t = 0; t < 4; ++t)
      if (TabLabel(t)->color == Hex("ffe006")) out.push_back(t);
    return out;
  }
  static bool LogHas(const std::string& line) {
    // The whole line has to match, not a part of it. The log was cleared at the start of the
    // constructor, so lines written during the build count too.
    for (const std::string& l : engine::Log::Lines())
      if (l == line) return true;
    return false;
  }
};

}  // namespace fixture
