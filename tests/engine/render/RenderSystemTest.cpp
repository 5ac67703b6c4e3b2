// RenderSystem: what the cameras draw, checked by pixel values: draw order, blending, strips
// drawn incrementally against drawn at once, joints without beads, undo against never drawing,
// strips of one point drawn as dots (and growing into lines, undone, moved), render texture
// read-back, templates or inactive nodes drawing nothing, setters redrawing without any
// polling, and textures along a strip's length (dashes).
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowTexture.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Raster.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// A 64x64 screen where one world unit is one pixel and (0, 0) is the centre.
struct Scene {
  Engine engine;
  RenderSystem rs{64, 64};
  Camera* camera = nullptr;
  Scene() {
    engine.SetRenderer(&rs);
    Node* n = Node::Create("Main Camera");
    n->SetPosition({0.0f, 0.0f, -10.0f});
    camera = n->AddComponent<Camera>();
    camera->orthographicSize = 32.0f;
    camera->isMain = true;
  }
  void Frame() { engine.Frame(1.0 / 60.0); }
  const uint8_t* Pixel(int x, int y) const { return rs.ScreenImage().Row(y) + x * 4; }
};

Node* Quad(const std::string& name, Color color, Vector3 pos, float size, BlendMode mode = BlendMode::Alpha) {
  Node* n = Node::Create(name);
  n->SetPosition(pos);
  n->SetLocalScale({size, size, 1.0f});
  auto* m = n->AddComponent<MeshRenderer>();
  m->SetSharedMaterial(Engine::Current()->CreateAsset<Material>(name, mode, color));
  return n;
}

LineStrip* Strip(const std::string& name, Material* material, float width, Color color = Color::White()) {
  Node* n = Node::Create(name);
  auto* s = n->AddComponent<LineStrip>();
  s->SetSharedMaterial(material);
  s->SetWidth(width, width);
  s->SetColors(color, color);
  return s;
}

std::vector<Vector3> Spiral(int count, float phase) {
  std::vector<Vector3> p;
  for (int i = 0; i < count; ++i) {
    const float a = phase + i * 0.21f;
    const float r = 4.0f + i * 0.35f;
    p.push_back({std::cos(a) * r, std::sin(a) * r, 0.0f});
  }
  return p;
}

int MaxDifference(const Image& a, const Image& b) {
  int worst = 0;
  for (size_t i = 0; i < a.ByteSize(); ++i) worst = std::max(worst, std::abs(a.Data()[i] - b.Data()[i]));
  return worst;
}

TEST(RenderSystemTest, DrawOrderBySortingLayerOrderDistanceCreation) {
  struct Case {
    const char* what;
    std::function<void(Renderer& red, Renderer& blue)> setup;
    bool redOnTop;
  };
  const Case cases[] = {
      {"creation order: the later one on top", [](Renderer&, Renderer&) {}, false},
      {"sorting layer beats everything", [](Renderer& r, Renderer& b) { r.SetSortingLayer(2); b.SetSortingOrder(50); }, true},
      {"sorting order", [](Renderer& r, Renderer&) { r.SetSortingOrder(1); }, true},
      {"distance: the nearer one on top",
       [](Renderer& r, Renderer& b) { r.GetNode()->SetPosition({0, 0, -1}); b.GetNode()->SetPosition({0, 0, 3}); }, true},
      {"distance loses to sorting order",
       [](Renderer& r, Renderer& b) { r.GetNode()->SetPosition({0, 0, -1}); b.SetSortingOrder(1); }, false},
  };
  for (const Case& c : cases) {
    Scene s;
    Node* red = Quad("Red", {1, 0, 0, 1}, {0, 0, 0}, 20.0f);
    Node* blue = Quad("Blue", {0, 0, 1, 1}, {0, 0, 0}, 20.0f);
    c.setup(*red->GetComponent<Renderer>(), *blue->GetComponent<Renderer>());
    s.Frame();
    const uint8_t* p = s.Pixel(32, 32);
    EXPECT_EQ(p[0], c.redOnTop ? 255 : 0) << c.what;
    EXPECT_EQ(p[2], c.redOnTop ? 0 : 255) << c.what;
    // Changing the order later redraws the picture the same way as drawing it so at once.
    red->GetComponent<Renderer>()->SetSortingLayer(c.redOnTop ? -5 : 5);
    s.Frame();
    EXPECT_EQ(s.Pixel(32, 32)[0], c.redOnTop ? 0 : 255) << c.what;
  }
}

