// The pick collider of a panel fitted to the panel's laid-out width at the end of the frame in
// which the panel is enabled.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screen/BoxColiderSizeFitter.h"

using engine::Node;

namespace {

// Sets a screen size, clears the log and builds a root canvas, on which Panel places an inactive
// panel with or without its rectangle and collider. A test enables the panel, runs a frame and
// then reads the collider and the log. The screen size is static, so the destructor restores the
// values saved before the constructor body changed them.
struct Screen {
  int savedWidth = engine::Screen::width;
  int savedHeight = engine::Screen::height;
  engine::Engine engine;
  Node* canvas = nullptr;
  Screen(int width, int height) {
    engine::Screen::width = width;
    engine::Screen::height = height;
    engine::Log::ClearLines();
    canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
  }
  ~Screen() {
    engine::Screen::width = savedWidth;
    engine::Screen::height = savedHeight;
  }
  // A panel `width` canvas units wide, pivot at its centre, inactive until the test enables it.
  Node* Panel(float width, bool withRect, bool withCollider) {
    Node* panel = Node::Create("brushesScrollRect", canvas);
    // Deactivated before the fitter is added, so the test's own SetActive(true) is what enables
    // it.
    panel->SetActive(false);
    if (withRect) panel->AddComponent<engine::ui::RectTransform>()->sizeDelta = {width, 200};
    // Starts away from the fitted values in x and z, so a change in either shows; y must stay 80.
    if (withCollider) panel->AddComponent<engine::BoxCollider>()->size = {10, 80, 1};
    panel->AddComponent<screen::BoxColiderSizeFitter>();
    return panel;
  }
  bool LogHas(const std::string& line) const {
    for (const std::string& l : engine::Log::Lines())
      if (l == line) return true;
    return false;
  }
};

}  // namespace

TEST(BoxColiderSizeFitterTest, TheColliderTakesTheRectangleWidthInCanvasUnitsAtTheEndOfTheFrame) {
  struct Case {
    int width, height;  // screen pixels; the canvas scales 1080x1920 to them
  };
  // At 540x960 the canvas scale is one half and the 600 units cover 300 pixels; at 2160x3840 they
  // cover 1200. The collider must read 600 each time, so a width taken in pixels would fail.
  for (const Case c : {Case{1080, 1920}, Case{540, 960}, Case{2160, 3840}}) {
    SCOPED_TRACE(std::to_string(c.width));
    Screen s(c.width, c.height);
    Node* panel = s.Panel(600, true, true);
    auto* box = panel->GetComponent<engine::BoxCollider>();
    panel->SetActive(true);
    EXPECT_TRUE(s.LogHas("BoxColiderSizeFitter brushesScrollRect"));
    EXPECT_FLOAT_EQ(box->size.x, 10.0f) << "not before the layout of this frame";
    s.engine.Frame(1.0 / 60);
    EXPECT_NEAR(box->size.x, 600.0f, 0.01f);
    EXPECT_FLOAT_EQ(box->size.y, 80.0f);
    EXPECT_FLOAT_EQ(box->size.z, 0.0f);
    // The panel's name runs straight into the text, and the width is printed without decimals.
    EXPECT_TRUE(s.LogHas("BoxColiderSizeFitter Prosao proverubrushesScrollRect width je--> 600"));
  }
}

TEST(BoxColiderSizeFitterTest, RefitsEveryTimeItIsEnabled) {
  Screen s(1080, 1920);
  Node* panel = s.Panel(600, true, true);
  panel->SetActive(true);
  s.engine.Frame(1.0 / 60);
  panel->SetActive(false);
  // The width changes while the panel is inactive, so 900 can only come from a fit made after the
  // second enabling.
  panel->GetComponent<engine::ui::RectTransform>()->sizeDelta = {900, 200};
  panel->SetActive(true);
  s.engine.Frame(1.0 / 60);
  EXPECT_NEAR(panel->GetComponent<engine::BoxCollider>()->size.x, 900.0f, 0.01f);
}

TEST(BoxColiderSizeFitterTest, AMissingPieceIsOnlyLogged) {
  struct Case {
    bool rect, collider;
    const char* line;
  };
  const Case cases[] = {{false, true, "BoxColiderSizeFitter rect je nullbrushesScrollRect"},
                        {true, false, "BoxColiderSizeFitter boxColider je nullbrushesScrollRect"}};
  for (const Case& c : cases) {
    Screen s(1080, 1920);
    Node* panel = s.Panel(600, c.rect, c.collider);
    panel->SetActive(true);
    s.engine.Frame(1.0 / 60);
    EXPECT_TRUE(s.LogHas(c.line)) << c.line;
    // The case without a collider has no size to read; the other must keep its initial width of
    // 10.
    if (c.collider) {
      EXPECT_FLOAT_EQ(panel->GetComponent<engine::BoxCollider>()->size.x, 10.0f);
    }
    // This text belongs to the line logged after a successful fit, so it must not appear when a
    // piece is missing.
    for (const std::string& l : engine::Log::Lines())
      EXPECT_EQ(l.find("Prosao proveru"), std::string::npos);
  }
}
