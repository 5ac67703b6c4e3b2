// Camera conversions: screen pixels (lower-left origin) to world and back, for plain and
// rotated cameras, and the main-camera lookup.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Checks converted positions against hand-computed values, then sends points through both
// conversions to show that they undo each other. Each test gives the engine a RenderSystem of a
// chosen size before any camera converts, because pixels per world unit follow from that size and
// orthographicSize. The last test checks which camera is picked as isMain and the enabled state
// change.
TEST(CameraTest, ScreenToWorldAndBack) {
  Engine e;
  RenderSystem rs(200, 100);
  e.SetRenderer(&rs);
  Node* n = Node::Create("Cam");
  n->SetPosition({1.0f, 2.0f, -10.0f});
  Camera* cam = n->AddComponent<Camera>();
  cam->orthographicSize = 5.0f;  // 10 units tall, 20 wide
  struct Case {
    Vector3 screen;
    Vector3 world;
  };
  // Ten units over 100 pixels make 10 pixels a unit. The lower-left corner is 100 pixels left of
  // the centre and 50 below it, so x = 1 - 10 = -9 and y = 2 - 5 = -3; z is the camera's -10 plus
  // the screen depth.
  const Case cases[] = {
      {{100.0f, 50.0f, 10.0f}, {1.0f, 2.0f, 0.0f}},    // centre, on the plane z = 0
      {{0.0f, 0.0f, 10.0f}, {-9.0f, -3.0f, 0.0f}},     // lower-left corner
      {{200.0f, 100.0f, 4.71f}, {11.0f, 7.0f, -5.29f}}, // upper-right corner, nearer
      {{150.0f, 25.0f, 0.0f}, {6.0f, -0.5f, -10.0f}},
  };
  for (const Case& c : cases) {
    const Vector3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    EXPECT_NEAR(w.z, c.world.z, 1e-4f);
    const Vector3 s = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
  }
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
  const Ray ray = cam->ScreenPointToRay({100.0f, 50.0f, 4.71f});
  EXPECT_NEAR(ray.origin.z, -10.0f + cam->nearClipPlane, 1e-5f);
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6f);
}

TEST(CameraTest, RotatedCameraRoundTrip) {
  Engine e;
  RenderSystem rs(64, 64);
  e.SetRenderer(&rs);
  Node* n = Node::Create("Cam");
  n->SetRotation(Quaternion::AngleAxis(90.0f, {0, 0, 1}));
  Camera* cam = n->AddComponent<Camera>();
  // Half the height is 32, so 64 units fill 64 pixels and one pixel is one unit; pixel 42 lies 10
  // right of the centre at 32.
  cam->orthographicSize = 32.0f;
  // Rotated a quarter turn about its forward axis, the camera's right is world up.
  const Vector3 w = cam->ScreenToWorldPoint({42.0f, 32.0f, 0.0f});
  EXPECT_NEAR(w.x, 0.0f, 1e-4f);
  EXPECT_NEAR(w.y, 10.0f, 1e-4f);
  const Vector3 points[] = {{3.0f, -7.0f, 2.0f}, {-20.0f, 11.5f, 0.5f}, {0.0f, 0.0f, 9.0f}};
  for (const Vector3& p : points) {
    const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
  }
}

TEST(CameraTest, MainIsFirstEnabledTaggedCamera) {
  Engine e;
  RenderSystem rs(64, 64);
  e.SetRenderer(&rs);
  Camera* a = Node::Create("A")->AddComponent<Camera>();
  Camera* b = Node::Create("B")->AddComponent<Camera>();
  b->isMain = true;
  b->depth = 1.0f;
  a->depth = 2.0f;
  // a has the greater depth but is not tagged, so depth alone does not make a camera main.
  EXPECT_EQ(Camera::Main(), b);
  ASSERT_EQ(Camera::AllCameras().size(), 2u);
  EXPECT_EQ(Camera::AllCameras().front(), b);  // ascending depth
  b->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  a->isMain = true;
  EXPECT_EQ(Camera::Main(), a);
}

}  // namespace
}  // namespace engine
