// The brightness slider: the snapshot of its render texture, the knob easing between the end
// markers and sampling only inside the track, through the knob, at the pointer's x.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/MoveSlider.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderTexture.h"
#include "tests/screen/DrawingScreenFixture.h"

using engine::Node;

namespace {

struct SliderScreen : fixture::DrawingScreen {
  engine::Camera* camera = nullptr;
  Node* knob = nullptr;
  drawing::MoveSlider* slider = nullptr;
  engine::SpriteRenderer* preview = nullptr;
  engine::RenderTexture* source = nullptr;

  SliderScreen() {
    engine.BeginBuild();
    Node* camNode = Node::Create("Main Camera");
    camNode->SetLocalPosition({0, 0, -10});
    camera = camNode->AddComponent<engine::Camera>();
    camera->isMain = true;
    // The source: red rising with x, 1024 wide, drawn once.
    source = engine.CreateAsset<engine::RenderTexture>(1024, 1024);
    for (int y = 0; y < 1024; ++y)
      for (int x = 0; x < 1024; ++x) {
        uint8_t* p = source->GetImage().Row(y) + x * 4;
        p[0] = static_cast<uint8_t>(x / 4);
        p[1] = 0;
        p[2] = 0;
        p[3] = 255;
      }
    source->Touch();
    Node* track = Node::Create("Track");
    track->SetPosition({0, -3, 0});
    track->SetLocalScale({4, 0.5f, 1});
    track->AddComponent<engine::QuadCollider>();
    Node* left = Node::Create("levo");
    left->SetPosition({-2, -3, 0});
    Node* right = Node::Create("desno");
    right->SetPosition({2, -3, 0});
    knob = Node::Create("MoveSlider");
    knob->SetPosition({-2, -3, -1});
    knob->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0};
    slider = knob->AddComponent<drawing::MoveSlider>();
    slider->levo = left;
    slider->desno = right;
    slider->mainCam = camera;
    slider->snapshotSource = source;
    slider->knobDepth = -1.0f;
    Node* p = Node::Create("color_bg_active");
    preview = p->AddComponent<engine::SpriteRenderer>();
    slider->color_bg_active = preview;
    engine.EndBuild();
  }
  engine::Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

}  // namespace

TEST(MoveSliderTest, OutsideTheTrackTheKnobApproachesTheEndWithoutSampling) {
  SliderScreen s;
  s.Frames(1);
  EXPECT_EQ(s.slider->minX, -2.0f);
  EXPECT_EQ(s.slider->maxX, 2.0f);
  ASSERT_TRUE(s.slider->HasSnapshot());
  EXPECT_EQ(engine::RenderTexture::active.Get(), nullptr);
  engine::Input::QueueMouseButton(0, true, s.ScreenOf({-2, -3, 0}));
  s.Frames(1);
  // The press at the left end is inside the track: it samples the snapshot's black left edge.
  EXPECT_EQ(s.preview->GetColor(), (engine::Color{0, 0, 0, 1}));
  s.preview->SetColor(engine::Color::White());
  engine::Input::QueueMouseMove(s.ScreenOf({5, -3, 0}));
  const float expected[] = {-1.6f, -1.24f, -0.916f};
  for (float x : expected) {
    s.Frames(1);
    EXPECT_NEAR(s.knob->GetPosition().x, x, 1e-3);
    EXPECT_EQ(s.knob->GetLocalPosition().z, -1.0f);
  }
  EXPECT_EQ(s.preview->GetColor(), engine::Color::White()) << "no sampling outside the track";
  // Inside the track the knob samples the snapshot at the pointer's x, seen through the knob.
  engine::Input::QueueMouseMove(s.ScreenOf({1, -3, 0}));
  s.Frames(1);
  const float u = (1.0f + 2.0f) / 4.0f;
  EXPECT_NEAR(s.preview->GetColor().r, std::floor(u * 1024.0f) / 4.0f / 255.0f, 2.0f / 255.0f);
}

TEST(MoveSliderTest, APressOffTheKnobNeverMovesIt) {
  SliderScreen s;
  s.Frames(1);
  engine::Input::QueueMouseButton(0, true, s.ScreenOf({1, -3, 0}));  // on the track
  s.Frames(1);
  engine::Input::QueueMouseMove(s.ScreenOf({1.5f, -3, 0}));
  s.Frames(3);
  EXPECT_EQ(s.slider->rez2dKamera2, "Track");
  EXPECT_EQ(s.knob->GetPosition().x, -2.0f);
  EXPECT_EQ(s.preview->GetColor(), engine::Color::White());
}
