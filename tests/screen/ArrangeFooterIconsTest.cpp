// The footer panels' grid spacing chosen from the screen's aspect ratio when the drawing screen
// is created.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/GridLayout.h"
#include "platform/CommunicationController.h"
#include "screen/ArrangeFooterIcons.h"

using engine::Node;
using engine::Vector2;
using Ratio = screen::ArrangeFooterIcons::AspecRatio;

namespace {

// Builds a footer node with eight grids for a given screen size and category state, so a test can
// read the spacing ArrangeFooterIcons left on each. The screen size, the bridge flags and the
// holder references are all in place before EndBuild. The size is static and outlives the engine,
// so it is saved first and restored by the destructor.
struct Footer {
  int savedWidth = engine::Screen::width;
  int savedHeight = engine::Screen::height;
  engine::Engine engine;
  std::vector<engine::ui::GridLayout*> grids;  // background, brushes, 5 seasonal, patterns
  Footer(int width, int height, bool halloweenActive) {
    engine::Screen::width = width;
    engine::Screen::height = height;
    engine.BeginBuild();
    auto* bridge =
        Node::Create("CommunicationController")->AddComponent<platform::CommunicationController>();
    bridge->newCateoryActive = halloweenActive;
    bridge->HalloweenCategory = halloweenActive;
    bridge->EasterCategory = true;  // ignored while Halloween wins or no category is active
    Node* node = Node::Create("FooterObject");
    auto* arrange = node->AddComponent<screen::ArrangeFooterIcons>();
    // This order fixes the indexes the tests use in grids: 0 background, 1 brushes, 2 Halloween, 3
    // to 6 the other seasons, 7 patterns.
    engine::Ref<Node>* holders[] = {
        &arrange->backgroundHolder,           &arrange->brushesHolder,
        &arrange->halloweenBrushesHolder,     &arrange->newYearBrushesHolder,
        &arrange->valentinesDayBrushesHolder, &arrange->womensDayBrushesHolder,
        &arrange->easterBrushesHolder,        &arrange->patternsHolder};
    for (engine::Ref<Node>* holder : holders) {
      Node* grid = Node::Create("Holder", node);
      auto* layout = grid->AddComponent<engine::ui::GridLayout>();
      // A marker that matches no expected spacing, so a grid still at {1, 1} was left alone.
      layout->spacing = {1, 1};
      grids.push_back(layout);
      *holder = grid;
    }
    engine.EndBuild();
  }
  ~Footer() {
    engine::Screen::width = savedWidth;
    engine::Screen::height = savedHeight;
  }
};

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

TEST(ArrangeFooterIconsTest, TheAspectRatioPicksTheClassAndTheSpacingOfEveryPanel) {
  struct Case {
    int width, height;
    Ratio ratio;
    int value;
    Vector2 background, brushes, patterns;
  };
  // The class depends on height divided by width: 1920 / 1080 is about 1.78, 1920 / 1200 is 1.6
  // and 2048 / 1536 is about 1.33. The last row sits on a boundary and must fall into the tall
  // class with 2340 / 1080.
  const Case cases[] = {
      {1080, 2340, Ratio::_1_2, 5, {30, 20}, {30, 20}, {55, 20}},
      {1080, 1920, Ratio::_9_16, 0, {60, 20}, {55, 20}, {85, 20}},
      {1080, 1800, Ratio::_9_15, 1, {60, 20}, {55, 20}, {85, 20}},
      {1200, 1920, Ratio::_10_16, 2, {60, 20}, {55, 20}, {85, 20}},
      {1200, 1800, Ratio::_10_15, 3, {60, 20}, {55, 20}, {85, 20}},
      {1536, 2048, Ratio::_3_4, 4, {125, 30}, {125, 20}, {155, 30}},
      {1000, 1840, Ratio::_1_2, 5, {30, 20}, {30, 20}, {55, 20}},  // r = 1.84 exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Footer f(c.width, c.height, true);
    EXPECT_EQ(screen::ArrangeFooterIcons::myAspectRatio, c.ratio);
    // Pins the number behind each enumerator as well, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int32_t>(screen::ArrangeFooterIcons::myAspectRatio), c.value);
    EXPECT_TRUE(Same(f.grids[0]->spacing, c.background));
    EXPECT_TRUE(Same(f.grids[1]->spacing, c.brushes));
    EXPECT_TRUE(Same(f.grids[7]->spacing, c.patterns));
    EXPECT_TRUE(Same(f.grids[2]->spacing, c.brushes))
        << "the active seasonal grid follows the brushes";
    // Grid 6 is the Easter one: its flag is set too, yet it must keep the marker because Halloween
    // is taken first.
    for (size_t g = 3; g < 7; ++g)
      EXPECT_TRUE(Same(f.grids[g]->spacing, {1, 1})) << "inactive category " << g;
  }
}

// EasterCategory is still true in this build, so the untouched grids show that a season's own flag
// is not enough without newCateoryActive.
TEST(ArrangeFooterIconsTest, WithoutAnActiveCategoryNoSeasonalGridIsTouched) {
  Footer f(1080, 1920, false);
  EXPECT_TRUE(Same(f.grids[1]->spacing, {55, 20}));
  for (size_t g = 2; g < 7; ++g) EXPECT_TRUE(Same(f.grids[g]->spacing, {1, 1})) << g;
}
