// The regular brush set on the drawing screen as the app builds it: the elements it builds, what
// choosing a brush makes of the stroke engine, the frames, the footer and the Patterns tab, and
// the sticker pictures the stroke engine asks for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/scenes/DrawingScreenBed.h"

using bed::DrawingScreen;
using bed::Hex;
using drawing::TypeOfLine;
using engine::Node;

TEST(SetBrushComponentTest, BuildsOneElementPerPreviewWithTheLastFramedAndTouchesNothingElse) {
  DrawingScreen s;
  Node* holder = s.brushes->brushElementHolder.Get();
  ASSERT_EQ(holder->GetChildCount(), 20u);
  for (int i = 0; i < 20; ++i) {
    Node* e = s.BrushElement(i);
    EXPECT_EQ(e->GetName(), "BrushElement" + std::to_string(i));
    EXPECT_EQ(e->GetChild(1)->GetComponent<engine::ui::Image>()->sprite.Get(),
              s.brushes->brushSpritesPreview[static_cast<size_t>(i)].Get());
    EXPECT_EQ(e->GetLocalScale(), (engine::Vector3{1, 1, 1}));
  }
  EXPECT_EQ(s.Framed(holder), std::vector<int>{19});
  // Building applies nothing to the stroke engine.
  s.Frames(1);
  EXPECT_EQ(s.sim->numberOfLines, 16);
  EXPECT_EQ(s.sim->lineType, TypeOfLine::Line);
  EXPECT_FALSE(s.sim->mandalaMod);
  // A click on an element chooses its own brush.
  s.BrushElement(3)->GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(s.brushes->globalSpriteIndex, 3);
  EXPECT_EQ(s.Framed(holder), std::vector<int>{3});
}

