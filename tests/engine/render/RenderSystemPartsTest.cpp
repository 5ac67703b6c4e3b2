// RenderSystem: a render-texture camera with a work budget draws a picture from scratch over
// several frames. The texture reads as not complete until the last part is in, keeps its picture
// from before meanwhile, and ends with exactly the picture the camera draws in one frame; a
// change halfway, the camera moved or switched off, never leaves a picture that mixes two states.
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
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

constexpr int kSide = 96;  // the render texture's pixels each way; one world unit is one pixel

// A screen camera and, switched off, a camera that draws the same view into a render texture.
struct Scene {
  Engine engine;
  RenderSystem rs{64, 64};
  RenderTexture* rt = nullptr;
  Camera* capture = nullptr;
  std::vector<LineStrip*> strips;
  Scene() {
    engine.SetRenderer(&rs);
    Node* main = Node::Create("Main Camera");
    main->SetPosition({0.0f, 0.0f, -10.0f});
    auto* screen = main->AddComponent<Camera>();
    screen->orthographicSize = 32.0f;
    screen->isMain = true;
    rt = engine.CreateAsset<RenderTexture>(kSide, kSide);
    Node* n = Node::Create("Capture");
    n->SetPosition({0.0f, 0.0f, -10.0f});
    capture = n->AddComponent<Camera>();
    capture->orthographicSize = kSide / 2.0f;
    capture->backgroundColor = {0.02f, 0.02f, 0.05f, 1.0f};
    capture->targetTexture = rt;
    n->SetActive(false);
  }
  void Frame() { engine.Frame(1.0 / 60.0); }

  // Glowing spirals over a translucent quad, with an alpha strip on top: additive and alpha
  // items in one sorted list.
  void Draw() {
    Material* glow = engine.CreateAsset<Material>("Glow", BlendMode::Additive, Color::White(),
                                                  GlowTexture::MakeGlowTexture());
    Material* solid =
        engine.CreateAsset<Material>("Solid", BlendMode::Alpha, Color{0.9f, 0.4f, 0.1f, 0.7f});
    Node* quad = Node::Create("Quad");
    quad->SetPosition({5.0f, -3.0f, 1.0f});
    quad->SetLocalScale({40.0f, 30.0f, 1.0f});
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(
        engine.CreateAsset<Material>("Ground", BlendMode::Alpha, Color{0.2f, 0.5f, 0.3f, 0.6f}));
    for (int k = 0; k < 24; ++k)
      AddStrip(k % 6 == 5 ? solid : glow, 2.0f + static_cast<float>(k % 4) * 2.0f, k * 0.7f);
  }
  LineStrip* AddStrip(Material* material, float width, float phase) {
    auto* s = Node::Create("Strip" + std::to_string(strips.size()))->AddComponent<LineStrip>();
    s->SetSharedMaterial(material);
    s->SetWidth(width, width);
    const Color c{0.3f + 0.02f * strips.size(), 0.5f, 0.9f - 0.02f * strips.size(), 1.0f};
    s->SetColors(c, c);
    for (int i = 0; i < 50; ++i) {
      const float a = phase + i * 0.19f;
      const float r = 3.0f + i * 0.8f;
      s->AddPosition({std::cos(a) * r, std::sin(a) * r, 0.0f});
    }
    strips.push_back(s);
    return s;
  }
  std::vector<uint8_t> Picture() const {
    const Image& image = rt->GetImage();
    return std::vector<uint8_t>(image.Data(), image.Data() + image.ByteSize());
  }
  // Switches the capture camera on and runs frames until its texture is complete (at most
  // limit); the number of frames it took.
  int Capture(uint64_t budget, int limit = 200) {
    capture->buildWorkPerFrame = budget;
    capture->GetNode()->SetActive(true);
    int frames = 0;
    do {
      Frame();
      ++frames;
    } while (!rt->IsComplete() && frames < limit);
    return frames;
  }
};

// The picture the capture camera draws of the scene in one frame. Cameras are registered for
// the whole process, so no other scene may be alive meanwhile.
std::vector<uint8_t> WholePicture(const std::function<void(Scene&)>& change = {}) {
  Scene s;
  s.Draw();
  if (change) change(s);
  s.Frame();
  EXPECT_EQ(s.Capture(0), 1);
  return s.Picture();
}

