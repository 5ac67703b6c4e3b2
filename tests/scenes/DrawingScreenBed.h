// The drawing screen as the app ships it, built on a bare engine for the components' tests: the
// very builders of "2. MainScene" (scenes/main/MainSceneParts.h), with the bridge and its
// category flags made first, as the start scene leaves them. The test then drives the real
// pointer (mouse button 0 or the first touch) and keys and reads the node tree, the log and the
// preference store. Nothing here is drawn: the tests that look at pixels go through app::Harness.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "drawing/ColorPicker.h"
#include "drawing/DrawSim.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/CommunicationController.h"
#include "screen/AnimationController.h"
#include "screen/FooterController.h"
#include "screen/HeaderController.h"
#include "screen/HudControls.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/main/MainSceneParts.h"
#include "tools/SeasonalBrushSet.h"
#include "tools/SetBrushComponent.h"
#include "tools/SetPatternElement.h"
#include "works/MyWorksControler.h"

namespace bed {

using engine::Node;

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

struct Options {
  Categories categories;
  int width = 1080;  // screen pixels
  int height = 1920;
  bool touch = false;  // the pointer helpers send the first touch instead of mouse button 0
  // Runs after the run state is reset and before anything is built: preferences and run-wide
  // statics that an earlier visit or run would have left.
  std::function<void()> beforeBuild;
  // Runs after the builders and before the components wake, as a scene's own settings would.
  std::function<void(scenes::DrawingScreenParts&)> beforeStart;
};

// Fresh preferences (no file) and the run-wide statics back to their start.
inline void ResetRunState() {
  engine::PreferenceStore::Reset();
  screen::HudControls::continueEditing = false;
  works::MyWorksControler::imageIndexForFullScreen.clear();
  engine::Application::quitRequested = false;
  drawing::ColorPicker::colorChanged = false;
}

inline engine::Color Hex(const std::string& hex) {
  const unsigned long value = std::stoul(hex.substr(0, 6), nullptr, 16);
  const float a = hex.size() == 8
                      ? static_cast<float>(std::stoul(hex.substr(6, 2), nullptr, 16)) / 255.0f
                      : 1.0f;
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
          static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>(value & 0xFF) / 255.0f, a};
}

inline Options WithCategories(Categories c) {
  Options o;
  o.categories = c;
  return o;
}

struct DrawingScreen {
  int savedWidth = engine::Screen::width;
  int savedHeight = engine::Screen::height;
  Options options;
  engine::Engine engine;
  platform::CommunicationController* bridge = nullptr;
  scenes::DrawingScreenParts parts;
  // Short names for what most tests use.
  drawing::DrawSim* sim = nullptr;
  screen::HudControls* hud = nullptr;
  screen::FooterController* footer = nullptr;
  tools::SetBrushComponent* brushes = nullptr;
  tools::SetPatternElement* patterns = nullptr;
  std::vector<tools::SeasonalBrushSet*> seasonal;  // Halloween, New Year, Valentine's, Women's, Easter
  std::vector<engine::ui::Button*> tabs;            // Background, Brushes, Patterns, Colors
  Node* blocker = nullptr;
  Node* header = nullptr;
  screen::AnimationController* anim = nullptr;  // the header's slide
  Node* brushPanel = nullptr;
  Node* patternPanel = nullptr;
  Node* backgroundPanel = nullptr;
  Node* newCategoryHolder = nullptr;
  std::vector<Node*> seasonalPanels;  // same order as seasonal
  Node* colorDialog = nullptr;

