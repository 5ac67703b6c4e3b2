// Pinning a node to the right screen edge before its first frame, keeping its y and z.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "screen/zalepiDesno.h"

using engine::Node;

TEST(zalepiDesnoTest, PinsTheNodeToTheRightEdgeOnceKeepingYAndZ) {
  struct Case {
    int width, height;  // screen pixels
    float cameraX;
    float edgeX;  // the camera's x + orthographic size 5 times width / height
  };
  const Case cases[] = {
      {1080, 1920, 0.0f, +2.8125f},
      {1080, 1920, 2.0f, 2.0f + 2.8125f},
      {1080, 2160, -1.5f, -1.5f + 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " camera x " +
                 std::to_string(c.cameraX));
    const int savedWidth = engine::Screen::width, savedHeight = engine::Screen::height;
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    {
      engine::Engine engine;
      Node* camNode = Node::Create("Main Camera");
      camNode->SetLocalPosition({c.cameraX, 1.0f, -30.0f});
      auto* camera = camNode->AddComponent<engine::Camera>();
      camera->orthographicSize = 5.0f;
      engine.BeginBuild();
      Node* node = Node::Create("Edge");
      node->SetLocalPosition({0.5f, 3.0f, 7.0f});
      node->AddComponent<screen::zalepiDesno>()->GlavnaKameran = camera;
      engine.EndBuild();
      engine.Frame(1.0 / 60);
      EXPECT_NEAR(node->GetPosition().x, c.edgeX, 1e-4f);
      EXPECT_FLOAT_EQ(node->GetPosition().y, 3.0f);
      EXPECT_FLOAT_EQ(node->GetPosition().z, 7.0f);
      // It acts once: a later move is not undone.
      node->SetPosition({9.0f, 3.0f, 7.0f});
      engine.Frame(1.0 / 60);
      EXPECT_FLOAT_EQ(node->GetPosition().x, 9.0f);
    }
    engine::Screen::width = savedWidth;
    engine::Screen::height = savedHeight;
  }
}