TEST(RenderSystemTest, AdditiveAndAlphaBlendValues) {
  struct Case {
    BlendMode mode;
    uint8_t dst[4];
    Color src;
    uint8_t expect[4];
  };
  const Case cases[] = {
      {BlendMode::Additive, {100, 20, 0, 255}, {0.4f, 0.4f, 0.4f, 1.0f}, {202, 122, 102, 255}},
      {BlendMode::Additive, {200, 250, 0, 255}, {0.4f, 0.4f, 0.4f, 1.0f}, {255, 255, 102, 255}},  // saturates
      {BlendMode::Additive, {10, 10, 10, 255}, {1.0f, 1.0f, 1.0f, 0.5f}, {138, 138, 138, 255}},   // premultiplied
      {BlendMode::Alpha, {0, 0, 255, 255}, {1.0f, 0.0f, 0.0f, 0.5f}, {128, 0, 127, 255}},
      {BlendMode::Alpha, {0, 0, 0, 0}, {0.0f, 1.0f, 0.0f, 0.25f}, {0, 64, 0, 64}},
      {BlendMode::Opaque, {9, 9, 9, 9}, {0.2f, 0.4f, 0.6f, 1.0f}, {51, 102, 153, 255}},
  };
  for (const Case& c : cases) {
    Image img(4, 4);
    img.Clear(c.dst[0], c.dst[1], c.dst[2], c.dst[3]);
    raster::FillRect(img, {0, 0, 4, 4}, c.src, c.mode);
    const uint8_t* p = img.Row(1) + 4;
    for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(p[ch], c.expect[ch], 1) << static_cast<int>(c.mode) << " ch " << ch;
  }
  // The same through DrawQuad, whose interior is fully covered.
  Image img(8, 8);
  img.Clear(100, 20, 0, 255);
  raster::DrawQuad(img, {0, 0}, {8, 0}, {0, 8}, nullptr, {0, 0, 1, 1}, {0.4f, 0.4f, 0.4f, 1.0f}, BlendMode::Additive);
  EXPECT_NEAR(img.Row(4)[16], 202, 1);
}

// Draws the same strips point by point over many frames and all at once: same bytes.
TEST(RenderSystemTest, IncrementalStripEqualsStripDrawnAtOnce) {
  // Widths, with and without the white core.
  const std::pair<float, float> cases[] = {{1.0f, 0.0f}, {6.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 0.55f}, {6.0f, 1.0f}};
  for (const auto& [width, whiteCore] : cases) {
    Image incremental, atOnce;
    for (int pass = 0; pass < 2; ++pass) {
      Scene s;
      Material* glow = s.engine.CreateAsset<Material>("Glow", BlendMode::Additive, Color::White(),
                                                       GlowTexture::MakeGlowTexture());
      glow->whiteCore = whiteCore;
      std::vector<LineStrip*> strips;
      for (int k = 0; k < 3; ++k) strips.push_back(Strip("Strip" + std::to_string(k), glow, width, Color{0.3f + 0.3f * k, 0.5f, 0.9f - 0.3f * k, 1.0f}));
      const int count = 60;
      if (pass == 0) {
        for (int i = 0; i < count; ++i) {
          for (int k = 0; k < 3; ++k) strips[k]->AddPosition(Spiral(count, k * 2.1f)[i]);
          s.Frame();
        }
        incremental = s.rs.ScreenImage();
      } else {
        for (int k = 0; k < 3; ++k)
          for (const Vector3& p : Spiral(count, k * 2.1f)) strips[k]->AddPosition(p);
        s.Frame();
        atOnce = s.rs.ScreenImage();
      }
    }
    EXPECT_LE(MaxDifference(incremental, atOnce), 1) << "width " << width;
    // Something was drawn at all.
    int lit = 0;
    for (size_t i = 0; i < atOnce.ByteSize(); i += 4) lit += atOnce.Data()[i] > 0;
    EXPECT_GT(lit, 50) << "width " << width;
  }
}