  explicit DrawingScreen(Categories c) : DrawingScreen(WithCategories(c)) {}
  explicit DrawingScreen(Options o = {}) : options(std::move(o)) {
    engine::Screen::width = options.width;
    engine::Screen::height = options.height;
    engine::Input::Reset();
    engine::Log::ClearLines();
    engine::Random::Seed(7);
    ResetRunState();
    if (options.beforeBuild) options.beforeBuild();
    // The built pictures, whatever the working folder (the source tree's assets/ holds SVGs).
    if (engine::Application::assetPath.empty())
      engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
    engine.BeginBuild();
    bridge =
        Node::Create("CommunicationController")->AddComponent<platform::CommunicationController>();
    const Categories& c = options.categories;
    bridge->newCateoryActive = c.active;
    bridge->HalloweenCategory = c.halloween;
    bridge->NewYearCategory = c.newYear;
    bridge->ValentinesDayCategory = c.valentines;
    bridge->WomansDayCategory = c.womens;
    bridge->EasterCategory = c.easter;
    parts = scenes::BuildDrawingScreen(engine);
    if (options.beforeStart) options.beforeStart(parts);
    engine.EndBuild();

    sim = parts.stroke.sim.Get();
    hud = parts.hud.hud.Get();
    footer = parts.footer.footerController.Get();
    brushes = parts.footer.brushes.Get();
    patterns = parts.footer.patterns.Get();
    for (const auto& s : parts.footer.seasonal) seasonal.push_back(s.Get());
    for (const auto& t : parts.footer.tabs) tabs.push_back(t->GetComponent<engine::ui::Button>());
    blocker = parts.hud.blocker.Get();
    header = parts.header.header.Get();
    anim = parts.header.headerAnimation.Get();
    brushPanel = parts.footer.brushesPanel.Get();
    patternPanel = parts.footer.patternsPanel.Get();
    backgroundPanel = parts.footer.backgroundPanel.Get();
    newCategoryHolder = parts.footer.newCategoryHolder.Get();
    for (const auto& p : parts.footer.seasonalPanels) seasonalPanels.push_back(p.Get());
    colorDialog = parts.colors.dialog.Get();
  }
  ~DrawingScreen() {
    engine::Input::Reset();
    engine::Screen::width = savedWidth;
    engine::Screen::height = savedHeight;
  }
  DrawingScreen(const DrawingScreen&) = delete;
  DrawingScreen& operator=(const DrawingScreen&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

  // The pointer at screen pixels (lower-left origin); each call takes one frame.
  void Down(engine::Vector2 p) {
    if (options.touch) {
      engine::Input::QueueTouch(0, engine::TouchPhase::Began, p);
    } else {
      engine::Input::QueueMouseButton(0, true, p);
    }
    Frames(1);
  }
  void Move(engine::Vector2 p) {
    if (options.touch) {
      engine::Input::QueueTouch(0, engine::TouchPhase::Moved, p);
    } else {
      engine::Input::QueueMouseMove(p);
    }
    Frames(1);
  }
  void Up(engine::Vector2 p) {
    if (options.touch) {
      engine::Input::QueueTouch(0, engine::TouchPhase::Ended, p);
    } else {
      engine::Input::QueueMouseButton(0, false, p);
    }
    Frames(1);
  }
  void Tap(engine::Vector2 p) {
    Down(p);
    Up(p);
  }
  // Down at a, `frames` held frames moving straight to b, up there.
  void Drag(engine::Vector2 a, engine::Vector2 b, int frames) {
    Down(a);
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      Move({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    Up(b);
  }
  // Where a node shows on the screen, as a replay's tap-node finds it.
  engine::Vector2 PointOf(const Node* node) const {
    engine::Vector2 p;
    EXPECT_TRUE(node && app::Driver::NodeScreenPoint(*node, p));
    return p;
  }
  // Where a world point shows on the screen, through the main camera.
  engine::Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 p = parts.stroke.camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void TapNode(const Node* node) { Tap(PointOf(node)); }
  void TapNode(const engine::Ref<Node>& node) { TapNode(node.Get()); }
  // The canvas centre, where a stroke lands on the drawing surface.
  engine::Vector2 Centre() const {
    return {static_cast<float>(engine::Screen::width) * 0.5f,
            static_cast<float>(engine::Screen::height) * 0.5f};
  }
  // A short stroke through the middle of the canvas.
  void Stroke() {
    const engine::Vector2 c = Centre();
    Drag({c.x - 100, c.y - 80}, {c.x + 100, c.y + 80}, 6);
  }
  void Key(engine::KeyCode key) {
    engine::Input::QueueKeyDown(key);
    engine::Input::QueueKeyUp(key);
    Frames(1);
  }

  bool IsBlocked() const { return blocker->IsActiveSelf(); }
  Node* Steps() const { return engine.Find("HolderForStep(Clone)"); }
  size_t StepCount() const {
    const Node* s = Steps();
    return s ? s->GetChildCount() : 0;
  }

  Node* BrushElement(int i) const {
    return brushes->brushElementHolder->GetChild(static_cast<size_t>(i));
  }
  Node* PatternElement(int i) const {
    return patterns->patternElementHolder->GetChild(static_cast<size_t>(i));
  }
  static engine::Sprite* Frame(Node* element) {
    return element->GetChild(0)->GetComponent<engine::ui::Image>()->sprite.Get();
  }
  // Indexes of the elements under holder whose frame shows the chosen frame.
  std::vector<int> Framed(Node* holder) const {
    std::vector<int> out;
    for (size_t i = 0; i < holder->GetChildCount(); ++i)
      if (Frame(holder->GetChild(i)) == brushes->selectedBrushFrame.Get())
        out.push_back(static_cast<int>(i));
    return out;
  }
  void TapTab(int tab) { TapNode(parts.footer.tabs[static_cast<size_t>(tab)]); }
  // The icons of tab t (Background, Brushes, Patterns, Colors), normal and highlighted.
  engine::Sprite* NormalIcon(int tab) const {
    const engine::Ref<engine::Sprite>* icons[4] = {
        &footer->normalBackgroundButton, &footer->normalBrushesButton, &footer->normalPatternButton,
        &footer->normalColorButton};
    return icons[tab]->Get();
  }
  engine::Sprite* ClickedIcon(int tab) const {
    const engine::Ref<engine::Sprite>* icons[4] = {
        &footer->clickedBackgroundButton, &footer->clickedBrushesButton,
        &footer->clickedPatternButton, &footer->clickedColorButton};
    return icons[tab]->Get();
  }
  engine::ui::Image* TabIcon(int tab) const {
    return tabs[static_cast<size_t>(tab)]->GetNode()->GetChild(0)->GetComponent<engine::ui::Image>();
  }
  engine::ui::Label* TabLabel(int tab) const {
    return tabs[static_cast<size_t>(tab)]->GetNode()->GetChild(1)->GetComponent<engine::ui::Label>();
  }
  // Tabs whose label is yellow.
  std::vector<int> Highlighted() const {
    std::vector<int> out;
    for (int t = 0; t < 4; ++t)
      if (TabLabel(t)->color == Hex("ffe006")) out.push_back(t);
    return out;
  }
  engine::Color BackgroundColor() const {
    return parts.background.plane->GetComponent<engine::SpriteRenderer>()->GetColor();
  }
  engine::Color UndoIcon() const {
    return parts.header.undoButton->GetChild(0)->GetComponent<engine::ui::Image>()->color;
  }
  static bool LogHas(const std::string& line) {
    for (const std::string& l : engine::Log::Lines())
      if (l == line) return true;
    return false;
  }
};

}  // namespace bed
