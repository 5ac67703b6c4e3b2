// The stroke engine through the real drawing screen: what a user's presses, drags, holds and
// keys make of the node tree.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Harness.h"
#include "drawing/ColorPalletteControler.h"
#include "drawing/DrawSim.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineStrip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "platform/CommunicationController.h"
#include "tools/SetBrushComponent.h"

using drawing::DrawSim;
using drawing::TypeOfLine;
using engine::LineStrip;
using engine::Node;
using engine::Vector3;

namespace {

// A small screen keeps the frames cheap; the world is the same (5 units half height).
constexpr int kW = 270;
constexpr int kH = 480;

struct DrawingScreen {
  app::Harness h{[] {
    app::HarnessOptions o;
    o.width = kW;
    o.height = kH;
    o.scene = "2. MainScene";
    return o;
  }()};
  DrawingScreen() {
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);  // Start has run: the step container exists
  }
  DrawSim& Sim() { return *h.Find("DrawSim")->GetComponent<DrawSim>(); }
  // The drawing screen starts in the palette's rainbow mode; tests of the stroke engine's own
  // colour rules switch it off.
  void RainbowOff() { Sim().colorControler->RainbowModeControler(false); }
  Node* Steps() { return h.GetEngine().Find("HolderForStep(Clone)"); }
  Node* Runtime() { return h.Find("ParentRuntimeHolder"); }
  // Press at a window point, hold for `held` frames moving right by 2 px a frame, release.
  void Stroke(float x, float y, int held) {
    h.Down(x, y);
    for (int i = 0; i < held; ++i) h.Move(x + 2.0f * static_cast<float>(i + 1), y);
    h.Up(x + 2.0f * static_cast<float>(held), y);
  }
};