TEST(RenderSystemTest, NoBeadAtJoints) {
  const float widths[] = {2.0f, 9.0f, 30.0f};
  for (float width : widths) {
    Scene s;
    Material* glow = s.engine.CreateAsset<Material>("Glow", BlendMode::Additive, Color{0.5f, 0.5f, 0.5f, 1.0f},
                                                     GlowTexture::MakeGlowTexture());
    LineStrip* strip = Strip("S", glow, width);
    // A straight strip with joints at x = -10, 0 and 10 (pixel columns 22, 32, 42).
    for (float x = -20.0f; x <= 20.0f; x += 10.0f) strip->AddPosition({x, 0.5f, 0.0f});
    s.Frame();
    for (int dy = 0; dy <= static_cast<int>(width / 3); ++dy) {
      const int joint = s.Pixel(32, 32 + dy)[0];
      const int mid = s.Pixel(27, 32 + dy)[0];
      EXPECT_LE(joint, mid) << "width " << width << " dy " << dy;
      EXPECT_GT(mid, 0);
    }
  }
}

TEST(RenderSystemTest, UndoGivesThePictureOfNeverDrawing) {
  for (uint64_t checkpointWork : {uint64_t{500}, uint64_t{6'000'000}}) {
    Image undone, never;
    for (int pass = 0; pass < 2; ++pass) {
      Scene s;
      s.rs.SetCheckpointWork(checkpointWork);
      Material* glow = s.engine.CreateAsset<Material>("Glow", BlendMode::Additive, Color{0.4f, 0.6f, 1.0f, 1.0f},
                                                       GlowTexture::MakeGlowTexture());
      Node* sticker = Quad("Sticker", {1, 0.5f, 0, 0.7f}, {5, 5, 0}, 12.0f);
      (void)sticker;
      std::vector<Node*> strokes;
      const int total = pass == 0 ? 8 : 6;
      for (int k = 0; k < total; ++k) {
        LineStrip* st = Strip("Stroke" + std::to_string(k), glow, 3.0f + k);
        strokes.push_back(st->GetNode());
        for (const Vector3& p : Spiral(30, k * 0.8f)) {
          st->AddPosition(p);
          if (k % 2) s.Frame();
        }
        s.Frame();
      }
      if (pass == 0) {
        Object::Destroy(strokes[7]);
        s.Frame();  // destruction happens at the end of this frame
        s.Frame();
        Object::Destroy(strokes[6]);
        s.Frame();
        s.Frame();
        undone = s.rs.ScreenImage();
        EXPECT_GE(s.rs.LastFrameStats().rebuilds, 1);
      } else {
        never = s.rs.ScreenImage();
      }
    }
    EXPECT_EQ(MaxDifference(undone, never), 0) << "checkpoint work " << checkpointWork;
  }
}

// Materials a strip of one point is drawn with, for the dot tests below.
enum class DotMaterial { Solid, Glow, GlowWhiteCore, DashTile, DashStretch, Ring };

Material* MakeDotMaterial(Engine& engine, DotMaterial kind, Color color) {
  switch (kind) {
    case DotMaterial::Solid:
      return engine.CreateAsset<Material>("Solid", BlendMode::Alpha, color);
    case DotMaterial::Glow:
    case DotMaterial::GlowWhiteCore: {
      Material* m = engine.CreateAsset<Material>("Glow", BlendMode::Additive, color,
                                                 GlowTexture::MakeGlowTexture());
      m->whiteCore = kind == DotMaterial::GlowWhiteCore ? 1.0f : 0.0f;
      return m;
    }
    case DotMaterial::DashTile:
    case DotMaterial::DashStretch: {
      // Lit over the first half of v, clear over the second: flat ends along the strip.
      Texture2D* dash = engine.CreateAsset<Texture2D>(4, 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 4; ++x)
          dash->SetPixel(x, y, y < 8 ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0});
      dash->Apply();
      Material* m = engine.CreateAsset<Material>("Dash", BlendMode::Additive, color, dash);
      m->textureMode =
          kind == DotMaterial::DashTile ? LineTextureMode::Tile : LineTextureMode::Stretch;
      return m;
    }
    case DotMaterial::Ring: {
      // Alpha rising from the centre line to the edges: a profile that is not falling.
      Texture2D* ring = engine.CreateAsset<Texture2D>(16, 1);
      for (int x = 0; x < 16; ++x)
        ring->SetPixel(x, 0, {1, 1, 1, std::fabs((x + 0.5f) / 16.0f - 0.5f) * 2.0f});
      ring->Apply();
      return engine.CreateAsset<Material>("Ring", BlendMode::Additive, color, ring);
    }
  }
  return nullptr;
}

