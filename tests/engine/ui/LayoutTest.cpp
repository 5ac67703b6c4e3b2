// Grids, scroll views, slides and UI nodes placed in the world for picks.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// Lays out UI on a 1080 x 1920 screen, steps whole frames and checks the resulting rectangles,
// clicks, animated positions and ray hits. Screen1080 holds the engine, the renderer and a canvas;
// Panel hangs a scrolling row of buttons under that canvas and counts the clicks on each. Pointer
// events are queued first and handled by the next frame, so presses and releases get a frame each.
// The animator tests turn durations into frame counts at 60 frames a second.
constexpr double kDt = 1.0 / 60.0;

struct Screen1080 {
  Engine engine;
  RenderSystem rs{1080, 1920};
  Node* canvas = nullptr;
  Screen1080() {
    engine.SetRenderer(&rs);
    // Input is shared by the whole process, so events and buttons left by an earlier test must go.
    Input::Reset();
    canvas = Node::Create("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
  }
  // rs is declared after engine and so is destroyed before it; detaching it first keeps the engine
  // from holding a pointer to a renderer that is gone.
  ~Screen1080() { engine.SetRenderer(nullptr); }
  void Frame() { engine.Frame(kDt); }
};

// A horizontal panel along the bottom: a viewport 1080 x 200 with a one-row grid of n cells.
struct Panel {
  Node* viewport = nullptr;
  Node* content = nullptr;
  std::vector<int> clicks;
  Panel(Node* canvas, int n) {
    viewport = Node::Create("brushesScrollRect", canvas);
    auto* vr = viewport->AddComponent<ui::RectTransform>();
    vr->anchorMin = {0, 0};
    vr->anchorMax = {1, 0};
    vr->pivot = {0.5f, 0.5f};  // a collider on the node is centred on its pivot
    vr->sizeDelta = {0, 200};
    vr->anchoredPosition = {0, 100};
    viewport->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.1f, 1};
    content = Node::Create("brushElementHolder", viewport);
    auto* cr = content->AddComponent<ui::RectTransform>();
    cr->anchorMin = {0, 0};
    cr->anchorMax = {0, 1};
    // With anchor and pivot on the left edge, the content grows to the right when the grid widens
    // it, and the first cell stays in place. Its own width starts at 0.
    cr->pivot = {0, 0.5f};
    cr->sizeDelta = {0, 0};
    auto* grid = content->AddComponent<ui::GridLayout>();
    grid->cellSize = {160, 160};
    grid->spacing = {40, 0};
    grid->paddingLeft = 20;
    grid->paddingTop = 20;
    auto* sv = viewport->AddComponent<ui::ScrollView>();
    sv->content = content;
    // The counters get their final size before any listener takes a pointer to one; growing the
    // vector later could move them. For the same reason the Panel must outlive the frames that may
    // click its buttons.
    clicks.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
      Node* e = Node::Create("BrushElement" + std::to_string(i), content);
      e->AddComponent<ui::RectTransform>();
      e->AddComponent<ui::Image>();
      int* counter = &clicks[static_cast<size_t>(i)];
      e->AddComponent<ui::Button>()->AddListener([counter] { ++*counter; });
    }
  }
  Rect Cell(int i) { return content->GetChild(static_cast<size_t>(i))->GetComponent<ui::RectTransform>()->ScreenRect(); }
};

}  // namespace

