// RenderSystem: what a change costs and what it leaves. A strip growing from nothing or from a
// dot never rebuilds and ends as the strip drawn at once; undo and other changes under finished
// strokes recomposite only the pixels that changed and give the picture of never having drawn
// them; many items taken out in one frame; a canvas cleared of everything keeps no buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowTexture.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Screen pixels each way; one world unit is one pixel, (0, 0) the centre.
constexpr int kSize = 160;

struct Scene {
  Engine engine;
  RenderSystem rs{kSize, kSize};
  Scene() {
    engine.SetRenderer(&rs);
    Node* n = Node::Create("Main Camera");
    n->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = n->AddComponent<Camera>();
    camera->orthographicSize = kSize / 2.0f;
    camera->isMain = true;
  }
  void Frame() { engine.Frame(1.0 / 60.0); }
  const RenderStats& Stats() const { return rs.LastFrameStats(); }
};

enum class Look { Solid, Glow, GlowWhiteCore };

Material* MakeMaterial(Engine& engine, Look look) {
  if (look == Look::Solid)
    return engine.CreateAsset<Material>("Solid", BlendMode::Alpha, Color{0.9f, 0.4f, 0.1f, 0.8f});
  Material* m = engine.CreateAsset<Material>(
      "Glow", BlendMode::Additive, Color{0.4f, 0.6f, 1.0f, 1.0f}, GlowTexture::MakeGlowTexture());
  m->whiteCore = look == Look::GlowWhiteCore ? 0.55f : 0.0f;
  return m;
}

LineStrip* Strip(const std::string& name, Material* material, float width,
                 Color color = Color::White()) {
  auto* s = Node::Create(name)->AddComponent<LineStrip>();
  s->SetSharedMaterial(material);
  s->SetWidth(width, width);
  s->SetColors(color, color);
  return s;
}

// Points of a short wavy stroke around a centre.
std::vector<Vector3> Stroke(Vector2 centre, float phase, int count = 12) {
  std::vector<Vector3> p;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    p.push_back({centre.x - 12.0f + 24.0f * t, centre.y + 6.0f * std::sin(phase + 5.0f * t), 0.0f});
  }
  return p;
}

// Where the finished strokes of the tests below sit: spread over the screen, in a 4x4 grid.
Vector2 Cell(int k) {
  return {-60.0f + 40.0f * static_cast<float>(k % 4),
          -60.0f + 40.0f * static_cast<float>((k / 4) % 4)};
}

Node* Quad(Color color, Vector3 pos, float size) {
  Node* n = Node::Create("Quad");
  n->SetPosition(pos);
  n->SetLocalScale({size, size, 1.0f});
  auto* m = n->AddComponent<MeshRenderer>();
  m->SetSharedMaterial(Engine::Current()->CreateAsset<Material>("Q", BlendMode::Alpha, color));
  return n;
}

int MaxDifference(const Image& a, const Image& b) {
  int worst = 0;
  for (size_t i = 0; i < a.ByteSize(); ++i)
    worst = std::max(worst, std::abs(a.Data()[i] - b.Data()[i]));
  return worst;
}

bool AnyLit(const Image& img) {
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (img.Row(y)[x * 4] > 0 || img.Row(y)[x * 4 + 2] > 0) return true;
  return false;
}

// A stroke in progress grows by its new segments in every frame from its first point, whether
// it was drawn empty first or as a dot, and ends as the strip drawn at once.
TEST(RenderSystemChangesTest, GrowingStripNeverRebuildsFromItsFirstPoint) {
  struct Case {
    Look look;
    bool drawnEmpty;  // a frame with no points before the first one (else its first frame is a dot)
  };
  const Case cases[] = {{Look::Solid, true},         {Look::Solid, false},
                        {Look::Glow, true},          {Look::Glow, false},
                        {Look::GlowWhiteCore, true}, {Look::GlowWhiteCore, false}};
  const std::vector<Vector3> points = Stroke({5.0f, 3.0f}, 0.7f, 16);
  for (const Case& c : cases) {
    const std::string what = "look " + std::to_string(static_cast<int>(c.look)) +
                             (c.drawnEmpty ? " from empty" : " from a dot");
    Image grown, atOnce;
    for (int pass = 0; pass < 2; ++pass) {
      Scene s;
      Quad({0.2f, 0.1f, 0.3f, 1.0f}, {0, 0, 0}, 90.0f);
      Material* m = MakeMaterial(s.engine, c.look);
      for (int k = 0; k < 6; ++k)
        for (const Vector3& p : Stroke(Cell(k), 0.4f * k))
          Strip("Done" + std::to_string(k), m, 5.0f)->AddPosition(p);
      s.Frame();
      LineStrip* strip = Strip("Growing", m, 9.0f, {1.0f, 0.8f, 0.6f, 1.0f});
      if (pass == 1) {
        for (const Vector3& p : points) strip->AddPosition(p);
        s.Frame();
        atOnce = s.rs.ScreenImage();
        continue;
      }
      if (c.drawnEmpty) {
        s.Frame();
        EXPECT_EQ(s.Stats().rebuilds, 0) << what << ", empty frame";
      }
      for (size_t i = 0; i < points.size(); ++i) {
        strip->AddPosition(points[i]);
        s.Frame();
        EXPECT_EQ(s.Stats().rebuilds, 0) << what << ", point " << i;
      }
      grown = s.rs.ScreenImage();
    }
    // Alpha blending rounds once per piece drawn; additive blending adds exactly.
    EXPECT_LE(MaxDifference(grown, atOnce), c.look == Look::Solid ? 1 : 0) << what;
    EXPECT_TRUE(AnyLit(atOnce)) << what;
  }
}