// A tap: a strip of one point is a round dot of the strip's width in its material's colour.
TEST(RenderSystemTest, OnePointStripIsARoundDotOfItsWidthAndMaterial) {
  const Color color{0.2f, 0.6f, 1.0f, 1.0f};
  const float width = 12.0f;  // pixels; the dot's centre is the centre of pixel (32, 32)
  auto dot = [&](DotMaterial kind, Image& out) {
    Scene s;
    LineStrip* strip = Strip("Tap", MakeDotMaterial(s.engine, kind, color), width);
    strip->AddPosition({0.5f, 0.5f, 0.0f});
    s.Frame();
    out = s.rs.ScreenImage();
  };
  auto at = [](const Image& img, int x, int y) { return img.Row(y) + x * 4; };
  Image solid;
  dot(DotMaterial::Solid, solid);
  int inside = 0, wrongInside = 0, litOutside = 0;
  for (int y = 20; y < 45; ++y)
    for (int x = 20; x < 45; ++x) {
      const float d = std::hypot(static_cast<float>(x - 32), static_cast<float>(y - 32));
      const uint8_t* p = at(solid, x, y);
      if (d <= width * 0.5f - 1.0f) {
        ++inside;
        wrongInside +=
            std::abs(p[0] - 51) > 1 || std::abs(p[1] - 153) > 1 || std::abs(p[2] - 255) > 1;
      } else if (d >= width * 0.5f + 1.0f) {
        litOutside += p[2] != 0;
      }
    }
  EXPECT_GT(inside, 70);
  EXPECT_EQ(wrongInside, 0);
  EXPECT_EQ(litOutside, 0);
  // The glow's profile across the width: bright at the centre, fading out before the rim, in
  // the strip's hue; the white core turns the centre white.
  Image glow, core;
  dot(DotMaterial::Glow, glow);
  dot(DotMaterial::GlowWhiteCore, core);
  const uint8_t* centre = at(glow, 32, 32);
  EXPECT_GT(centre[2], 150);
  EXPECT_NEAR(centre[1] * 1.0, centre[2] * 0.6, 3.0);
  EXPECT_NEAR(centre[0] * 1.0, centre[2] * 0.2, 3.0);
  EXPECT_GT(at(glow, 35, 32)[2], 0);
  EXPECT_LT(at(glow, 36, 32)[2], centre[2]);
  EXPECT_EQ(at(glow, 40, 32)[2], 0);
  EXPECT_GT(at(core, 32, 32)[0], centre[0] + 100);
  // A texture that varies along the length shows its first row; one with a rising profile its
  // bright rim.
  Image dash, ring;
  dot(DotMaterial::DashTile, dash);
  dot(DotMaterial::Ring, ring);
  EXPECT_GT(at(dash, 32, 32)[2], 150);
  EXPECT_GT(at(ring, 36, 32)[2], at(ring, 32, 32)[2]);
}