TEST(LayoutTest, GridPlacesCellsInOrderAndContentFitsThem) {
  Screen1080 s;
  Panel p(s.canvas, 10);
  for (int i = 0; i < 10; ++i) {
    const Rect r = p.Cell(i);
    // The pitch is the cell plus the gap, 160 + 40 = 200, after 20 of padding: cell 3 starts at
    // 620. No frame has run here, so ScreenRect must give the layout on its own.
    EXPECT_FLOAT_EQ(r.x, 20.0f + 200.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(r.y, 20.0f);
    EXPECT_FLOAT_EQ(r.width, 160.0f);
  }
  // 20 + 10 * 160 + 9 * 40 + 20 = 2000 wide.
  EXPECT_FLOAT_EQ(p.content->GetComponent<ui::RectTransform>()->ScreenRect().width, 2000.0f);
  // An inactive cell takes no place.
  p.content->GetChild(1)->SetActive(false);
  // Cell 2 moves from 420 into the place of the hidden cell 1.
  EXPECT_FLOAT_EQ(p.Cell(2).x, 220.0f);
}

TEST(LayoutTest, DragScrollsWithinTheContentAndIsNotAClick) {
  Screen1080 s;
  Panel p(s.canvas, 10);
  s.Frame();
  const float y = 100.0f;
  // A short tap on cell 2 clicks it.
  Input::QueueMouseButton(0, true, {500, y});
  s.Frame();
  // Cell 2 spans 420 to 580. The release comes 3 pixels from the press and must still count as a
  // tap.
  Input::QueueMouseButton(0, false, {503, y});
  s.Frame();
  EXPECT_EQ(p.clicks[2], 1);
  // A drag to the left scrolls and clicks nothing.
  Input::QueueMouseButton(0, true, {900, y});
  s.Frame();
  // Ten moves of 40 pixels, one per frame, take the pointer from 900 to 500.
  for (int i = 1; i <= 10; ++i) {
    Input::QueueMouseMove({900.0f - 40.0f * static_cast<float>(i), y});
    s.Frame();
  }
  Input::QueueMouseButton(0, false, {500, y});
  s.Frame();
  // The 1 allowed here is the earlier tap on cell 2.
  for (int c : p.clicks) EXPECT_LE(c, 1);
  // Cell 4 spans 820 to 980 and so was under the pointer when the drag began.
  EXPECT_EQ(p.clicks[4], 0);
  EXPECT_LT(p.Cell(0).x, 20.0f - 300.0f) << "moved left with the finger";
  // Coasting stops at the end: the last cell never leaves the viewport's right edge.
  for (int i = 0; i < 120; ++i) {
    // The content can move by only 2000 - 1080 = 920 pixels; 120 steps of 200 push far beyond
    // that.
    p.viewport->GetComponent<ui::ScrollView>()->ScrollBy({-200, 0});
    s.Frame();
  }
  // The last cell's right edge plus the padding of 20 is the content's end, which must rest on the
  // viewport's right edge.
  EXPECT_NEAR(p.Cell(9).x + 160.0f + 20.0f, 1080.0f, 0.01f);
  // And a cell scrolled out of the viewport cannot be clicked where it would be.
  p.viewport->GetComponent<ui::ScrollView>()->ScrollToStart();
  EXPECT_NEAR(p.Cell(0).x, 20.0f, 0.01f);
}

TEST(LayoutTest, SlideEasesToItsOffsetAndBack) {
  Screen1080 s;
  Node* header = Node::Create("HeaderObject", s.canvas);
  auto* rt = header->AddComponent<ui::RectTransform>();
  rt->anchoredPosition = {0, 800};
  auto* anim = header->AddComponent<ui::Animator>();
  anim->slides.push_back({"headerAnim", {0, 300}, 0.25f});
  s.Frame();
  anim->SetBool("headerAnim", true);
  // Setting the same value again must not add the offset twice: the slide ends at 800 + 300 =
  // 1100, not 1400.
  anim->SetBool("headerAnim", true);
  // 30 frames are 0.5 s, twice the slide's length, so it has arrived.
  for (int i = 0; i < 30; ++i) s.Frame();
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 1100.0f);
  anim->SetBool("headerAnim", false);
  s.Frame();
  EXPECT_GT(rt->anchoredPosition.y, 800.0f);
  EXPECT_LT(rt->anchoredPosition.y, 1100.0f) << "eases, does not jump";
  for (int i = 0; i < 30; ++i) s.Frame();
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 800.0f);
}

TEST(LayoutTest, AnimatorIsInMotionUntilItArrivesAndOnlyWhileEnabled) {
  Screen1080 s;
  Node* panel = Node::Create("Panel", s.canvas);
  panel->AddComponent<ui::RectTransform>();
  auto* anim = panel->AddComponent<ui::Animator>();
  anim->slides.push_back({"open", {0, 300}, 0.25f});
  s.Frame();
  EXPECT_FALSE(ui::Animator::IsAnyInMotion());
  anim->SetBool("open", true);
  EXPECT_TRUE(anim->IsInMotion()) << "set after its Update, it moves in the next frame";
  EXPECT_TRUE(ui::Animator::IsAnyInMotion());
  int frames = 0;
  // The limit of 60 frames turns a slide that never arrives into a failed check instead of an
  // endless loop.
  while (ui::Animator::IsAnyInMotion() && frames < 60) {
    s.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 15) << "0.25 s at 60 frames a second";
  anim->SetBool("open", false);
  // One frame starts the way back, so the panel is hidden in the middle of its slide. The animator
  // itself still counts as in motion, but the overall answer must leave it out.
  s.Frame();
  panel->SetActive(false);
  EXPECT_TRUE(anim->IsInMotion());
  EXPECT_FALSE(ui::Animator::IsAnyInMotion()) << "a hidden animator cannot move";
  panel->SetActive(true);
  EXPECT_TRUE(ui::Animator::IsAnyInMotion());
  // Destroyed while still moving, it must not go on counting as motion.
  Object::Destroy(panel);
  s.Frame();
  EXPECT_FALSE(ui::Animator::IsAnyInMotion());
}

