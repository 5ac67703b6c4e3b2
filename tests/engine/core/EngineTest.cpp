// The engine's contract: lifecycle order, cloning, deferred destruction, parenting, scenes, the
// order of one frame, handles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::Node;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using enginetest::Calls;
using enginetest::Recorder;

namespace {

// Drives a real engine by a fixed step and compares what its components logged with the exact
// sequence expected. Callbacks append strings to the static log behind Calls(), and Take() returns
// that log and empties it, so a comparison covers just the calls since the previous Take(). An
// exact match therefore also proves that nothing else ran in between. Node::Create takes no
// engine, so tests make nodes while the fixture's engine is alive. Changes asked for between
// frames either act at once or wait for the next engine.Frame(), and much of the checking is about
// which of the two happens.
constexpr double kDt = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  // Built anew for each test, and before SetUp runs, so a test starts with an empty log.
  Engine engine;
};

// Swapping with an empty vector empties the shared log in the same step, through the reference
// Calls() returns.
std::vector<std::string> Take() {
  std::vector<std::string> out;
  out.swap(Calls());
  return out;
}

}  // namespace

TEST_F(EngineTest, CallbacksRunInLifecycleOrder) {
  Node* n = Node::Create("n");
  n->AddComponent<Recorder>();
  // Awake and OnEnable ran inside AddComponent, before any frame. Start waits for the first frame
  // and comes ahead of that frame's Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.Update"}));
  n->SetActive(false);
  engine.Frame(kDt);  // no Update while inactive
  n->SetActive(true);
  engine.Frame(kDt);  // Start is not repeated
  engine.SetPaused(true);
  engine.SetPaused(false);
  engine::Object::Destroy(n);
  // Pause and Resume are logged with no frame between the two SetPaused calls. The Destroy just
  // above has logged nothing yet.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update", "r.Pause", "r.Resume"}));
  engine.Frame(kDt);  // destruction happens at the end of the frame, after Update
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(EngineTest, DisabledComponentGetsNoUpdateAndNodeCreatedInactiveAwakesOnActivation) {
  Node* parent = Node::Create("parent");
  parent->SetActive(false);
  Node* child = Node::Create("child", parent);
  auto* r = child->AddComponent<Recorder>();
  engine.Frame(kDt);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(r->IsAwake());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  r->SetEnabled(false);
  engine.Frame(kDt);
  // The frame adds neither Start nor Update, so a component disabled before its first frame is
  // still owed its Start. It gets it in the first frame after it is enabled again.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  r->SetEnabled(true);
  engine.Frame(kDt);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(EngineTest, ComponentsAddedDuringUpdateWaitForTheNextFrame) {
  struct Spawner : engine::Component {
    ENGINE_COMPONENT(Spawner)
    void Update() override {
      if (!spawned) {
        spawned = true;
        GetNode()->AddComponent<Recorder>();
      }
    }
    // Limits the spawning to one Recorder. Without it the second frame would log another Awake and
    // OnEnable and the last comparison would fail.
    bool spawned = false;
  };
  Node::Create("n")->AddComponent<Spawner>();
  engine.Frame(kDt);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  engine.Frame(kDt);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update"}));
}

TEST_F(EngineTest, CloneDeepCopiesAndAppendsCloneToTheName) {
  Node* tmpl = Node::CreateTemplate("HolderForStep");
  tmpl->SetLocalScale({2, 2, 2});
  auto* r = tmpl->AddComponent<Recorder>();
  r->value = 7;
  // Set on the template, so the "clone." prefix in the calls below shows that fields are copied
  // before the copy's Awake runs. With a later copy they would read "r.Awake".
  r->tag = "clone";
  Node* kid = Node::Create("kid", tmpl);
  kid->SetLocalPosition({1, 2, 3});
  kid->SetActive(false);
  engine.Frame(kDt);
  EXPECT_TRUE(Take().empty()) << "templates get no callbacks";

  // Position and rotation come from the arguments, while the scale of 2 checked below comes from
  // the template.
  Node* c = Node::Instantiate(*tmpl, Vector3{}, Quaternion::Identity());
  EXPECT_EQ(c->GetName(), "HolderForStep(Clone)");
  ASSERT_EQ(c->GetChildCount(), 1u);
  EXPECT_EQ(c->GetChild(0)->GetName(), "kid");
  EXPECT_EQ(c->GetChild(0)->GetLocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_FALSE(c->GetChild(0)->IsActiveSelf());
  EXPECT_EQ(c->GetLocalScale(), (Vector3{2, 2, 2}));
  auto* rc = c->GetComponent<Recorder>();
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc, r);
  EXPECT_EQ(rc->value, 7);
  EXPECT_EQ(Take(), (std::vector<std::string>{"clone.Awake", "clone.OnEnable"}));
  EXPECT_FALSE(tmpl->IsActiveInHierarchy());
  EXPECT_TRUE(c->IsActiveInHierarchy());
  // A clone of a clone gets a second suffix.
  EXPECT_EQ(Node::Instantiate(*c)->GetName(), "HolderForStep(Clone)(Clone)");
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Node* parent = Node::Create("parent");
  Node* a = Node::Create("a", parent);
  Node::Create("b", parent);
  // The raw pointer a must not be used after the frame that destroys the node. The Ref can still
  // be tested then.
  Ref<Node> ref = a;
  engine::Object::Destroy(a);
  engine::Object::Destroy(a);  // twice is harmless
  EXPECT_EQ(parent->GetChildCount(), 2u) << "still a child until the end of the frame";
  EXPECT_TRUE(ref);
  engine.Frame(kDt);
  EXPECT_EQ(parent->GetChildCount(), 1u);
  EXPECT_FALSE(ref) << "a handle to something destroyed reads as empty";
  EXPECT_EQ(parent->GetChild(0)->GetName(), "b");
}

TEST_F(EngineTest, SetParentKeepsWorldPlacementUnlessToldOtherwise) {
  struct Case {
    Vector3 parentPos;
    float parentRotZ;
    Vector3 parentScale;
    Vector3 childWorld;
  };
  // Second row traced: the child's offset from the parent is (-4, 3, 28). Undoing the 90 degree
  // turn gives a local position of (3, 4, 28), and turning that back and adding (5, -3, 2) returns
  // (1, 0, 30).
  const Case cases[] = {
      {{0, 0, 0}, 0.0f, {1, 1, 1}, {1, 2, 3}},
      {{5, -3, 2}, 90.0f, {1, 1, 1}, {1, 0, 30}},
      {{1, 1, 0}, 45.0f, {2, 2, 2}, {-4, 7, 29.5f}},
      {{0, 0, 0}, 180.0f, {1, 0.5f, 1}, {3, 3, 0}},
  };
  for (const Case& c : cases) {
    Node* parent = Node::Create("p");
    parent->SetLocalPosition(c.parentPos);
    parent->SetLocalRotation(Quaternion::AngleAxis(c.parentRotZ, {0, 0, 1}));
    parent->SetLocalScale(c.parentScale);
    Node* child = Node::Create("c");
    child->SetPosition(c.childWorld);
    child->SetLocalRotation(Quaternion::AngleAxis(30.0f, {0, 0, 1}));
    // The child was a root until now, so its 30 degrees were also its world rotation. To keep them
    // under a parent at 90 degrees, its local rotation has to become -60.
    child->SetParent(parent);
    const Vector3 w = child->GetPosition();
    EXPECT_NEAR(w.x, c.childWorld.x, 1e-4f);
    EXPECT_NEAR(w.y, c.childWorld.y, 1e-4f);
    EXPECT_NEAR(w.z, c.childWorld.z, 1e-4f);
    EXPECT_NEAR(child->GetRotation().EulerZ(), 30.0f, 1e-3f);
    EXPECT_EQ(parent->GetChildCount(), 1u);
  }
  Node* p = Node::Create("p2");
  p->SetLocalPosition({10, 0, 0});
  Node* c = Node::Create("c2");
  c->SetLocalPosition({1, 0, 0});
  // With false the local position stays as it is and the world position moves: 10 + 1 = 11.
  c->SetParent(p, false);
  EXPECT_EQ(c->GetLocalPosition(), (Vector3{1, 0, 0}));
  EXPECT_NEAR(c->GetPosition().x, 11.0f, 1e-5f);
}

TEST_F(EngineTest, RotatedPivotPlacesChildRotatedAboutTheOrigin) {
  // The stroke copies rely on this: a dot at local p under a pivot rotated by a about z sits at p
  // rotated by a.
  Node* pivot = Node::Create("pivot");
  pivot->RotateLocal({0, 0, 1}, 90.0f);
  Node* dot = Node::Create("dot", pivot);
  dot->SetLocalPosition({1, 0, 30});
  const Vector3 w = dot->GetPosition();
  EXPECT_NEAR(w.x, 0.0f, 1e-5f);
  EXPECT_NEAR(w.y, 1.0f, 1e-5f);
  EXPECT_NEAR(w.z, 30.0f, 1e-5f);
}

TEST_F(EngineTest, OneFrameRunsInTheDocumentedOrder) {
  struct FakeRenderer : engine::FrameRenderer {
    void RenderFrame() override { Calls().push_back("render"); }
  } renderer;
  engine.SetRenderer(&renderer);
  struct Tasker : engine::Component {
    ENGINE_COMPONENT(Tasker)
    void Start() override {
      Calls().push_back("Start");
      // The first frame logs nothing from the task. It resumes in the second frame, after Update
      // and before rendering, then again after rendering.
      StartTask(Run());
    }
    void Update() override { Calls().push_back("Update"); }
    engine::Task Run() {
      co_await engine::NextFrame{};
      Calls().push_back("task.nextFrame");
      co_await engine::EndOfFrame{};
      Calls().push_back("task.endOfFrame");
      // Asked for after rendering, yet OnDestroy is logged in the same frame, so destruction is
      // handled later than the end-of-frame tasks.
      engine::Object::Destroy(GetNode());
    }
    void OnDestroy() override { Calls().push_back("OnDestroy"); }
  };
  Node::Create("n")->AddComponent<Tasker>();
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Start", "Update", "render", "Update", "task.nextFrame", "render",
                                              "task.endOfFrame", "OnDestroy"}));
  // The renderer is a local and dies before the fixture's engine does, so the engine must let go
  // of the pointer first.
  engine.SetRenderer(nullptr);
}