// A strip that starts empty, shows as a dot and grows gives the picture of the same strip that
// never was a dot (its first two points in one frame): nothing of the dot is left beyond what
// the line draws. Strips that may grow in place do so without a rebuild.
TEST(RenderSystemTest, DotGrowsIntoTheStripThatNeverWasADot) {
  struct Case {
    DotMaterial kind;
    bool appends;  // grows by its new segments; otherwise redrawn from a checkpoint
  };
  const Case cases[] = {{DotMaterial::Solid, true},         {DotMaterial::Glow, true},
                        {DotMaterial::GlowWhiteCore, true}, {DotMaterial::DashTile, false},
                        {DotMaterial::DashStretch, false},  {DotMaterial::Ring, false}};
  const Vector3 points[] = {{-6.5f, 0.5f, 0.0f}, {3.5f, 2.5f, 0.0f}, {12.5f, -6.5f, 0.0f}};
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.kind);
    Image grown, neverADot;
    for (int pass = 0; pass < 2; ++pass) {
      Scene s;
      Quad("Under", {0.3f, 0.1f, 0.1f, 1.0f}, {0, 0, 0}, 40.0f);
      LineStrip* strip =
          Strip("Stroke", MakeDotMaterial(s.engine, c.kind, {1.0f, 0.7f, 0.2f, 0.8f}), 9.0f);
      s.Frame();
      int rebuilds = 0;
      for (int i = 0; i < 3; ++i) {
        strip->AddPosition(points[i]);
        if (pass == 1 && i == 0) continue;
        s.Frame();
        rebuilds += s.rs.LastFrameStats().rebuilds;
        if (i == 0) {
          int brightest = 0;
          for (int y = 28; y <= 36; ++y)
            for (int x = 21; x <= 29; ++x) brightest = std::max<int>(brightest, s.Pixel(x, y)[1]);
          EXPECT_GT(brightest, 100) << "material " << kind;
        }
      }
      if (pass == 0 && c.appends) {
        EXPECT_EQ(rebuilds, 0) << "material " << kind;
      }
      (pass == 0 ? grown : neverADot) = s.rs.ScreenImage();
    }
    // Alpha blending rounds once per piece.
    EXPECT_LE(MaxDifference(grown, neverADot), 1) << "material " << kind;
  }
}

// A dot undone, moved, emptied or hidden leaves exactly the picture of the canvas without it.
TEST(RenderSystemTest, DotRemovedOrMovedLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::function<void(LineStrip& dot)> change;
    bool dotAtB;  // the picture to match has a dot at b
  };
  const Vector3 a{-8.5f, 4.5f, 0.0f}, b{9.5f, -5.5f, 0.0f};
  const Case cases[] = {
      {"undone", [](LineStrip& d) { Object::Destroy(d.GetNode()); }, false},
      {"emptied", [](LineStrip& d) { d.SetPositionCount(0); }, false},
      {"disabled", [](LineStrip& d) { d.SetEnabled(false); }, false},
      {"moved", [&](LineStrip& d) { d.SetPosition(0, b); }, true},
  };
  for (const Case& c : cases) {
    Image changed, reference;
    for (int pass = 0; pass < 2; ++pass) {
      Scene s;
      s.rs.SetCheckpointWork(200);
      Material* glow =
          s.engine.CreateAsset<Material>("Glow", BlendMode::Additive, Color{0.4f, 0.6f, 1.0f, 1.0f},
                                         GlowTexture::MakeGlowTexture());
      glow->whiteCore = 0.5f;
      LineStrip* stroke = Strip("Stroke", glow, 4.0f);
      for (const Vector3& p : Spiral(20, 0.3f)) stroke->AddPosition(p);
      s.Frame();
      LineStrip* dot = Strip("Tap", glow, 10.0f);
      if (pass == 0) {
        dot->AddPosition(a);
        s.Frame();
        ASSERT_GT(s.Pixel(23, 36)[2], 100) << c.what;
        c.change(*dot);
      } else if (c.dotAtB) {
        dot->AddPosition(b);
      }
      s.Frame();
      s.Frame();  // a destroyed node goes at the end of the frame before
      (pass == 0 ? changed : reference) = s.rs.ScreenImage();
    }
    EXPECT_EQ(MaxDifference(changed, reference), 0) << c.what;
  }
}