TEST(RenderSystemPartsTest, APictureInPartsIsThePictureDrawnInOneFrame) {
  auto addStrip = [](Scene& w) { w.AddStrip(w.strips.front()->GetSharedMaterial(), 3.0f, 1.3f); };
  const std::vector<uint8_t> whole = WholePicture();
  const std::vector<uint8_t> wholeWithOneMore = WholePicture(addStrip);
  Scene s;
  s.Draw();
  s.Frame();
  const std::vector<uint8_t> before = s.Picture();  // nothing drawn into it yet
  s.capture->buildWorkPerFrame = 2000;
  s.capture->GetNode()->SetActive(true);
  int frames = 0;
  for (; frames < 200; ++frames) {
    s.Frame();
    if (s.rt->IsComplete()) break;
    EXPECT_EQ(s.Picture(), before) << "a part shows before the picture is whole, frame " << frames;
  }
  EXPECT_GT(frames, 5) << "the budget spreads the picture over frames";
  ASSERT_TRUE(s.rt->IsComplete());
  EXPECT_TRUE(s.Picture() == whole) << "the picture in parts differs from the one drawn at once";

  // Once whole, the camera draws on as any other: a new strip is added in one frame.
  addStrip(s);
  s.Frame();
  EXPECT_TRUE(s.rt->IsComplete());
  EXPECT_TRUE(s.Picture() == wholeWithOneMore);
}

// A change to what the camera draws, halfway through its parts, starts the picture again, whole
// in that frame: the texture never holds half of one state over half of another, and a view
// that keeps changing cannot keep the picture from ever being finished.
TEST(RenderSystemPartsTest, AChangeHalfwayGivesThePictureOfTheNewStateAtOnce) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
  };
  const Case cases[] = {
      {"a strip grows",
       [](Scene& s) {
         s.strips[3]->AddPosition({10.0f, 30.0f, 0.0f});
       }},
      {"a strip goes", [](Scene& s) { s.strips[20]->GetNode()->SetActive(false); }},
      {"a strip comes",
       [](Scene& s) { s.AddStrip(s.strips.front()->GetSharedMaterial(), 5.0f, 2.2f); }},
      {"the camera moves",
       [](Scene& s) {
         s.capture->GetNode()->SetPosition({4.0f, -2.0f, -10.0f});
       }},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> expected = WholePicture(c.change);
    Scene s;
    s.Draw();
    s.Frame();
    s.capture->buildWorkPerFrame = 2000;
    s.capture->GetNode()->SetActive(true);
    for (int i = 0; i < 4; ++i) s.Frame();
    ASSERT_FALSE(s.rt->IsComplete()) << c.what << ": the picture is still in parts";
    c.change(s);
    s.Frame();
    EXPECT_TRUE(s.rt->IsComplete()) << c.what;
    EXPECT_TRUE(s.Picture() == expected) << c.what;
  }
}

TEST(RenderSystemPartsTest, ACameraSwitchedOffHalfwayLeavesNoTextureWaiting) {
  const std::vector<uint8_t> whole = WholePicture();
  Scene s;
  s.Draw();
  s.Frame();
  const std::vector<uint8_t> before = s.Picture();
  s.capture->buildWorkPerFrame = 2000;
  s.capture->GetNode()->SetActive(true);
  for (int i = 0; i < 3; ++i) s.Frame();
  ASSERT_FALSE(s.rt->IsComplete());
  s.capture->GetNode()->SetActive(false);
  s.Frame();
  EXPECT_TRUE(s.rt->IsComplete()) << "no camera draws into it any more";
  EXPECT_EQ(s.Picture(), before) << "and no part of the abandoned picture shows";
  // Switched on again, it starts from scratch and finishes.
  EXPECT_GT(s.Capture(2000), 5);
  EXPECT_TRUE(s.Picture() == whole);
}

TEST(RenderSystemPartsTest, AScreenCameraAlwaysDrawsItsWholePicture) {
  std::vector<uint8_t> pictures[2];
  for (const uint64_t budget : {uint64_t{0}, uint64_t{2000}}) {
    Scene s;
    s.Draw();
    Camera* screen = Camera::Main();
    ASSERT_TRUE(screen);
    screen->buildWorkPerFrame = budget;
    s.Frame();
    const Image& image = s.rs.ScreenImage();
    pictures[budget ? 1 : 0].assign(image.Data(), image.Data() + image.ByteSize());
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

}  // namespace
}  // namespace engine