TEST_F(EngineTest, SceneLoadHappensAtTheEndOfTheFrameAndSurvivorsKeepTheirState) {
  engine.Scenes().Register("A", [](Engine&) {
    Node* n = Node::Create("inA");
    // The tag is set after AddComponent returns, which is early enough here because Awake is held
    // back until the scene has been built.
    n->AddComponent<Recorder>()->tag = "a";
  });
  engine.Scenes().Register("B", [](Engine&) {
    Node* n = Node::Create("inB");
    auto* r = n->AddComponent<Recorder>();
    r->tag = "b";
    // Fields set while the scene is built are in place before Awake.
    Calls().push_back(r->IsAwake() ? "awake too early" : "built");
  });
  engine.Scenes().LoadScene("A");
  EXPECT_EQ(engine.Roots().size(), 0u);
  engine.Frame(kDt);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "A");
  Node* keeper = Node::Create("keeper");
  auto* kr = keeper->AddComponent<Recorder>();
  kr->tag = "k";
  kr->value = 42;
  keeper->DontDestroyOnLoad();
  // Drops A's Awake and OnEnable, and the keeper's, which ran inside AddComponent under the
  // default tag "r" before it became "k".
  Take();
  engine.Scenes().LoadScene("B");
  EXPECT_NE(engine.Find("inA"), nullptr) << "the old scene stands until the end of the frame";
  engine.Frame(kDt);
  EXPECT_EQ(engine.Find("inA"), nullptr);
  ASSERT_NE(engine.Find("keeper"), nullptr);
  EXPECT_EQ(engine.Find("keeper")->GetComponent<Recorder>()->value, 42);
  ASSERT_NE(engine.Find("inB"), nullptr);
  const auto calls = Take();
  // A was loaded at the end of the previous frame, so its Start falls in this one. The old scene
  // is torn down before B's builder runs, and the keeper gets no OnDisable or OnDestroy.
  const std::vector<std::string> expected{"a.Start", "k.Start",     "a.Update", "k.Update",  "a.OnDisable",
                                          "a.OnDestroy", "built", "b.Awake",  "b.OnEnable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(EngineTest, FindActiveByNameAndPath) {
  Node* a = Node::Create("halloweenBrushesScrollRect");
  Node* row = Node::Create("row", a);
  Node::Create("BrushElement16", row);
  Node* other = Node::Create("otherPanel");
  // Shares its name with the node under row. The bare name finds the one under the root created
  // first, and a path is needed to reach this one.
  Node* hidden = Node::Create("BrushElement16", other);
  EXPECT_EQ(engine.FindActive("BrushElement16"), row->GetChild(0));
  EXPECT_EQ(engine.FindActive("otherPanel/BrushElement16"), hidden);
  hidden->SetActive(false);
  EXPECT_EQ(engine.FindActive("otherPanel/BrushElement16"), nullptr);
  // The path leaves out "row", so a path step matches a deeper descendant as well as a direct
  // child.
  EXPECT_EQ(engine.FindActive("halloweenBrushesScrollRect/BrushElement16"), row->GetChild(0));
  EXPECT_EQ(engine.FindActive("nothing"), nullptr);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  engine::Random::Seed(99);
  std::vector<float> first;
  for (int i = 0; i < 100; ++i) first.push_back(engine::Random::Value());
  engine::Random::Seed(99);
  // Exact equality is right here, since the same seed must repeat the same floats bit for bit.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(engine::Random::Value(), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    const float v = engine::Random::Range(0.004f, 0.008f);
    EXPECT_GE(v, 0.004f);
    EXPECT_LE(v, 0.008f);
    // The int range leaves out its upper bound, while the float range above may return it. An
    // empty int range such as (5, 5) gives its lower bound.
    const int k = engine::Random::Range(0, 10);
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 10);
  }
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
}