// Undo and other changes under finished strokes: the picture is the one of a canvas drawn
// without them, and with checkpoints close together only the pixels of the change and of the
// strokes redrawn after its checkpoint are recomposited, not the screen.
TEST(RenderSystemChangesTest, ChangesUnderFinishedStrokesRecompositeOnlyWhatChanged) {
  constexpr int kStrokes = 14;
  struct Case {
    const char* what;
    int changed;                              // the stroke changed
    std::function<void(LineStrip&)> change;   // done to it after all are drawn
    std::function<void(LineStrip&)> asIfNew;  // the reference canvas draws it like this (or not)
  };
  const Case cases[] = {
      {"the newest undone", kStrokes - 1, [](LineStrip& s) { Object::Destroy(s.GetNode()); },
       nullptr},
      {"one in the middle undone", 6, [](LineStrip& s) { Object::Destroy(s.GetNode()); }, nullptr},
      {"one in the middle disabled", 5, [](LineStrip& s) { s.SetEnabled(false); }, nullptr},
      {"one in the middle recoloured", 6,
       [](LineStrip& s) {
         s.SetColors({0.1f, 1.0f, 0.2f, 1.0f}, {0.1f, 1.0f, 0.2f, 1.0f});
       },
       [](LineStrip& s) {
         s.SetColors({0.1f, 1.0f, 0.2f, 1.0f}, {0.1f, 1.0f, 0.2f, 1.0f});
       }},
      {"one in the middle moved on top", 4, [](LineStrip& s) { s.SetSortingOrder(3); },
       [](LineStrip& s) { s.SetSortingOrder(3); }},
      {"one in the middle emptied", 7, [](LineStrip& s) { s.SetPositionCount(0); }, nullptr},
  };
  for (uint64_t checkpointWork : {uint64_t{300}, uint64_t{6'000'000}}) {
    for (const Case& c : cases) {
      const std::string what =
          std::string(c.what) + ", checkpoint work " + std::to_string(checkpointWork);
      Image changed, reference;
      int composed = 0, rebuilds = 0;
      for (int pass = 0; pass < 2; ++pass) {
        Scene s;
        s.rs.SetCheckpointWork(checkpointWork);
        Quad({0.3f, 0.3f, 0.1f, 0.6f}, {-20, 10, 0}, 70.0f);
        Material* glow = MakeMaterial(s.engine, Look::Glow);
        Material* solid = MakeMaterial(s.engine, Look::Solid);
        std::vector<LineStrip*> strokes;
        for (int k = 0; k < kStrokes; ++k) {
          LineStrip* st = Strip("Stroke" + std::to_string(k), k % 3 == 2 ? solid : glow,
                                4.0f + k % 3, {1.0f, 0.9f - 0.05f * k, 0.5f, 1.0f});
          if (pass == 1 && k == c.changed && !c.asIfNew) continue;
          if (pass == 1 && k == c.changed) c.asIfNew(*st);
          for (const Vector3& p : Stroke(Cell(k), 0.5f * k)) st->AddPosition(p);
          strokes.push_back(st);
          s.Frame();
        }
        if (pass == 0) {
          c.change(*strokes[static_cast<size_t>(c.changed)]);
          for (int f = 0; f < 2; ++f) {  // a destroyed node goes at the end of the first frame
            s.Frame();
            composed += s.Stats().composedPixels;
            rebuilds += s.Stats().rebuilds;
          }
        }
        s.Frame();
        (pass == 0 ? changed : reference) = s.rs.ScreenImage();
      }
      EXPECT_EQ(MaxDifference(changed, reference), 0) << what;
      EXPECT_EQ(rebuilds, 1) << what;
      if (checkpointWork < 1000) {
        EXPECT_LT(composed, kSize * kSize / 2) << what;
      }
    }
  }
}

