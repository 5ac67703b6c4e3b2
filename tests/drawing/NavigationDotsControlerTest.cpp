// The page dots on a bare engine: how many are built, where, and which one is marked, for
// palettes of different sizes and without one.
#include <gtest/gtest.h>

#include "drawing/ColorPalletteControler.h"
#include "drawing/DrawSim.h"
#include "drawing/NavigationDotsControler.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

using drawing::NavigationDotsControler;
using engine::Node;

TEST(NavigationDotsControlerTest, OneDotPerPageWithTheShownOneMarked) {
  struct Case {
    int numberOfColors;  // the palette's entries; no palette when negative
    int shown;
    size_t dots;
  };
  for (const Case c :
       {Case{220, 15, 22}, Case{220, 0, 22}, Case{50, 4, 5}, Case{55, 9, 5}, Case{-1, 0, 0}}) {
    engine::Engine engine;
    Node* dotTemplate = Node::CreateTemplate("navigationButton");
    Node::Create("picture", dotTemplate)->AddComponent<engine::SpriteRenderer>();
    auto* chosen = engine.CreateAsset<engine::Sprite>();
    auto* normal = engine.CreateAsset<engine::Sprite>();
    Node* holder = Node::Create("navigationButtonsHolder");
    holder->SetLocalPosition({1.0f, 2.0f, -5.0f});  // dots keep their world placement under it
    Node* owner = Node::Create("dots");
    owner->SetActive(false);  // started when the dialog first opens
    auto* dots = owner->AddComponent<NavigationDotsControler>();
    dots->navigationButton = dotTemplate;
    dots->navigationButtonsHolder = holder;
    dots->choosenPalleteButton = chosen;
    dots->normalPalleteButton = normal;
    if (c.numberOfColors >= 0) {
      auto* palette = Node::Create("palette")->AddComponent<drawing::ColorPalletteControler>();
      palette->numberOfColors = c.numberOfColors;
      palette->GenerateColorsPallette();  // no templates: the list and the page count only
      dots->colorControler = palette;
    }
    // The shown page lives in the stroke engine, asleep here.
    Node* simNode = Node::Create("DrawSim");
    simNode->SetActive(false);
    auto* sim = simNode->AddComponent<drawing::DrawSim>();
    sim->indexOfShownPallete = c.shown;
    dots->drawSimScript = sim;
    owner->SetActive(true);
    engine.Frame(1.0 / 60.0);
    ASSERT_EQ(holder->GetChildCount(), c.dots) << c.numberOfColors;
    for (size_t k = 0; k < c.dots; ++k) {
      Node* dot = holder->GetChild(k);
      EXPECT_EQ(dot->GetName(), "Element" + std::to_string(k));
      EXPECT_NEAR(dot->GetPosition().x, -2.0f + 0.19f * static_cast<float>(k), 1e-4f);
      EXPECT_NEAR(dot->GetPosition().y, -1.0f, 1e-5f);
      EXPECT_NEAR(dot->GetPosition().z, 0.0f, 1e-5f);
      const bool marked = static_cast<int>(k) == c.shown;
      const float scale = marked ? 0.5f : 0.3f;
      EXPECT_EQ(dot->GetLocalScale(), (engine::Vector3{scale, scale, 1.0f})) << k;
      EXPECT_EQ(dot->GetChild(0)->GetComponent<engine::SpriteRenderer>()->GetSprite(),
                marked ? chosen : normal)
          << k;
    }
  }
}
