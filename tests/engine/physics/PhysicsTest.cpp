// Picks: the nearest collider along the ray, its name, the texture coordinate on quads, and the
// colliders that do not take part.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

// Builds a small scene under a local Engine in each test, casts rays through the static Physics
// calls and checks what comes back in the RaycastHit. The calls take no list of colliders, so the
// Engine comes first and the nodes follow. Switching nodes or components off, or destroying a
// node, between casts shows which colliders still count.
TEST(PhysicsTest, NearestActiveColliderWithinLengthWins) {
  Engine engine;
  Node* canvas = Node::Create("ColiderCatcher");
  canvas->SetLocalPosition({0, 0, 40});
  // A depth of 0 makes this a flat sheet at z = 40, which a ray must still be able to hit.
  canvas->AddComponent<BoxCollider>()->size = {20, 20, 0};
  Node* blocker = Node::Create("GlobalBoxColider");
  blocker->SetLocalPosition({0, 0, 20});
  blocker->AddComponent<BoxCollider>()->size = {20, 20, 1};
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, 100.0f, hit));
  EXPECT_EQ(hit.name, "GlobalBoxColider");
  // Distance runs to the surface, not the centre: the box is 1 deep around z = 20, so its near
  // face lies at 20 - 0.5 = 19.5.
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
  blocker->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, 100.0f, hit));
  EXPECT_EQ(hit.name, "ColiderCatcher");
  EXPECT_FALSE(Physics::Raycast(ray, 30.0f, hit)) << "beyond the ray length";
  canvas->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, 100.0f, hit));
  EXPECT_FALSE(Physics::Raycast({{50, 0, 0}, {0, 0, 1}}, 100.0f, hit));
}

TEST(PhysicsTest, QuadReportsTextureCoordinateUnderItsTransform) {
  Engine engine;
  Node* wheel = Node::Create("wheel");
  wheel->SetLocalPosition({2, 3, 10});
  wheel->SetLocalScale({4, 4, 1});
  wheel->AddComponent<QuadCollider>();
  struct Case {
    Vector3 origin;
    bool hits;
    Vector2 uv;
  };
  // The quad is 4 wide around (2, 3), so it spans x 0 to 4 and y 1 to 5. For x = 3 the coordinate
  // is (3 - 2) / 4 + 0.5 = 0.75, while x = 4.5 gives 1.125 and misses.
  const Case cases[] = {
      {{2, 3, 0}, true, {0.5f, 0.5f}},   {{0, 1, 0}, true, {0.0f, 0.0f}},
      {{3, 4, 0}, true, {0.75f, 0.75f}}, {{4.5f, 3, 0}, false, {}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool hits = Physics::Raycast({c.origin, {0, 0, 1}}, 100.0f, hit);
    ASSERT_EQ(hits, c.hits) << c.origin.x << "," << c.origin.y;
    if (!hits) continue;
    EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-5f);
    EXPECT_EQ(hit.name, "wheel");
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  }
}

TEST(PhysicsTest, TemplatesAndDestroyedNodesAreNotHit) {
  Engine engine;
  Node* tmpl = Node::CreateTemplate("tmpl");
  tmpl->AddComponent<BoxCollider>();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, 100.0f, hit));
  Node* clone = Node::Instantiate(*tmpl);
  ASSERT_TRUE(Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, 100.0f, hit));
  EXPECT_EQ(hit.name, "tmpl(Clone)");
  Object::Destroy(clone);
  // The miss is checked only after a frame has run, so nothing is claimed about the time between
  // Destroy and Frame.
  engine.Frame(0.1);
  EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, 100.0f, hit));
}

TEST(PhysicsTest, TheDepthOfAScreenPointDoesNotMoveThePickRay) {
  // A collider just in front of the camera's near plane is hit whatever depth the screen point
  // carries (the app adds 4.71 to it): the ray always starts at the near plane.
  Engine engine;
  Node* camNode = Node::Create("cam");
  camNode->SetLocalPosition({0, 0, -30});
  auto* cam = camNode->AddComponent<Camera>();
  Node* close = Node::Create("close");
  close->SetLocalPosition({0, 0, -29.0f});
  close->AddComponent<BoxCollider>()->size = {20, 20, 0};
  for (float depth : {0.0f, 4.71f, 25.0f}) {
    RaycastHit hit;
    const Vector3 centre{Screen::width * 0.5f, Screen::height * 0.5f, depth};
    ASSERT_TRUE(Physics::RaycastFromScreen(*cam, centre, 30.0f, hit)) << depth;
    EXPECT_EQ(hit.name, "close");
    // The sheet is 1 unit from the camera, and the ray starts nearClipPlane of the way there.
    EXPECT_NEAR(hit.distance, 1.0f - cam->nearClipPlane, 1e-4f) << depth;
  }
}