// Many items taken out in one frame, every other one, while the rest stay: a few (their pictures
// recomposited one by one) and more than a thousand (the whole screen recomposited).
TEST(RenderSystemChangesTest, ManyItemsTakenOutInOneFrame) {
  for (int count : {60, 1500}) {
    Image changed, reference;
    for (int pass = 0; pass < 2; ++pass) {
      Scene s;
      s.rs.SetCheckpointWork(20'000);
      Material* glow = MakeMaterial(s.engine, Look::Glow);
      std::vector<Node*> odd;
      for (int k = 0; k < count; ++k) {
        if (pass == 1 && k % 2 == 1) continue;
        const float a = 0.37f * static_cast<float>(k),
                    r = 10.0f + 65.0f * static_cast<float>(k) / static_cast<float>(count);
        LineStrip* st = Strip(std::string("S").append(std::to_string(k)), glow, 2.0f,
                              {0.2f + 0.6f * (k % 5) / 4.0f, 0.5f, 0.3f, 1.0f});
        st->AddPosition({r * std::cos(a), r * std::sin(a), 0.0f});
        st->AddPosition({r * std::cos(a) + 4.0f, r * std::sin(a) + 3.0f, 0.0f});
        if (k % 2 == 1) odd.push_back(st->GetNode());
        if (k % 50 == 49) s.Frame();
      }
      s.Frame();
      if (pass == 0) {
        for (Node* n : odd) Object::Destroy(n);
        s.Frame();
        s.Frame();
      }
      (pass == 0 ? changed : reference) = s.rs.ScreenImage();
    }
    EXPECT_EQ(MaxDifference(changed, reference), 0) << count << " strips";
  }
}

// Everything taken out (a reset): the picture is the empty canvas, the camera keeps neither
// checkpoints, spare buffers nor coverage, and what is drawn next is drawn as on a fresh canvas.
TEST(RenderSystemChangesTest, ClearingEverythingKeepsNoBuffers) {
  Image cleared, fresh;
  for (int pass = 0; pass < 2; ++pass) {
    Scene s;
    s.rs.SetCheckpointWork(300);
    Material* glow = MakeMaterial(s.engine, Look::GlowWhiteCore);
    if (pass == 0) {
      std::vector<Node*> all;
      for (int k = 0; k < 40; ++k) {
        LineStrip* st = Strip(std::string("S").append(std::to_string(k)), glow, 6.0f);
        for (const Vector3& p : Stroke(Cell(k), 0.3f * k)) st->AddPosition(p);
        all.push_back(st->GetNode());
        s.Frame();
      }
      // A stroke half drawn holds its coverage; the others' checkpoints and spares are there.
      LineStrip* growing = Strip("Growing", glow, 6.0f);
      growing->AddPosition({0, 0, 0});
      s.Frame();
      growing->AddPosition({10, 5, 0});
      s.Frame();
      all.push_back(growing->GetNode());
      ASSERT_GT(s.Stats().checkpointBytes, 0u);
      ASSERT_GT(s.Stats().coverageBytes, 0u);
      for (Node* n : all) Object::Destroy(n);
      s.Frame();
      s.Frame();
      EXPECT_FALSE(AnyLit(s.rs.ScreenImage()));
      EXPECT_EQ(s.Stats().checkpointBytes, 0u);
      EXPECT_EQ(s.Stats().spareBytes, 0u);
      EXPECT_EQ(s.Stats().coverageBytes, 0u);
    }
    // Then a new stroke, grown over a few frames.
    LineStrip* next = Strip("Next", glow, 8.0f);
    for (const Vector3& p : Stroke({10.0f, -5.0f}, 1.1f)) {
      next->AddPosition(p);
      s.Frame();
    }
    (pass == 0 ? cleared : fresh) = s.rs.ScreenImage();
  }
  EXPECT_EQ(MaxDifference(cleared, fresh), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// More distinct glow widths in one frame than the profile table keeps: every strip still draws
// with its own profile, the same as when the widths come a few per frame (the table is bounded
// between frames, never while the frame's strips point into it).
TEST(RenderSystemChangesTest, ManyWidthsInOneFrame) {
  Image together, apart;
  for (int pass = 0; pass < 2; ++pass) {
    Scene s;
    Material* glow = MakeMaterial(s.engine, Look::Glow);
    for (int k = 0; k < 700; ++k) {
      // Widths an eighth of a pixel apart (radii a sixteenth): each its own profile.
      LineStrip* st = Strip(std::string("W").append(std::to_string(k)), glow, 1.0f + k / 8.0f);
      const float a = 0.11f * static_cast<float>(k), r = 5.0f + 0.1f * static_cast<float>(k);
      st->AddPosition({r * std::cos(a), r * std::sin(a), 0.0f});
      st->AddPosition({r * std::cos(a) + 3.0f, r * std::sin(a) - 2.0f, 0.0f});
      if (pass == 1 && k % 100 == 99) s.Frame();
    }
    s.Frame();
    (pass == 0 ? together : apart) = s.rs.ScreenImage();
  }
  EXPECT_EQ(MaxDifference(together, apart), 0);
}

}  // namespace
}  // namespace engine