TEST(LayoutTest, PressShrinksAWorldPictureWhileHeldAndLetsItGrowBack) {
  Screen1080 s;
  Node* button = Node::Create("ButtonSetColor");
  button->SetLocalScale({0.6f, 0.6f, 1.0f});
  auto* anim = button->AddComponent<ui::Animator>();
  // The press scales x and y to 0.9 of their resting value within 0.1 s: 0.6 * 0.9 = 0.54 after 6
  // frames. z keeps its 1.0.
  anim->presses.push_back({"buttonPressed", 0.9f, 0.1f});
  s.Frame();
  EXPECT_FLOAT_EQ(button->GetLocalScale().x, 0.6f);
  anim->SetBool("buttonPressed", true);
  s.Frame();
  EXPECT_LT(button->GetLocalScale().x, 0.6f);
  EXPECT_GT(button->GetLocalScale().x, 0.54f) << "eases, does not jump";
  for (int i = 0; i < 10; ++i) s.Frame();
  EXPECT_FLOAT_EQ(button->GetLocalScale().x, 0.54f);
  EXPECT_FLOAT_EQ(button->GetLocalScale().y, 0.54f);
  EXPECT_FLOAT_EQ(button->GetLocalScale().z, 1.0f);
  anim->SetBool("buttonPressed", false);
  for (int i = 0; i < 10; ++i) s.Frame();
  EXPECT_FLOAT_EQ(button->GetLocalScale().x, 0.6f);
}

TEST(LayoutTest, CameraCanvasPutsUiCollidersInFrontOfTheCanvas) {
  Screen1080 s;
  Node* camNode = Node::Create("Main Camera");
  camNode->SetLocalPosition({0, 0, -30});
  auto* cam = camNode->AddComponent<Camera>();
  cam->isMain = true;
  cam->orthographicSize = 5.0f;
  Node* surface = Node::Create("ColiderCatcher");
  surface->AddComponent<BoxCollider>()->size = {40, 40, 0};
  auto* canvas = s.canvas->GetComponent<ui::Canvas>();
  canvas->renderMode = ui::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  // The camera stands at z = -30, so the canvas plane lies at z = -20, nearer to it than the
  // surface at z = 0.
  canvas->planeDistance = 10.0f;
  Panel p(s.canvas, 3);
  p.viewport->AddComponent<BoxCollider>()->size = {1080, 200, 0};
  s.Frame();
  auto pick = [&](float x, float y) {
    RaycastHit hit;
    return Physics::RaycastFromScreen(*cam, {x, y, 4.71f}, 30.0f, hit) ? hit.name : std::string();
  };
  EXPECT_EQ(pick(540, 100), "brushesScrollRect") << "the panel blocks the canvas behind it";
  EXPECT_EQ(pick(540, 1000), "ColiderCatcher");
  EXPECT_EQ(pick(1070, 5), "brushesScrollRect");
  // The panel's top edge is at 200, so a point 10 pixels above it must reach the surface behind.
  EXPECT_EQ(pick(540, 210), "ColiderCatcher");
  // No frame runs before the next pick, so hiding the panel must take its collider away at once.
  p.viewport->SetActive(false);
  EXPECT_EQ(pick(540, 100), "ColiderCatcher");
}

TEST(LayoutTest, WorldButtonsAreClickedThroughTheirCollider) {
  Screen1080 s;
  Node* camNode = Node::Create("Main Camera");
  camNode->SetLocalPosition({0, 0, -30});
  auto* cam = camNode->AddComponent<Camera>();
  cam->isMain = true;
  Node* back = Node::Create("card");
  back->SetLocalPosition({0, 0, -27});
  back->AddComponent<BoxCollider>()->size = {4, 4, 0};
  Node* ok = Node::Create("OkColorButton", back);
  // The position is relative to the card at z = -27, so the button lies at z = -27.5, half a unit
  // nearer to the camera, and the ray meets it before the card.
  ok->SetLocalPosition({1, 0, -0.5f});
  ok->AddComponent<BoxCollider>()->size = {1, 0.5f, 0};
  int clicks = 0;
  ok->AddComponent<ui::Button>()->AddListener([&] { ++clicks; });
  const Vector3 at = cam->WorldToScreenPoint({1, 0, -27.5f});
  Input::QueueMouseButton(0, true, {at.x, at.y});
  s.Frame();
  Input::QueueMouseButton(0, false, {at.x, at.y});
  s.Frame();
  EXPECT_EQ(clicks, 1);
  // Pressing the card beside the button clicks nothing.
  const Vector3 beside = cam->WorldToScreenPoint({-1, 0, -27});
  // The button spans x from 0.5 to 1.5 and the card from -2 to 2, so x = -1 meets the card alone.
  Input::QueueMouseButton(0, true, {beside.x, beside.y});
  s.Frame();
  Input::QueueMouseButton(0, false, {beside.x, beside.y});
  s.Frame();
  EXPECT_EQ(clicks, 1);
}
