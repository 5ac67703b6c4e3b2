// The pattern chooser on the drawing screen as the app builds it: the elements it builds before
// the first frame, what a choice makes of the stroke engine and of the remembered line pattern,
// and the re-enable rule after a sticker brush.
#include <gtest/gtest.h>

#include "tests/scenes/DrawingScreenBed.h"

using bed::DrawingScreen;
using drawing::TypeOfLine;
using engine::Node;

TEST(SetPatternElementTest, BuildsItsElementsBeforeTheFirstFrameWithPattern6Framed) {
  DrawingScreen s;
  Node* holder = s.patterns->patternElementHolder.Get();
  EXPECT_EQ(holder->GetChildCount(), 0u) << "not when created";
  s.Frames(1);
  ASSERT_EQ(holder->GetChildCount(), 8u);
  EXPECT_TRUE(s.patterns->ElementsCreated());
  EXPECT_EQ(s.Framed(holder), std::vector<int>{6});
  for (int i = 0; i < 8; ++i) {
    Node* e = s.PatternElement(i);
    EXPECT_EQ(e->GetName(), "PatternElement" + std::to_string(i));
    EXPECT_EQ(e->GetLocalScale(), (engine::Vector3{1, 1, 1}));
    Node* preview = e->GetChild(1);
    EXPECT_EQ(preview->GetComponent<engine::ui::Image>()->sprite.Get(),
              s.patterns->patternSprites[static_cast<size_t>(i)].Get());
    const engine::Vector3 scale =
        i == 0   ? engine::Vector3{0.7f, 0.7f, 1}
        : i == 1 ? engine::Vector3{0.225f, 0.6f, 1}
                 : s.parts.footer.elementTemplate->GetChild(1)->GetLocalScale();
    EXPECT_EQ(preview->GetLocalScale(), scale) << i;
  }
  // A line brush on a fresh screen draws the 16 copies of pattern 6.
  s.brushes->SetBrush(15);
  EXPECT_EQ(s.sim->numberOfLines, 16);
  // A click on an element chooses its own pattern.
  s.PatternElement(3)->GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(s.sim->numberOfLines, 5);
  EXPECT_EQ(s.Framed(holder), std::vector<int>{3});
}

TEST(SetPatternElementTest, BuiltInStickerModeNoElementIsFramed) {
  DrawingScreen s;
  s.sim->lineType = TypeOfLine::Sticker;
  s.Frames(1);
  EXPECT_TRUE(s.Framed(s.patterns->patternElementHolder.Get()).empty());
}

TEST(SetPatternElementTest, AChoiceSetsTheCopiesAndInLineModeRemembersThePattern) {
  struct Case {
    TypeOfLine mode;
    int pattern;
    int copies;
    int selectedAfter;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {TypeOfLine::Line,
       2,
       4,
       2,
       {"selectedPatternIndex U SET PATTERN: 6", "NUMBER OF LINES U SET PATTERN: 4"}},
      {TypeOfLine::Line,
       0,
       1,
       0,
       {"selectedPatternIndex U SET PATTERN: 6", "NUMBER OF LINES U SET PATTERN: 1"}},
      {TypeOfLine::Line,
       7,
       32,
       7,
       {"selectedPatternIndex U SET PATTERN: 6", "NUMBER OF LINES U SET PATTERN: 32"}},
      {TypeOfLine::Sticker, 3, 5, 6, {"NUMBER OF LINES U SET PATTERN: 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pattern " + std::to_string(c.pattern));
    DrawingScreen s;
    s.Frames(1);
    s.sim->lineType = c.mode;
    s.tabs[2]->Click();  // the pattern panel is open while choosing
    ASSERT_TRUE(s.patternPanel->IsActiveSelf());
    ASSERT_TRUE(s.blocker->IsActiveSelf());
    engine::Log::ClearLines();
    s.patterns->SetPattern(c.pattern);
    EXPECT_EQ(s.sim->numberOfLines, c.copies);
    EXPECT_EQ(s.patterns->pomIndex, c.pattern);
    EXPECT_EQ(s.patterns->selectedPatternIndex, c.selectedAfter);
    EXPECT_EQ(s.Framed(s.patterns->patternElementHolder.Get()), std::vector<int>{c.pattern});
    EXPECT_EQ(engine::Log::Lines(), c.log);
    // The panel closes and drawing comes back 0.5 s later.
    EXPECT_FALSE(s.patternPanel->IsActiveSelf());
    EXPECT_TRUE(s.Highlighted().empty());
    s.Seconds(0.55);
    EXPECT_FALSE(s.blocker->IsActiveSelf());
  }
}

TEST(SetPatternElementTest, AfterAStickerBrushAReEnableFramesPattern0AndTheNextLineBrushReturns) {
  DrawingScreen s;
  s.Frames(1);
  s.patterns->SetPattern(4);  // 6 copies, remembered
  s.brushes->SetBrush(3);
  s.patterns->SetEnabled(false);
  s.patterns->SetEnabled(true);
  EXPECT_EQ(s.patterns->pomIndex, 0);
  EXPECT_EQ(s.Framed(s.patterns->patternElementHolder.Get()), std::vector<int>{0});
  EXPECT_EQ(s.sim->numberOfLines, 1);
  // In line mode a re-enable keeps the framed pattern and its copies.
  s.brushes->SetBrush(11);
  EXPECT_EQ(s.sim->numberOfLines, 6);
  s.patterns->SetPattern(1);
  s.patterns->SetEnabled(false);
  s.patterns->SetEnabled(true);
  EXPECT_EQ(s.patterns->pomIndex, 1);
  EXPECT_EQ(s.Framed(s.patterns->patternElementHolder.Get()), std::vector<int>{1});
  EXPECT_EQ(s.sim->numberOfLines, 2);
}

TEST(SetPatternElementTest, BeforeTheElementsExistAChoiceOnlySetsTheCopies) {
  DrawingScreen s;
  s.patterns->SetPattern(2);
  EXPECT_EQ(s.sim->numberOfLines, 4);
  EXPECT_EQ(s.patterns->pomIndex, 6);
  EXPECT_EQ(s.patterns->selectedPatternIndex, 6);
  EXPECT_TRUE(bed::DrawingScreen::LogHas("NUMBER OF LINES U SET PATTERN: 4"));
}
