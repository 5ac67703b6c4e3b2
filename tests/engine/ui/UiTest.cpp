// UI layout and buttons: rectangles from anchors at several screen sizes, clicks that need a
// press and a release over the same interactable button.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Builds a 1080 by 1920 screen with one canvas. Each Press or Release queues a mouse event and
// runs one frame, so a full click takes two frames.
struct UiFixture {
  Engine engine;
  RenderSystem renderSystem{1080, 1920};
  Node* canvasNode = nullptr;
  UiFixture() {
    engine.SetRenderer(&renderSystem);
    Input::Reset();
    canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<ui::Canvas>();
    canvasNode->AddComponent<ui::RectTransform>();
  }
  // The renderer is detached here because members are destroyed in reverse order: renderSystem
  // goes before engine, which would otherwise still point at it.
  ~UiFixture() { engine.SetRenderer(nullptr); }
  // The listener keeps the clicks pointer itself, so the counter must outlive the button's last
  // click.
  Node* AddButton(const std::string& name, Vector2 anchor, Vector2 size, int* clicks) {
    Node* n = Node::Create(name, canvasNode);
    n->AddComponent<ui::RectTransform>()->AnchorAt(anchor, size);
    n->AddComponent<ui::Image>();
    n->AddComponent<ui::Button>()->AddListener([clicks] { ++*clicks; });
    return n;
  }
  void Press(float x, float y) {
    Input::QueueMouseButton(0, true, {x, y});
    engine.Frame(1.0 / 60.0);
  }
  void Release(float x, float y) {
    Input::QueueMouseButton(0, false, {x, y});
    engine.Frame(1.0 / 60.0);
  }
};

}  // namespace

TEST(UiTest, RectanglesFollowAnchorsAndTheCanvasScale) {
  struct Case {
    int w, h;
    Vector2 anchorMin, anchorMax, size, position;
    Rect expected;
  };
  // Worked example for the second row: the scale is 2, so the box is 400x200, and centred on
  // (1080, 1920) it starts at 1080 - 200 = 880 and 1920 - 100 = 1820. The footer adds no width to
  // its stretched anchors, and its centre at y 75 puts its bottom edge at 0.
  const Case cases[] = {
      // A 200x100 box at the centre of the reference screen.
      {1080, 1920, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
      // The same box on a screen twice as large in both directions is twice as large.
      {2160, 3840, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {880, 1820, 400, 200}},
      // A footer stretched along the bottom, 150 units high.
      {1080, 1920, {0, 0}, {1, 0}, {0, 150}, {0, 75}, {0, 0, 1080, 150}},
  };
  for (const Case& c : cases) {
    // No renderer is set in this test, so the screen size is written by hand before the rectangle
    // is read.
    Screen::width = c.w;
    Screen::height = c.h;
    Engine engine;
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>()->GetNode();
    Node* n = Node::Create("box", canvas);
    auto* rt = n->AddComponent<ui::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->sizeDelta = c.size;
    rt->anchoredPosition = c.position;
    const Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
  }
  // Screen's size is static and outlives each Engine, so the reference size is put back for later
  // tests.
  Screen::width = 1080;
  Screen::height = 1920;
}

TEST(UiTest, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
  UiFixture f;
  int clicks = 0;
  int otherClicks = 0;
  Node* b = f.AddButton("ok", {0.5f, 0.5f}, {200, 100}, &clicks);
  // The buttons do not overlap: "ok" covers y 910 to 1010, and this one, centred at 0.25 * 1920 =
  // 480, covers 430 to 530.
  f.AddButton("other", {0.5f, 0.25f}, {200, 100}, &otherClicks);
  f.Press(540, 960);
  EXPECT_EQ(ui::Canvas::PressedButton(), b->GetComponent<ui::Button>());
  EXPECT_EQ(clicks, 0) << "a press alone is not a click";
  f.Release(545, 955);
  EXPECT_EQ(clicks, 1);
  f.Press(540, 960);
  f.Release(540, 480);  // released over the other button
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);
  b->GetComponent<ui::Button>()->interactable = false;
  f.Press(540, 960);
  f.Release(540, 960);
  EXPECT_EQ(clicks, 1);
  // Made interactable again so that only the inactive node can stop the next click.
  b->GetComponent<ui::Button>()->interactable = true;
  b->SetActive(false);
  f.Press(540, 960);
  f.Release(540, 960);
  EXPECT_EQ(clicks, 1) << "an inactive button takes no clicks";
}

TEST(UiTest, TopmostGraphicTakesThePress) {
  UiFixture f;
  int below = 0;
  f.AddButton("below", {0.5f, 0.5f}, {400, 400}, &below);
  // A panel drawn later over the button swallows the press.
  Node* panel = Node::Create("panel", f.canvasNode);
  panel->AddComponent<ui::RectTransform>()->AnchorAt({0.5f, 0.5f}, {100, 100});
  panel->AddComponent<ui::Image>();
  f.Press(540, 960);
  f.Release(540, 960);
  EXPECT_EQ(below, 0);
  // x = 690 lies outside the panel (490 to 590) but inside the button (340 to 740), which shows
  // the button itself still works.
  f.Press(540 + 150, 960);
  f.Release(540 + 150, 960);
  EXPECT_EQ(below, 1);
}