TEST(RenderSystemTest, RenderTextureReadBackHasOriginLowerLeft) {
  Scene s;
  RenderTexture* rt = s.engine.CreateAsset<RenderTexture>(16, 16);
  Node* n = Node::Create("Capture");
  n->SetPosition({0, 0, -10});
  Camera* cam = n->AddComponent<Camera>();
  cam->orthographicSize = 8.0f;  // 1 unit per pixel over 16 pixels
  cam->targetTexture = rt;
  cam->backgroundColor = {0, 0, 0, 1};
  // A green square over pixels 0..3 of the lower-left corner.
  Quad("Corner", {0, 1, 0, 1}, {-6.0f, -6.0f, 0.0f}, 4.0f);
  s.Frame();
  RenderTexture::active = rt;
  Texture2D read(16, 16);
  read.ReadPixels({0, 0, 16, 16}, 0, 0);
  RenderTexture::active = nullptr;
  EXPECT_EQ(read.GetPixel(1, 1), (Color{0, 1, 0, 1}));
  EXPECT_EQ(read.GetPixel(14, 14), (Color{0, 0, 0, 1}));
  EXPECT_EQ(read.GetPixel(1, 14), (Color{0, 0, 0, 1}));
}

TEST(RenderSystemTest, TemplatesAndInactiveNodesDrawNothing) {
  Scene s;
  Material* white = s.engine.CreateAsset<Material>("W", BlendMode::Alpha, Color::White());
  Node* tmpl = Node::CreateTemplate("Template");
  auto* m = tmpl->AddComponent<MeshRenderer>();
  m->SetSharedMaterial(white);
  tmpl->SetLocalScale({30, 30, 1});
  Node* off = Quad("Off", {1, 1, 1, 1}, {0, 0, 0}, 30.0f);
  off->SetActive(false);
  Node* parent = Node::Create("Parent");
  Node* child = Quad("Child", {1, 1, 1, 1}, {0, 0, 0}, 30.0f);
  child->SetParent(parent);
  parent->SetActive(false);
  s.Frame();
  EXPECT_EQ(s.Pixel(32, 32)[0], 0);
  // A clone of the template is drawn; activating the parent draws the child.
  Node* clone = Node::Instantiate(*tmpl);
  s.Frame();
  EXPECT_EQ(s.Pixel(32, 32)[0], 255);
  Object::Destroy(clone);
  s.Frame();
  s.Frame();
  EXPECT_EQ(s.Pixel(32, 32)[0], 0);
  parent->SetActive(true);
  s.Frame();
  EXPECT_EQ(s.Pixel(32, 32)[0], 255);
}

TEST(RenderSystemTest, SpriteQuadIsSizedByPixelsPerUnitAndFollowsFieldChanges) {
  Scene s;
  Texture2D* tex = GlowTexture::MakeDiscTexture(40);
  Sprite* sprite = s.engine.CreateAsset<Sprite>(tex, 2.0f);  // 40 px at 2 px per unit: 20 units
  Node* n = Node::Create("Sticker");
  auto* sr = n->AddComponent<SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetColor({1, 0, 0, 1});
  s.Frame();
  EXPECT_GT(s.Pixel(32, 32)[0], 200);
  EXPECT_EQ(s.Pixel(32, 32)[1], 0);
  EXPECT_EQ(s.Pixel(32, 45)[0], 0);  // 13 units up: outside the 10-unit radius
  sr->SetColor({0, 1, 0, 1});
  s.Frame();
  EXPECT_EQ(s.Pixel(32, 32)[0], 0);
  EXPECT_GT(s.Pixel(32, 32)[1], 200);
}

