// The footer bar on the drawing screen as the app builds it: the tabs toggle their panels, one panel at most is
// open, an open panel blocks drawing, the open tab is highlighted, and the Brushes tab brings
// the active seasonal panel along.
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "tests/scenes/DrawingScreenBed.h"

using engine::Node;
using bed::Categories;
using bed::DrawingScreen;
using bed::Hex;

namespace {

// These numbers index the bed's tabs array and are also what Highlighted() returns, so comparing
// it with {kBrushes} proves that this tab is lit and that the others are not.
constexpr int kBackground = 0, kBrushes = 1, kPatterns = 2, kColors = 3;

}  // namespace

TEST(FooterControllerTest, BrushesTwiceOpensThenClosesAndGivesDrawingBackHalfASecondLater) {
  struct Case {
    const char* name;
    Categories categories;
    int seasonal;  // panel expected with the brush panel, -1: none
  };
  // The first value of Categories is the active flag and the next five belong to seasonal panels 0
  // to 4 in order. New Year sets the second of those five, hence panel 1. The last case sets the
  // flag of panel 0 but leaves active false, so neither the holder nor a panel may open.
  const Case cases[] = {
      {"no category", {}, -1},
      {"New Year", {true, false, true, false, false, false}, 1},
      {"flag without newCateoryActive", {false, true, false, false, false, false}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingScreen s(c.categories);
    s.Frames(1);
    s.tabs[kBrushes]->Click();
    EXPECT_TRUE(s.brushPanel->IsActiveSelf());
    EXPECT_EQ(s.newCategoryHolder->IsActiveSelf(), c.categories.active);
    // All five panels are compared, so a second panel opening by mistake fails too. With seasonal
    // at -1 no index matches and the five must be inactive.
    for (int p = 0; p < 5; ++p)
      EXPECT_EQ(s.seasonalPanels[static_cast<size_t>(p)]->IsActiveSelf(), p == c.seasonal) << p;
    EXPECT_EQ(s.TabIcon(kBrushes)->sprite.Get(), s.ClickedIcon(kBrushes));
    EXPECT_EQ(s.TabLabel(kBrushes)->color, Hex("ffe006"));
    EXPECT_EQ(s.Highlighted(), std::vector<int>{kBrushes});
    EXPECT_TRUE(s.blocker->IsActiveSelf());
    EXPECT_TRUE(s.anim->headerIsHiden);
    EXPECT_TRUE(s.header->GetComponent<engine::ui::Animator>()->GetBool("headerAnim"));
    // One second is twice the delay after which a closed panel gives drawing back, so an unblock
    // started by mistake on opening would have happened by now.
    s.Seconds(1.0);
    EXPECT_TRUE(s.blocker->IsActiveSelf()) << "an open panel keeps drawing blocked";

    s.tabs[kBrushes]->Click();
    EXPECT_FALSE(s.brushPanel->IsActiveSelf());
    EXPECT_FALSE(s.newCategoryHolder->IsActiveSelf());
    for (Node* panel : s.seasonalPanels) EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(s.TabIcon(kBrushes)->sprite.Get(), s.NormalIcon(kBrushes));
    EXPECT_EQ(s.TabLabel(kBrushes)->color, Hex("ffffff"));
    // No frame has run since the click, so the header flag must change inside the click itself,
    // while the blocker waits for its timer.
    EXPECT_FALSE(s.anim->headerIsHiden) << "the header comes back at once";
    // The two waits bracket the delay: at 0.4 s the blocker must still be there, at 0.55 s it must
    // be gone. The margins leave room for the frame step.
    s.Seconds(0.4);
    EXPECT_TRUE(s.blocker->IsActiveSelf()) << "the block lifts only after 0.5 s";
    s.Seconds(0.15);
    EXPECT_FALSE(s.blocker->IsActiveSelf());
  }
}

TEST(FooterControllerTest, OpeningAnotherPanelClosesTheFirstAndKeepsDrawingBlocked) {
  // Active plus the first flag selects seasonal panel 0, so there is a seasonal panel and a holder
  // that must disappear when Patterns takes over from Brushes.
  DrawingScreen s(Categories{true, true, false, false, false, false});
  s.Frames(1);
  s.tabs[kBrushes]->Click();
  s.tabs[kPatterns]->Click();
  EXPECT_FALSE(s.brushPanel->IsActiveSelf());
  EXPECT_FALSE(s.seasonalPanels[0]->IsActiveSelf());
  EXPECT_FALSE(s.newCategoryHolder->IsActiveSelf());
  EXPECT_TRUE(s.patternPanel->IsActiveSelf());
  EXPECT_EQ(s.Highlighted(), std::vector<int>{kPatterns});
  EXPECT_EQ(s.TabIcon(kBrushes)->sprite.Get(), s.NormalIcon(kBrushes));
  EXPECT_EQ(s.TabIcon(kPatterns)->sprite.Get(), s.ClickedIcon(kPatterns));
  // Waits past the half-second delay, so an unblock left pending by the closing Brushes panel
  // would show up here as a lifted block under the Patterns panel.
  s.Seconds(1.0);
  EXPECT_TRUE(s.blocker->IsActiveSelf());
  // The Colors tab always opens its dialog and closes the panel.
  s.tabs[kColors]->Click();
  EXPECT_FALSE(s.patternPanel->IsActiveSelf());
  EXPECT_TRUE(s.colorDialog->IsActiveSelf());
  EXPECT_TRUE(s.footer->chooseColorDialogOpened);
  EXPECT_EQ(s.Highlighted(), std::vector<int>{kColors});
  // A second click leaves the dialog open, unlike the Brushes tab, whose second click closes its
  // panel.
  s.tabs[kColors]->Click();
  EXPECT_TRUE(s.colorDialog->IsActiveSelf());
  // Another tab closes the dialog and clears the flag.
  s.tabs[kBackground]->Click();
  EXPECT_FALSE(s.colorDialog->IsActiveSelf());
  EXPECT_FALSE(s.footer->chooseColorDialogOpened);
  EXPECT_TRUE(s.backgroundPanel->IsActiveSelf());
  EXPECT_EQ(s.Highlighted(), std::vector<int>{kBackground});
}

TEST(FooterControllerTest, TheFirstSetCategoryFlagWinsTheSeasonalPanel) {
  struct Case {
    const char* name;
    Categories categories;
    int panel;  // -1: none
  };
  // When two flags are set the lower panel index wins: flags 0 and 4 give panel 0, flags 2 and 3
  // give panel 2. Active without a flag still opens the holder, but with no panel in it.
  const Case cases[] = {
      {"Halloween and Easter", {true, true, false, false, false, true}, 0},
      {"Valentine's and Women's Day", {true, false, false, true, true, false}, 2},
      {"Women's Day", {true, false, false, false, true, false}, 3},
      {"Easter", {true, false, false, false, false, true}, 4},
      {"active without a flag", {true, false, false, false, false, false}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingScreen s(c.categories);
    s.Frames(1);
    s.tabs[kBrushes]->Click();
    EXPECT_TRUE(s.newCategoryHolder->IsActiveSelf());
    for (int p = 0; p < 5; ++p)
      EXPECT_EQ(s.seasonalPanels[static_cast<size_t>(p)]->IsActiveSelf(), p == c.panel) << p;
    // A choice in a panel closes everything, the seasonal panel and its holder included.
    s.footer->ResetAllFooterContainers();
    EXPECT_FALSE(s.newCategoryHolder->IsActiveSelf());
    for (Node* panel : s.seasonalPanels) EXPECT_FALSE(panel->IsActiveSelf());
  }
}

TEST(FooterControllerTest, ResetAllFooterIconsGivesEveryTabItsNormalLook) {
  DrawingScreen s;
  s.Frames(1);
  // Opens a tab first so that one icon has its clicked look; otherwise the loop below would pass
  // even if the reset did nothing.
  s.tabs[kBackground]->Click();
  s.footer->ResetAllFooterIcons();
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(s.TabIcon(t)->sprite.Get(), s.NormalIcon(t)) << t;
    EXPECT_EQ(s.TabLabel(t)->color, Hex("ffffff")) << t;
  }
  EXPECT_TRUE(s.backgroundPanel->IsActiveSelf()) << "icons only; the panel stays";
}

TEST(FooterControllerTest, TabsAnswerTapsAndTheGreyPatternsTabIgnoresThem) {
  DrawingScreen s;
  s.Frames(1);
  s.TapTab(kBrushes);
  EXPECT_TRUE(s.brushPanel->IsActiveSelf());
  EXPECT_EQ(s.Highlighted(), std::vector<int>{kBrushes});
  // A sticker brush greys the Patterns tab: a tap on it opens nothing.
  s.brushes->SetBrush(2);
  s.TapTab(kPatterns);
  EXPECT_FALSE(s.patternPanel->IsActiveSelf());
  // The Brushes highlight from the first tap must be gone as well, so no tab is lit after the
  // ignored tap.
  EXPECT_TRUE(s.Highlighted().empty());
  // A line brush gives it back.
  s.brushes->SetBrush(13);
  s.TapTab(kPatterns);
  EXPECT_TRUE(s.patternPanel->IsActiveSelf());
  EXPECT_EQ(s.Highlighted(), std::vector<int>{kPatterns});
}
