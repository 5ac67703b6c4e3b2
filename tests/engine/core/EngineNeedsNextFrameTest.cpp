// What the engine tells a loop that sleeps between frames: work left for the next frame (starts,
// destruction, scene loads, and the frame after each, which must show what they changed after
// rendering), and idle time that keeps timed tasks on time without a large delta time.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::Node;
using engine::Object;
using enginetest::Recorder;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Waiter : engine::Component {
  ENGINE_COMPONENT(Waiter)
  int resumedInFrame = 0;
  engine::Task WaitHalfASecond() {
    co_await engine::WaitForSeconds{0.5f};
    resumedInFrame = static_cast<int>(engine::Time::frameCount);
  }
};

}  // namespace

TEST(EngineNeedsNextFrameTest, WorkLeftForTheNextFrameAndTheFrameAfterIt) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Node*)> act;  // done between two frames
    bool beforeFrame;                         // NeedsNextFrame right after act
    bool afterFrame;                          // after the next frame
  };
  const Case cases[] = {
      {"nothing", [](Engine&, Node*) {}, false, false},
      {"a component to start", [](Engine&, Node* n) { n->AddComponent<Recorder>(); }, true, false},
      {"a component disabled before its start",
       [](Engine&, Node* n) { n->AddComponent<Recorder>()->SetEnabled(false); }, false, false},
      {"a component on an inactive node",
       [](Engine&, Node* n) {
         Node::Create("off", n)->SetActive(false);
         n->GetChild(0)->AddComponent<Recorder>();
       },
       false, false},
      {"a node to destroy", [](Engine&, Node* n) { Object::Destroy(Node::Create("gone", n)); },
       true, true},
      {"a scene to load", [](Engine& e, Node*) { e.Scenes().LoadScene("S"); }, true, true},
  };
  for (const Case& c : cases) {
    Engine engine;
    engine.Scenes().Register("S", [](Engine&) { Node::Create("inS")->AddComponent<Recorder>(); });
    Node* keeper = Node::Create("keeper");
    keeper->DontDestroyOnLoad();
    engine.Frame(kDt);
    engine.Frame(kDt);
    ASSERT_FALSE(engine.NeedsNextFrame()) << c.name;
    c.act(engine, keeper);
    EXPECT_EQ(engine.NeedsNextFrame(), c.beforeFrame) << c.name;
    engine.Frame(kDt);
    EXPECT_EQ(engine.NeedsNextFrame(), c.afterFrame) << c.name << ": after the frame";
    engine.Frame(kDt);
    EXPECT_FALSE(engine.NeedsNextFrame()) << c.name << ": two frames on";
  }
}

TEST(EngineNeedsNextFrameTest, IdleTimeBringsTimedTasksDueWithoutALargeDeltaTime) {
  Engine engine;
  Waiter* w = Node::Create("n")->AddComponent<Waiter>();
  engine.Frame(kDt);
  w->StartTask(w->WaitHalfASecond());
  EXPECT_NEAR(engine.NextTaskDeadline(), kDt + 0.5, 1e-6);
  EXPECT_FALSE(engine.NeedsNextFrame());
  // The loop slept until the deadline: the frame after it steps one frame, the rest is idle.
  engine.AdvanceIdleTime(0.5 - kDt + 1e-4);
  engine.Frame(kDt);
  EXPECT_EQ(w->resumedInFrame, 2);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime, static_cast<float>(kDt));
  EXPECT_NEAR(engine::Time::time, 2 * kDt + 0.5 - kDt + 1e-4, 1e-9);
}