TEST(SetBrushComponentTest, ChoosingABrushConfiguresTheStrokeEngine) {
  struct Case {
    int pattern;  // chosen in line mode first; -1: none (16 copies)
    int brush;
    TypeOfLine type;
    int copies;
    int material;  // materialArray entry, -1: unchanged
    bool mandala;
    float width;
    bool patternsTab;
  };
  const Case cases[] = {
      {5, 3, TypeOfLine::Sticker, 1, -1, false, 0.2f, false},
      {5, 12, TypeOfLine::Line, 8, 4, false, 0.2f, true},
      {-1, 9, TypeOfLine::Line, 16, 1, false, 0.2f, true},
      {2, 10, TypeOfLine::Line, 4, 2, false, 1.0f, true},
      {7, 18, TypeOfLine::Line, 32, 10, false, 0.2f, true},
      {0, 19, TypeOfLine::Line, 1, 11, true, 0.3f, true},
      {-1, 8, TypeOfLine::Sticker, 1, -1, false, 0.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("brush " + std::to_string(c.brush));
    DrawingScreen s;
    s.Frames(1);
    engine::Material* before = s.sim->lineMaterial.Get();
    if (c.pattern >= 0) s.patterns->SetPattern(c.pattern);
    s.tabs[1]->Click();  // the brush panel is open while choosing
    ASSERT_TRUE(s.brushPanel->IsActiveSelf());
    s.brushes->SetBrush(c.brush);
    EXPECT_EQ(s.sim->lineType, c.type);
    EXPECT_EQ(s.sim->numberOfLines, c.copies);
    EXPECT_EQ(
        s.sim->lineMaterial.Get(),
        c.material < 0 ? before : s.brushes->materialArray[static_cast<size_t>(c.material)].Get());
    EXPECT_EQ(s.sim->mandalaMod, c.mandala);
    EXPECT_FLOAT_EQ(s.sim->lineWidth, c.width);
    EXPECT_FALSE(s.sim->newCategoryModeSelected);
    EXPECT_EQ(s.brushes->globalSpriteIndex, c.brush);
    EXPECT_EQ(s.Framed(s.brushes->brushElementHolder.Get()), std::vector<int>{c.brush});
    // The Patterns tab: white and interactable for lines, dark grey and not for stickers.
    const engine::Color tabColor = Hex(c.patternsTab ? "FFFFFFFF" : "3C3C3CFF");
    EXPECT_EQ(s.tabs[2]->interactable, c.patternsTab);
    EXPECT_EQ(s.TabIcon(2)->color, tabColor);
    EXPECT_EQ(s.TabLabel(2)->color, tabColor);
    // The panel closed, the Brushes tab is back to normal, drawing comes back 0.5 s later.
    EXPECT_FALSE(s.brushPanel->IsActiveSelf());
    EXPECT_EQ(s.TabIcon(1)->sprite.Get(), s.NormalIcon(1));
    EXPECT_TRUE(s.Highlighted().empty());
    EXPECT_FALSE(s.anim->headerIsHiden);
    EXPECT_TRUE(s.blocker->IsActiveSelf());
    s.Seconds(0.55);
    EXPECT_FALSE(s.blocker->IsActiveSelf());
  }
}

TEST(SetBrushComponentTest, WritesThePatternCopiesAndTheEngineCountToTheLog) {
  DrawingScreen s;
  s.Frames(1);
  s.patterns->SetPattern(5);  // 8 copies
  engine::Log::ClearLines();
  s.brushes->SetBrush(12);
  EXPECT_EQ(engine::Log::Lines(), (std::vector<std::string>{"selectedPatternIndex 2: 8",
                                                            "NUMBER OF LINES U SET BRUSH: 8"}));
  engine::Log::ClearLines();
  s.brushes->SetBrush(2);
  EXPECT_EQ(engine::Log::Lines(), (std::vector<std::string>{"selectedPatternIndex 1: 8",
                                                            "NUMBER OF LINES U SET BRUSH: 1"}));
}

TEST(SetBrushComponentTest, OnlyBrush19MirrorsAndStickerBrushesLeaveMirroringAsItWas) {
  DrawingScreen s;
  s.Frames(1);
  struct Step {
    int brush;
    bool mandala;
  };
  for (const Step step : {Step{19, true}, Step{4, true}, Step{7, true}, Step{11, false},
                          Step{19, true}, Step{9, false}, Step{0, false}, Step{18, false}}) {
    s.brushes->SetBrush(step.brush);
    EXPECT_EQ(s.sim->mandalaMod, step.mandala) << "brush " << step.brush;
  }
}

TEST(SetBrushComponentTest, SingleStickerBrushTakesTheLastPictureWhoseNameHasItsIndex) {
  bed::Options o;
  // A second picture whose name holds 6, after "single6_leaf".
  o.beforeStart = [](scenes::DrawingScreenParts& p) {
    std::vector<engine::Ref<engine::Sprite>>& singles = p.footer.brushes->brushSingleElements;
    ASSERT_EQ(singles.size(), 4u);
    const engine::Sprite* leaf = singles[1].Get();
    auto* big = engine::Engine::Current()->CreateAsset<engine::Sprite>(leaf->texture.Get(),
                                                                       leaf->pixelsPerUnit);
    big->name = "leaf6_big";
    singles.push_back(big);
  };
  DrawingScreen s(o);
  s.Frames(1);
  auto sticker = [&] {
    return s.sim->spriteDot->GetChild(0)->GetComponent<engine::SpriteRenderer>()->GetSprite();
  };
  struct Case {
    int brush;
    std::string picture;
  };
  // "single6_leaf" and later "leaf6_big" both contain 6: the later wins.
  for (const Case& c :
       {Case{6, "leaf6_big"}, Case{5, "single5_butterfly"}, Case{8, "single8_sun"}}) {
    s.brushes->SetBrush(c.brush);
    ASSERT_NE(sticker(), nullptr);
    EXPECT_EQ(sticker()->name, c.picture) << c.brush;
  }
  // A single brush with no matching picture keeps the previous one.
  s.brushes->brushSingleElements.resize(3);  // drops "single8_sun" and "leaf6_big"
  s.brushes->SetBrush(6);
  EXPECT_EQ(sticker()->name, "single6_leaf");
  s.brushes->brushSingleElements.resize(1);
  s.brushes->SetBrush(7);
  EXPECT_EQ(sticker()->name, "single6_leaf");
}

TEST(SetBrushComponentTest, ChoosingAStandardBrushClearsEverySeasonalFrame) {
  bed::Options o;
  // Three elements in every seasonal row, all framed as chosen, as a seasonal choice leaves them.
  o.beforeStart = [](scenes::DrawingScreenParts& p) {
    for (const engine::Ref<Node>& holder : p.footer.seasonalHolders)
      for (int i = 0; i < 3; ++i) {
        Node* e = Node::Instantiate(*p.footer.elementTemplate, holder.Get());
        e->SetName("BrushElement" + std::to_string(i));
        e->GetChild(0)->GetComponent<engine::ui::Image>()->sprite =
            p.footer.brushes->selectedBrushFrame;
      }
  };
  DrawingScreen s(o);
  s.Frames(1);
  s.sim->newCategoryModeSelected = true;  // as a seasonal choice leaves it
  for (tools::SeasonalBrushSet* set : s.seasonal) {
    ASSERT_EQ(s.Framed(set->brushElementHolder.Get()), (std::vector<int>{0, 1, 2}));
    set->globalSpriteIndex = 2;
  }
  s.brushes->SetBrush(14);
  for (size_t i = 0; i < s.seasonal.size(); ++i) {
    EXPECT_EQ(s.Frame(s.seasonal[i]->brushElementHolder->GetChild(0)),
              s.seasonal[i]->normalBrushFrame.Get());
    EXPECT_TRUE(s.Framed(s.seasonal[i]->brushElementHolder.Get()).empty()) << "set " << i;
    EXPECT_EQ(s.seasonal[i]->globalSpriteIndex, 2) << "the seasonal index stays";
  }
  EXPECT_FALSE(s.sim->newCategoryModeSelected);
}

TEST(SetBrushComponentTest, DeselectAllBrushesClearsTheFramesAndKeepsTheIndex) {
  DrawingScreen s;
  s.Frames(1);
  s.brushes->SetBrush(4);
  s.brushes->DeselectAllBrushes();
  EXPECT_TRUE(s.Framed(s.brushes->brushElementHolder.Get()).empty());
  EXPECT_EQ(s.brushes->globalSpriteIndex, 4);
}

TEST(SetBrushComponentTest,
     RandomStickerComesFromTheFirstThreeOfTheBrushListAndOtherBrushesRepeatIt) {
  bed::Options o;
  // A fourth picture at the end of every random list ("flower4" ...), which is never drawn.
  o.beforeStart = [](scenes::DrawingScreenParts& p) {
    tools::SetBrushComponent* b = p.footer.brushes.Get();
    for (auto* list : {&b->brushFlowersElements, &b->brushSnowflakeElements,
                       &b->brushBubblesElements, &b->brushHeartsElements, &b->brushStarsElements}) {
      ASSERT_EQ(list->size(), 3u);
      const engine::Sprite* third = list->back().Get();
      auto* fourth = engine::Engine::Current()->CreateAsset<engine::Sprite>(third->texture.Get());
      fourth->name = third->name.substr(0, third->name.size() - 1) + "4";
      list->push_back(fourth);
    }
  };
  DrawingScreen s(o);
  s.Frames(1);
  // Before any random sticker was drawn, a non-random brush has none.
  s.brushes->SetBrush(7);
  EXPECT_EQ(s.brushes->ReturnRandomSprite(), nullptr);
  const char* stems[] = {"flower", "snowflake", "bubble", "heart", "star"};
  for (int brush = 0; brush < 5; ++brush) {
    s.brushes->SetBrush(brush);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(s.brushes->ReturnRandomSprite()->name);
    const std::string stem = stems[brush];
    EXPECT_EQ(seen, (std::set<std::string>{stem + "1", stem + "2", stem + "3"}))
        << "the fourth is never used";
  }
  engine::Sprite* last = s.brushes->ReturnRandomSprite();
  s.brushes->SetBrush(7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.brushes->ReturnRandomSprite(), last);
}