// Every picture field is behind a setter that reports the change: no frame polls renderers.
TEST(RenderSystemTest, SettersRedrawThePicture) {
  struct Case {
    const char* what;
    std::function<void(SpriteRenderer& sticker, LineStrip& strip)> change;
    int x;           // the pixel column looked at on the centre row (the sticker covers 22..42)
    int channel;
    bool expectLit;  // after the change
  };
  const Case cases[] = {
      {"sprite colour", [](SpriteRenderer& sr, LineStrip&) { sr.SetColor({0, 0, 1, 1}); }, 32, 2, true},
      {"sprite removed", [](SpriteRenderer& sr, LineStrip&) { sr.SetSprite(nullptr); }, 32, 0, false},
      {"sticker under the strip",
       [](SpriteRenderer& sr, LineStrip& st) { sr.SetSortingOrder(-1); st.SetSortingOrder(1); }, 32, 1, true},
      {"strip colours", [](SpriteRenderer&, LineStrip& st) { st.SetColors({0, 0, 1, 1}, {0, 0, 1, 1}); }, 48, 2, true},
      {"strip width", [](SpriteRenderer&, LineStrip& st) { st.SetWidth(0.0f, 0.0f); }, 48, 1, false},
      {"strip in local space of a moved node",
       [](SpriteRenderer&, LineStrip& st) {
         st.SetUseWorldSpace(false);
         st.GetNode()->SetPosition({0, 20, 0});
       },
       48, 1, false},
  };
  for (const Case& c : cases) {
    Scene s;
    Sprite* sprite = s.engine.CreateAsset<Sprite>(GlowTexture::MakeDiscTexture(40), 2.0f);
    auto* sr = Node::Create("Sticker")->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetColor({1, 0, 0, 1});
    sr->SetSortingOrder(1);
    Material* solid = s.engine.CreateAsset<Material>("Solid", BlendMode::Alpha, Color::White());
    LineStrip* strip = Strip("Line", solid, 6.0f, {0, 1, 0, 1});
    strip->AddPosition({-20, 0.5f, 0});
    strip->AddPosition({20, 0.5f, 0});
    s.Frame();
    ASSERT_GT(s.Pixel(32, 32)[0], 200) << c.what;  // the sticker is on top
    ASSERT_GT(s.Pixel(48, 32)[1], 200) << c.what;  // the strip beside it
    c.change(*sr, *strip);
    s.Frame();
    const uint8_t* p = s.Pixel(c.x, 32);
    if (c.expectLit) {
      EXPECT_GT(p[c.channel], 200) << c.what;
    } else {
      EXPECT_LT(p[c.channel], 20) << c.what;
    }
    if (c.x == 32 && c.channel != 0 && c.expectLit) {
      EXPECT_LT(p[0], 60) << c.what;
    }
  }
}

// A texture whose alpha alternates along v: dashes with gaps along a straight strip, one dash
// per strip width when tiled, once over the whole length when stretched.
TEST(RenderSystemTest, DashedTextureGivesGapsAlongTheStrip) {
  struct Case {
    LineTextureMode mode;
    bool incremental;
  };
  const Case cases[] = {{LineTextureMode::Tile, false}, {LineTextureMode::Tile, true}, {LineTextureMode::Stretch, false},
                        {LineTextureMode::Stretch, true}};
  for (const Case& c : cases) {
    Scene s;
    Texture2D* dash = s.engine.CreateAsset<Texture2D>(4, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 4; ++x) dash->SetPixel(x, y, y < 8 ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0});
    dash->Apply();
    Material* m = s.engine.CreateAsset<Material>("Dash", BlendMode::Additive, Color::White(), dash);
    m->textureMode = c.mode;
    LineStrip* strip = Strip("Dashes", m, 8.0f);
    for (int i = 0; i <= 12; ++i) {
      strip->AddPosition({-24.0f + 4.0f * i, 0.5f, 0.0f});  // pixel columns 8..56, 4 per point
      if (c.incremental) s.Frame();
    }
    s.Frame();
    std::string row;
    for (int x = 0; x < 64; ++x) row += std::to_string(s.Pixel(x, 32)[0]) + " ";
    auto lit = [&](int x) { return s.Pixel(x, 32)[0] > 128; };
    auto dark = [&](int x) { return s.Pixel(x, 32)[0] < 8; };
    const char* name = c.mode == LineTextureMode::Tile ? "tile" : "stretch";
    if (c.mode == LineTextureMode::Tile) {
      // Period 8 pixels from column 8: lit 9..11, dark 13..15, lit 17..19, ...
      for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(lit(10 + 8 * k)) << name << " dash " << k;
        EXPECT_TRUE(dark(14 + 8 * k)) << name << " gap " << k << ": " << row;
      }
    } else {
      EXPECT_TRUE(lit(12) && lit(28)) << name << " incremental " << c.incremental;
      EXPECT_TRUE(dark(36) && dark(52)) << name << " incremental " << c.incremental;
    }
  }
}

}  // namespace
}  // namespace engine
