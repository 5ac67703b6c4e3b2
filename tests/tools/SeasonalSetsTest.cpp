// The table of the five holiday sets: with a set's flag on (and every later flag too, which the
// earlier set outranks), the stroke engine reads that set's component and sticker sizes, the
// footer opens that set's panel and the layout spaces that set's grid, and no other set's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/DrawSim.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/GridLayout.h"
#include "platform/CommunicationController.h"
#include "screen/ArrangeFooterIcons.h"
#include "screen/FooterController.h"
#include "tools/EasterBrushComponent.h"
#include "tools/NewYearBrushComponent.h"
#include "tools/SeasonalSets.h"
#include "tools/SetHalloweenBrushComponent.h"
#include "tools/ValentinesDayBrushComponent.h"
#include "tools/WomensDayBrushComponent.h"

using engine::Node;
using tools::SeasonalSets;

namespace {

// The five sets wired as the drawing screen wires them; set k's brush index is 100 + k.
struct Sets {
  engine::Engine engine;
  platform::CommunicationController* bridge = nullptr;
  drawing::DrawSim* sim = nullptr;
  screen::FooterController* footer = nullptr;
  // Filled in the order of the holders array below, so that grids[k] belongs to row k of the
  // table.
  std::vector<engine::ui::GridLayout*> grids;  // the five seasonal grids, in table order

  // Turns on the flag of set firstFlag and of every set after it. Sets(2) leaves rows 0 and 1 off
  // and flags 2, 3 and 4, so only a search that stops at the first flagged row gives the right
  // set.
  explicit Sets(size_t firstFlag) {
    engine.BeginBuild();
    bridge =
        Node::Create("CommunicationController")->AddComponent<platform::CommunicationController>();
    bridge->newCateoryActive = true;
    // Each row's flag is a pointer to a member of the bridge, so the loop follows the table and
    // names no flag itself.
    for (size_t k = firstFlag; k < SeasonalSets::All().size(); ++k)
      bridge->*SeasonalSets::All()[k].flag = true;

    Node* node = Node::Create("Tools");
    sim = node->AddComponent<drawing::DrawSim>();
    sim->setHalloweenBrushComponent = node->AddComponent<tools::SetHalloweenBrushComponent>();
    sim->setNewYearBrushComponent = node->AddComponent<tools::NewYearBrushComponent>();
    sim->setValentinesDayBrushComponent = node->AddComponent<tools::ValentinesDayBrushComponent>();
    sim->setWomensDayBrushComponent = node->AddComponent<tools::WomensDayBrushComponent>();
    sim->setEasterBrushComponent = node->AddComponent<tools::EasterBrushComponent>();
    // The five indices differ so that the test can tell which component a row's brushSet returned.
    // They run in table order, as the test expects 100 + k.
    sim->setHalloweenBrushComponent->globalSpriteIndex = 100;
    sim->setNewYearBrushComponent->globalSpriteIndex = 101;
    sim->setValentinesDayBrushComponent->globalSpriteIndex = 102;
    sim->setWomensDayBrushComponent->globalSpriteIndex = 103;
    sim->setEasterBrushComponent->globalSpriteIndex = 104;

    footer = node->AddComponent<screen::FooterController>();
    // The names are created in table order and picked up by child position below, so the two lists
    // must be kept in step. A swapped pair would put a panel's node under another set's field.
    for (const char* name : {"halloweenBrushesScrollRect", "newYearBrushesScrollRect",
                             "ValentinesDayBrushesScrollRect", "WomensDayBrushesScrollRect",
                             "EasterBrushesScrollRect"})
      Node::Create(name, node);
    footer->halloweenBrushesScrollRect = node->GetChild(0);
    footer->newYearBrushesScrollRect = node->GetChild(1);
    footer->ValentinesDayBrushesScrollRect = node->GetChild(2);
    footer->WomensDayBrushesScrollRect = node->GetChild(3);
    footer->EasterBrushesScrollRect = node->GetChild(4);

    Node* footerNode = Node::Create("FooterObject");
    auto* arrange = footerNode->AddComponent<screen::ArrangeFooterIcons>();
    // These are the addresses of the controller's own fields, so the loop can make a grid for each
    // and store it through the pointer. The order must match the table, because the test compares
    // a grid's position with the row number.
    engine::Ref<Node>* holders[] = {
        &arrange->halloweenBrushesHolder, &arrange->newYearBrushesHolder,
        &arrange->valentinesDayBrushesHolder, &arrange->womensDayBrushesHolder,
        &arrange->easterBrushesHolder};
    for (engine::Ref<Node>* holder : holders) {
      Node* grid = Node::Create("Holder", footerNode);
      auto* layout = grid->AddComponent<engine::ui::GridLayout>();
      // A recognisable starting value: a grid the layout has not touched still reads (1, 1), and a
      // change on either axis marks it as spaced.
      layout->spacing = {1, 1};
      grids.push_back(layout);
      *holder = grid;
    }
    engine.EndBuild();
  }
};

}  // namespace

TEST(SeasonalSetsTest, EachSetBringsItsOwnComponentStickerSizesPanelAndGrid) {
  struct Case {
    const char* category;
    const char* panel;
    float stickerSize10;  // index 10 tells all five sets apart
  };
  // Row k is matched with row k of SeasonalSets::All(), so the order matters. The category
  // "WomansDay" and the panel "WomensDayBrushesScrollRect" are spelled differently; both are
  // compared as exact text.
  const Case cases[] = {
      {"Halloween", "halloweenBrushesScrollRect", 0.008f},
      {"NewYear", "newYearBrushesScrollRect", 0.012f},
      {"ValentinesDay", "ValentinesDayBrushesScrollRect", 0.005f},
      {"WomansDay", "WomensDayBrushesScrollRect", 0.011f},
      {"Easter", "EasterBrushesScrollRect", 0.025f},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.category);
    // A fresh engine for each row, with this set as the earliest flagged one. For k = 3 only
    // WomansDay and Easter are on, and Easter must lose.
    Sets s(k);
    const SeasonalSets::Row* set = SeasonalSets::FirstFlagged(s.bridge);
    // Asserted because set is dereferenced by the checks that follow.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(std::string(set->category), c.category);
    ASSERT_NE(set->brushSet(*s.sim), nullptr);
    EXPECT_EQ(set->brushSet(*s.sim)->globalSpriteIndex, 100 + static_cast<int>(k));
    // The size is asked of the stroke engine and not of the row, so this checks that DrawSim
    // chooses the same set by itself.
    EXPECT_FLOAT_EQ(s.sim->GetStickerSize(10), c.stickerSize10);
    ASSERT_NE(s.footer->SeasonalPanel(), nullptr);
    EXPECT_EQ(s.footer->SeasonalPanel()->GetName(), c.panel);
    for (size_t g = 0; g < s.grids.size(); ++g) {
      const bool spaced = s.grids[g]->spacing.x != 1 || s.grids[g]->spacing.y != 1;
      // Checked in both directions: grid k must have been spaced, and the other four must still
      // have their starting value, including those of later sets whose flags are on.
      EXPECT_EQ(spaced, g == k) << "grid " << g;
    }
  }
}