float Angle(Vector3 p) {
  float a = std::atan2(p.y, p.x) * 180.0f / 3.14159265f;
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

TEST(DrawSimTest, PressOutsideTheSurfaceMakesNoStrokeButRefreshesTheSticker) {
  DrawingScreen s;
  // A blocker in front of the canvas, as an open panel puts there.
  Node* blocker = Node::Create("GlobalBoxColider");
  blocker->SetLocalPosition({0, 0, -20});
  blocker->AddComponent<engine::BoxCollider>()->size = {40, 40, 0};
  s.Sim().spriteDot->SetLocalPosition({5, 5, 5});
  s.Stroke(100, 200, 5);
  EXPECT_EQ(s.Sim().rez2dKamera, "GlobalBoxColider");
  EXPECT_EQ(s.Runtime()->GetChildCount(), 0u);
  EXPECT_EQ(s.Steps()->GetChildCount(), 0u);
  EXPECT_EQ(s.Sim().spriteDot->GetLocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(s.Sim().zAxisOffset, 30.0f);
}

TEST(DrawSimTest, CopiesAreRotatedEvenlyAndMandalaMirrorsOddCopies) {
  struct Case {
    int copies;
    bool mandala;
  };
  for (const Case c : {Case{1, false}, Case{4, false}, Case{6, true}, Case{5, true}}) {
    DrawingScreen s;
    s.Sim().numberOfLines = c.copies;
    s.Sim().mandalaMod = c.mandala;
    // Right of and above the centre, so that the base angle is clearly not 0.
    s.Stroke(kW * 0.75f, kH * 0.25f, 3);
    Node* step = s.Steps()->GetChild(0);
    ASSERT_EQ(step->GetChildCount(), static_cast<size_t>(c.copies));
    const Vector3 p0 = step->GetChild(0)->FindChild("swipe0")->GetPosition();
    const float base = Angle(p0);
    for (int i = 0; i < c.copies; ++i) {
      Node* pivot = step->GetChild(static_cast<size_t>(i));
      EXPECT_NEAR(pivot->GetLocalRotation().EulerZ(), std::fmod(i * 360.0f / c.copies, 360.0f), 1e-3f);
      Node* dot = pivot->FindChild("swipe" + std::to_string(i));
      ASSERT_NE(dot, nullptr) << i;
      const bool mirrored = c.mandala && i % 2 == 1;
      const float local = mirrored ? 180.0f - base : base;
      const float expected = std::fmod(local + i * 360.0f / c.copies + 720.0f, 360.0f);
      const float got = Angle(dot->GetPosition());
      EXPECT_NEAR(std::fmod(got - expected + 540.0f, 360.0f) - 180.0f, 0.0f, 0.01f) << c.copies << " copy " << i;
      EXPECT_NEAR(dot->GetPosition().z, 0.0f, 1e-4f) << "on the canvas plane, 30 in front of the camera";
    }
  }
}

// The press puts the first point where the pointer went down, so a fast stroke starts under the
// finger; every held frame then adds one more.
TEST(DrawSimTest, ThePressAndEveryHeldFrameAddOnePointToEachStrip) {
  for (bool mandala : {false, true}) {
    DrawingScreen s;
    s.Sim().numberOfLines = 3;
    s.Sim().mandalaMod = mandala;
    s.h.Down(60, 100);
    s.h.Frames(4);  // held without moving still adds points
    s.h.Move(80, 120);
    s.h.Up(80, 120);
    Node* step = s.Steps()->GetChild(0);
    for (size_t i = 0; i < 3; ++i) {
      Node* dot = step->GetChild(i)->GetChild(0);
      EXPECT_EQ(dot->GetComponent<LineStrip>()->GetPositionCount(), 6);
      EXPECT_TRUE(dot->GetComponent<LineStrip>()->IsEnabled());
      EXPECT_EQ(dot->GetChild(0)->GetComponent<LineStrip>()->GetPositionCount(), mandala ? 6 : 0);
    }
  }
}

TEST(DrawSimTest, StepsAreNumberedUndoneAndNumberedAgain) {
  DrawingScreen s;
  s.Stroke(50, 50, 2);
  s.Stroke(150, 300, 2);
  ASSERT_EQ(s.Steps()->GetChildCount(), 2u);
  EXPECT_EQ(s.Steps()->GetChild(0)->GetName(), "HolderForStep_0");
  EXPECT_EQ(s.Steps()->GetChild(1)->GetName(), "HolderForStep_1");
  EXPECT_EQ(s.Steps()->GetChild(0)->GetChildCount(), 16u) << "16 copies by default";
  EXPECT_EQ(s.Runtime()->GetChildCount(), 0u);
  s.Sim().Undo();
  EXPECT_EQ(s.Steps()->GetChildCount(), 2u) << "removed at the end of the frame";
  s.h.Frames(1);
  ASSERT_EQ(s.Steps()->GetChildCount(), 1u);
  EXPECT_EQ(s.Steps()->GetChild(0)->GetName(), "HolderForStep_0");
  s.Stroke(100, 100, 2);
  EXPECT_EQ(s.Steps()->GetChild(1)->GetName(), "HolderForStep_1");
  s.Sim().Undo();
  s.h.Frames(1);
  s.Sim().Undo();
  s.h.Frames(1);
  s.Sim().Undo();  // nothing left: nothing happens
  s.h.Frames(1);
  EXPECT_EQ(s.Steps()->GetChildCount(), 0u);
}

TEST(DrawSimTest, UndoReleasesWhatTheStrokeMade) {
  DrawingScreen s;
  s.RainbowOff();
  s.Stroke(50, 50, 5);  // makes the tinted material that later strokes of its colour share
  s.Sim().Undo();
  s.h.Frames(2);
  const size_t assets = s.h.GetEngine().AssetCount();
  const size_t objects = engine::Object::LiveCount();
  s.Stroke(50, 50, 5);
  EXPECT_GT(engine::Object::LiveCount(), objects);
  s.Sim().Undo();
  s.h.Frames(2);
  EXPECT_EQ(s.h.GetEngine().AssetCount(), assets);
  EXPECT_EQ(engine::Object::LiveCount(), objects);
}

TEST(DrawSimTest, DepthOffsetFallsByATenthPerStroke) {
  DrawingScreen s;
  for (int i = 0; i < 3; ++i) s.Stroke(100, 100, 1);
  const float offset = s.Sim().zAxisOffset;
  EXPECT_NEAR(offset, 29.7f, 1e-5f);
  EXPECT_LT(offset, 29.7f) << "29.699999 in single precision";
  // Each stroke lies closer to the camera than the one before.
  const float z0 = s.Steps()->GetChild(0)->GetChild(0)->GetChild(0)->GetPosition().z;
  const float z2 = s.Steps()->GetChild(2)->GetChild(0)->GetChild(0)->GetPosition().z;
  EXPECT_NEAR(z0 - z2, 0.2f, 1e-4f);
  // A release without a stroke changes nothing.
  s.h.Up(10, 10);
  EXPECT_EQ(s.Sim().zAxisOffset, offset);
}

TEST(DrawSimTest, DepthOffsetJustPassesZeroAfter300Strokes) {
  DrawingScreen s;
  for (int i = 0; i < 300; ++i) {
    s.h.Down(100, 100);
    s.h.Up(100, 100);
  }
  EXPECT_EQ(s.Steps()->GetChildCount(), 300u);
  EXPECT_LT(s.Sim().zAxisOffset, 0.0f);
  EXPECT_GT(s.Sim().zAxisOffset, -0.01f);
}

TEST(DrawSimTest, StickerModeStampsOncePerCopyWhileStillAndTakesEverythingIntoTheStep) {
  DrawingScreen s;
  s.Sim().lineType = TypeOfLine::Sticker;
  s.Sim().numberOfLines = 4;
  s.h.Down(100, 100);
  s.h.Frames(30);  // half a second, still
  s.h.Up(100, 100);
  Node* step = s.Steps()->GetChild(0);
  // 4 pivots and one stamp per copy.
  EXPECT_EQ(step->GetChildCount(), 8u);
  int stamps = 0;
  for (size_t i = 0; i < step->GetChildCount(); ++i)
    if (step->GetChild(i)->GetName() == "spriteDot(Clone)") ++stamps;
  EXPECT_EQ(stamps, 4);
  // Moving stamps every 0.1 s at most: 60 held frames moving make at most 10 stamps per copy.
  s.h.Drag(30, 80, 240, 400, 60);
  Node* second = s.Steps()->GetChild(1);
  const size_t stamps2 = second->GetChildCount() - 4;
  EXPECT_GE(stamps2, 4u * 9u);
  EXPECT_LE(stamps2, 4u * 11u);
}

TEST(DrawSimTest, RegularBrushDecidesTheStickerScaleAndPicture) {
  DrawingScreen s;
  auto* brushes = s.h.Find("DrawSim")->AddComponent<tools::SetBrushComponent>();
  s.Sim().setBrushComponenet = brushes;
  engine::Engine& e = s.h.GetEngine();
  std::vector<engine::Ref<engine::Sprite>> bubbles;
  for (int i = 0; i < 3; ++i) {
    auto* sp = e.CreateAsset<engine::Sprite>();
    sp->name = "bubble" + std::to_string(i);
    bubbles.push_back(sp);
  }
  for (auto* list : {&brushes->brushFlowersElements, &brushes->brushSnowflakeElements,
                     &brushes->brushBubblesElements, &brushes->brushHeartsElements,
                     &brushes->brushStarsElements})
    *list = bubbles;
  Node* image = s.Sim().spriteDot->GetChild(0);
  struct Case {
    int brush;
    float scale;  // 0: unchanged
    bool newPicture;
  };
  const Case cases[] = {{0, 0.1f, true}, {3, 0.15f, true}, {6, 0.2f, false}, {8, 0.3f, false}, {12, 0.0f, false}};
  for (const Case& c : cases) {
    brushes->globalSpriteIndex = c.brush;
    image->SetLocalScale({0.5f, 0.5f, 0.5f});
    auto* sr = image->GetComponent<engine::SpriteRenderer>();
    sr->SetSprite(nullptr);
    s.h.Tap(100, 100);
    EXPECT_FLOAT_EQ(image->GetLocalScale().x, c.scale == 0.0f ? 0.5f : c.scale) << c.brush;
    EXPECT_EQ(sr->GetSprite() != nullptr, c.newPicture) << c.brush;
  }
  // Brush 3 draws a new variant at every press: over 30 presses more than one is seen.
  brushes->globalSpriteIndex = 3;
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    s.h.Tap(100, 100);
    seen.insert(image->GetComponent<engine::SpriteRenderer>()->GetSprite()->name);
  }
  EXPECT_GT(seen.size(), 1u);
}

TEST(DrawSimTest, RainbowModeGivesEachStrokeAColourOfTheShownPage) {
  DrawingScreen s;
  drawing::ColorPalletteControler* palette = s.Sim().colorControler.Get();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->rainbowModeStatus) << "the drawing screen starts in rainbow mode";
  std::set<std::string> page15;
  for (int k = 150; k < 160; ++k) {
    const engine::Color c = palette->SetColor(k);
    page15.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
  }
  std::set<std::string> got;
  for (int i = 0; i < 12; ++i) {
    s.h.Tap(100, 100);
    const engine::Color c = s.Steps()->GetChild(static_cast<size_t>(i))->GetChild(0)->GetChild(0)
                                ->GetComponent<LineStrip>()->StartColor();
    const std::string key = std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b);
    EXPECT_TRUE(page15.count(key)) << key;
    got.insert(key);
  }
  EXPECT_GT(got.size(), 1u) << "strokes in different frames usually differ";
  // With rainbow mode off the stroke keeps the chosen colour.
  palette->RainbowModeControler(false);
  palette->newSelectedColor = {1, 0, 0, 1};
  palette->setNewColor = true;
  s.h.Tap(100, 100);
  s.h.Tap(100, 100);
  for (size_t i = 12; i < 14; ++i)
    EXPECT_EQ(s.Steps()->GetChild(i)->GetChild(0)->GetChild(0)->GetComponent<LineStrip>()->StartColor(),
              (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(palette->setNewColor) << "the stroke engine clears the flag";
}

TEST(DrawSimTest, KeyboardTogglesModesAndSteppsTheWidth) {
  DrawingScreen s;
  s.RainbowOff();
  DrawSim& sim = s.Sim();
  EXPECT_FLOAT_EQ(sim.lineWidth, 0.2f);
  s.h.Key("M");
  EXPECT_TRUE(sim.mandalaMod);
  s.h.Key("M");
  EXPECT_FALSE(sim.mandalaMod);
  s.h.Key("L");
  EXPECT_TRUE(sim.rainbowModeMultipleLines);
  s.h.Key("K");
  EXPECT_FALSE(sim.rainbowModeMultipleLines);
  EXPECT_TRUE(sim.rainbowModeSingleLine);
  const engine::Color a = sim.colorValue;
  s.h.Frames(1);
  EXPECT_NE(sim.colorValue, a) << "a new random colour every frame";
  s.h.Key("K");
  EXPECT_FALSE(sim.rainbowModeSingleLine);
  // P grows the width up to 1.0; O shrinks it while above 0.3 in double precision, so it can
  // reach 0.2 again.
  for (int i = 0; i < 12; ++i) s.h.Key("P");
  EXPECT_NEAR(sim.lineWidth, 1.0f, 1e-5f);
  EXPECT_LE(sim.lineWidth, 1.0000002f);
  for (int i = 0; i < 12; ++i) s.h.Key("O");
  EXPECT_NEAR(sim.lineWidth, 0.2f, 1e-5f);
  s.h.Key("P");
  s.h.Tap(100, 100);
  EXPECT_NEAR(s.Steps()->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<LineStrip>()->StartWidth(), 0.3f,
              1e-5f);
}

TEST(DrawSimTest, MultipleLinesModeGivesEveryCopyItsOwnTint) {
  DrawingScreen s;
  s.RainbowOff();
  s.Sim().numberOfLines = 3;
  s.h.Key("L");
  s.Sim().colorValue = {1, 1, 1, 1};
  s.h.Tap(100, 100);
  Node* step = s.Steps()->GetChild(0);
  auto strip = [&](size_t i) { return step->GetChild(i)->GetChild(0)->GetComponent<LineStrip>(); };
  // The vertex colour of copy i is the colour in force before its own draw.
  EXPECT_EQ(strip(0)->StartColor(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(strip(1)->StartColor(), strip(0)->GetSharedMaterial()->color);
  EXPECT_EQ(strip(2)->StartColor(), strip(1)->GetSharedMaterial()->color);
  EXPECT_NE(strip(0)->GetSharedMaterial(), strip(1)->GetSharedMaterial()) << "each dot has its own tint";
  EXPECT_EQ(s.Sim().colorValue, strip(2)->GetSharedMaterial()->color);
}

// The copies of a stroke drawn in one colour share one tinted material, strokes of the same
// colour and line look share it too, and clearing the canvas leaves no materials behind per
// stroke; a changed line look gets its own copy with the new settings.
TEST(DrawSimTest, CopiesShareTheirTintedMaterial) {
  DrawingScreen s;
  s.RainbowOff();
  s.Sim().numberOfLines = 8;
  s.Sim().colorValue = {0.2f, 0.6f, 1.0f, 1.0f};
  s.h.Tap(100, 100);
  const size_t assets = engine::Engine::Current()->AssetCount();
  for (int k = 0; k < 20; ++k) s.h.Drag(120, 120, 220, 260, 4);
  EXPECT_EQ(engine::Engine::Current()->AssetCount(), assets) << "same colour: no new materials";
  Node* step = s.Steps()->GetChild(0);
  auto strip = [&](Node* holder, size_t i) {
    return holder->GetChild(i)->GetChild(0)->GetComponent<LineStrip>();
  };
  const engine::Material* shared = strip(step, 0)->GetSharedMaterial();
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->color, (engine::Color{0.2f, 0.6f, 1.0f, 1.0f}));
  EXPECT_EQ(shared->blend, s.Sim().lineMaterial->blend);
  for (size_t i = 1; i < 8; ++i) EXPECT_EQ(strip(step, i)->GetSharedMaterial(), shared);
  EXPECT_EQ(strip(s.Steps()->GetChild(20), 3)->GetSharedMaterial(), shared);
  s.Sim().ClearSteps();
  s.h.Frames(2);
  EXPECT_EQ(engine::Engine::Current()->AssetCount(), assets);
  // The line look changed under the same material: the next stroke draws with the new texture.
  engine::Texture2D* other = engine::Engine::Current()->CreateAsset<engine::Texture2D>(4, 4);
  s.Sim().lineMaterial->mainTexture = other;
  s.h.Tap(100, 100);
  const engine::Material* changed = strip(s.Steps()->GetChild(0), 0)->GetSharedMaterial();
  ASSERT_TRUE(changed);
  EXPECT_NE(changed, shared);
  EXPECT_EQ(changed->mainTexture.Get(), other);
  EXPECT_EQ(changed->color, (engine::Color{0.2f, 0.6f, 1.0f, 1.0f}));
}

TEST(DrawSimTest, StickerSizeTables) {
  engine::Engine engine;
  DrawSim sim;
  EXPECT_FLOAT_EQ(sim.GetStickerSize(3), 0.005f) << "no bridge: no category";
  auto* bridge = Node::Create("bridge")->AddComponent<platform::CommunicationController>();
  struct Case {
    const char* category;
    int index;
    float expected;  // < 0: random in [lo, hi]
    float lo, hi;
  };
  const Case cases[] = {
      {"", 7, 0.005f, 0, 0},
      {"Halloween", 0, 0.004f, 0, 0},     {"Halloween", 3, -1, 0.004f, 0.008f}, {"Halloween", 9, 0.005f, 0, 0},
      {"Halloween", 42, 0.008f, 0, 0},    {"NewYear", 0, 0.008f, 0, 0},        {"NewYear", 9, 0.003f, 0, 0},
      {"NewYear", 10, 0.012f, 0, 0},      {"NewYear", 14, -1, 0.001f, 0.005f}, {"NewYear", 15, 0.005f, 0, 0},
      {"Valentine", 8, 0.02f, 0, 0},      {"Valentine", 14, 0.01f, 0, 0},      {"WomansDay", 1, 0.02f, 0, 0},
      {"WomansDay", 12, 0.011f, 0, 0},    {"WomansDay", 5, 0.006f, 0, 0},      {"Easter", 10, 0.025f, 0, 0},
      {"Easter", 13, 0.01f, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string k = c.category;
    bridge->HalloweenCategory = k == "Halloween";
    bridge->NewYearCategory = k == "NewYear";
    bridge->ValentinesDayCategory = k == "Valentine";
    bridge->WomansDayCategory = k == "WomansDay";
    bridge->EasterCategory = k == "Easter";
    const float v = sim.GetStickerSize(c.index);
    if (c.expected >= 0) {
      EXPECT_FLOAT_EQ(v, c.expected) << k << " " << c.index;
    } else {
      EXPECT_GE(v, c.lo);
      EXPECT_LE(v, c.hi);
    }
  }
}
