// Destroying a subtree at the end of the frame: which callbacks every component of it gets, in
// which order, its frame tasks stopping, callbacks that change the tree while it goes, many
// siblings destroyed in one frame (a cleared canvas), and its handles going at once while its
// memory goes over the next frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::Node;
using engine::Ref;
using enginetest::Calls;
using enginetest::Recorder;

namespace {

constexpr double kDt = 1.0 / 60.0;

std::vector<std::string> Take() {
  std::vector<std::string> out;
  out.swap(Calls());
  return out;
}

Recorder* Record(Node* n, const std::string& tag) {
  auto* r = n->AddComponent<Recorder>();
  // Added on an active node, it got Awake and OnEnable under the default tag; the tag names it
  // from here on.
  r->tag = tag;
  return r;
}

// Runs a callback once, from OnDisable.
struct OnDisableHook : engine::Component {
  ENGINE_COMPONENT(OnDisableHook)
  std::function<void()> hook;
  void OnDisable() override {
    Calls().push_back("hook.OnDisable");
    if (hook) std::exchange(hook, nullptr)();
  }
};

// Waits a frame at a time for ever, counting its resumptions.
struct Ticker : engine::Component {
  ENGINE_COMPONENT(Ticker)
  int* ticks = nullptr;
  void Start() override { StartTask(Run()); }
  engine::Task Run() {
    for (;;) {
      co_await engine::NextFrame{};
      ++*ticks;
    }
  }
};

}  // namespace

TEST(DestroySubtreeTest, EveryComponentIsDisabledInTreeOrderThenDestroyed) {
  Engine engine;
  Calls().clear();
  Node* root = Node::Create("root");
  Record(root, "root");
  Node* a = Node::Create("a", root);
  Record(a, "a");
  Node* a1 = Node::Create("a1", a);
  Record(a1, "a1");
  Node* b = Node::Create("b", root);
  Record(b, "b");
  // Awake once, then switched off: destroyed without a second OnDisable.
  Node* off = Node::Create("off", root);
  Record(off, "off");
  off->SetActive(false);
  // Never active: never awake, so neither OnDisable nor OnDestroy.
  Node* sleeping = Node::Create("sleeping");
  sleeping->SetActive(false);
  Record(sleeping, "sleeping");
  sleeping->SetParent(root);
  Recorder* disabled = Record(b, "b2");
  disabled->SetEnabled(false);
  engine.Frame(kDt);
  Take();
  Ref<Node> refA1 = a1;
  Ref<Recorder> refDisabled = disabled;
  engine::Object::Destroy(root);
  EXPECT_TRUE(Take().empty()) << "nothing happens before the end of the frame";
  engine.Frame(kDt);
  std::vector<std::string> calls = Take();
  std::erase_if(calls, [](const std::string& c) { return c.ends_with(".Update"); });
  const std::vector<std::string> disables(calls.begin(),
                                          calls.begin() + std::min<size_t>(4, calls.size()));
  EXPECT_EQ(disables, (std::vector<std::string>{"root.OnDisable", "a.OnDisable", "a1.OnDisable",
                                                "b.OnDisable"}));
  std::vector<std::string> destroys(calls.begin() + std::min<size_t>(4, calls.size()), calls.end());
  std::sort(destroys.begin(), destroys.end());
  EXPECT_EQ(destroys,
            (std::vector<std::string>{"a.OnDestroy", "a1.OnDestroy", "b.OnDestroy", "b2.OnDestroy",
                                      "off.OnDestroy", "root.OnDestroy"}));
  EXPECT_FALSE(refA1);
  EXPECT_FALSE(refDisabled);
  EXPECT_EQ(engine.Roots().size(), 0u);
}

TEST(DestroySubtreeTest, TasksOfTheSubtreeStopWithIt) {
  Engine engine;
  int kept = 0, gone = 0;
  Node* stays = Node::Create("stays");
  stays->AddComponent<Ticker>()->ticks = &kept;
  Node* root = Node::Create("root");
  Node* deep = Node::Create("deep", Node::Create("mid", root));
  deep->AddComponent<Ticker>()->ticks = &gone;
  engine.Frame(kDt);
  engine.Frame(kDt);
  ASSERT_EQ(gone, 1);
  engine::Object::Destroy(root);
  engine.Frame(kDt);
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(gone, 2) << "it ran in the frame that destroyed it, and never again";
  EXPECT_EQ(kept, 4);
  EXPECT_EQ(engine.Tasks().Count(), 1u);
}

// Callbacks of the subtree that change the tree as it goes: a child taken out stays as it was,
// a part destroyed or switched off by a callback gets its callbacks once.
TEST(DestroySubtreeTest, CallbacksMayChangeTheTreeWhileItGoes) {
  struct Case {
    const char* what;
    bool otherInSubtree;  // other is a child of the root; else a root of its own
    std::function<void(Node* kept, Node* other)> change;
    std::vector<std::string> expect;  // calls of kept and other
    bool keptLives;
  };
  const Case cases[] = {
      {"a child moved out before its turn keeps its state",
       false,
       [](Node* kept, Node*) { kept->SetParent(nullptr); },
       {},
       true},
      {"a child switched off gets OnDisable once",
       true,
       [](Node* kept, Node*) { kept->SetActive(false); },
       {"kept.OnDisable", "kept.OnDestroy", "other.OnDisable", "other.OnDestroy"},
       false},
      {"a node outside destroyed by the callback goes in the same frame",
       false,
       [](Node*, Node* other) { engine::Object::Destroy(other); },
       {"kept.OnDisable", "kept.OnDestroy", "other.OnDisable", "other.OnDestroy"},
       false},
      {"a flush asked for by the callback waits for the running one",
       false,
       [](Node*, Node* other) {
         engine::Object::Destroy(other);
         Engine::Current()->FlushDestroyed();
       },
       {"kept.OnDisable", "kept.OnDestroy", "other.OnDisable", "other.OnDestroy"},
       false},
  };
  for (const Case& c : cases) {
    Engine engine;
    Calls().clear();
    Node* root = Node::Create("root");
    auto* hook = root->AddComponent<OnDisableHook>();
    Node* kept = Node::Create("kept", root);
    Record(kept, "kept");
    Node* other = Node::Create("other");
    Record(other, "other");
    if (c.otherInSubtree) other->SetParent(root);
    hook->hook = [&] { c.change(kept, other); };
    Ref<Node> keptRef = kept;
    engine.Frame(kDt);
    Take();
    engine::Object::Destroy(root);
    engine.Frame(kDt);
    std::vector<std::string> calls = Take();
    std::erase_if(calls, [](const std::string& s) {
      return s.ends_with(".Update") || s.starts_with("hook.");
    });
    std::vector<std::string> destroys, disables;
    for (const std::string& s : calls)
      (s.ends_with(".OnDestroy") ? destroys : disables).push_back(s);
    std::vector<std::string> expectDisables, expectDestroys;
    for (const std::string& s : c.expect)
      (s.ends_with(".OnDestroy") ? expectDestroys : expectDisables).push_back(s);
    std::sort(destroys.begin(), destroys.end());
    EXPECT_EQ(disables, expectDisables) << c.what;
    EXPECT_EQ(destroys, expectDestroys) << c.what;
    EXPECT_EQ(static_cast<bool>(keptRef), c.keptLives) << c.what;
    if (c.keptLives) {
      EXPECT_TRUE(kept->IsActiveInHierarchy()) << c.what;
      EXPECT_TRUE(kept->GetComponent<Recorder>()->IsActiveAndEnabled()) << c.what;
    }
  }
}

// A container emptied child by child in one frame, newest first (undo history cleared).
TEST(DestroySubtreeTest, ManySiblingsDestroyedInOneFrame) {
  Engine engine;
  Calls().clear();
  Node* container = Node::Create("container");
  Node* survivor = Node::Create("survivor", container);
  std::vector<Ref<Node>> steps;
  for (int i = 0; i < 300; ++i) {
    Node* step = Node::Create("step" + std::to_string(i), container);
    for (int k = 0; k < 3; ++k) Record(Node::Create("copy", step), "c");
    steps.push_back(step);
  }
  engine.Frame(kDt);
  Take();
  for (size_t i = container->GetChildCount(); i > 1; --i)
    engine::Object::Destroy(container->GetChild(i - 1));
  engine.Frame(kDt);
  std::vector<std::string> calls = Take();
  std::erase_if(calls, [](const std::string& s) { return s.ends_with(".Update"); });
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDisable"), 900);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDestroy"), 900);
  ASSERT_EQ(container->GetChildCount(), 1u);
  EXPECT_EQ(container->GetChild(0), survivor);
  for (const Ref<Node>& s : steps) EXPECT_FALSE(s);
}

namespace {

// Counts its deletions.
struct Counted : engine::Component {
  ENGINE_COMPONENT(Counted)
  static inline int deleted = 0;
  ~Counted() override { ++deleted; }
};

}  // namespace

// The handles of a destroyed subtree read as empty at the end of its frame and it no longer
// counts as live; its memory is deleted over the frames after (or with the engine), without
// touching the handles of objects made since in the slots it gave up.
TEST(DestroySubtreeTest, HandlesGoAtOnceAndMemoryOverTheNextFrames) {
  constexpr int kCount = 20000;
  Counted::deleted = 0;
  {
    Engine engine;
    const size_t live = engine::Object::LiveCount();
    Node* big = Node::Create("big");
    std::vector<Ref<Counted>> refs;
    for (int i = 0; i < kCount; ++i)
      refs.push_back(Node::Create("n", big)->AddComponent<Counted>());
    engine.Frame(kDt);
    engine::Object::Destroy(big);
    engine.Frame(kDt);
    EXPECT_EQ(engine::Object::LiveCount(), live);
    EXPECT_EQ(
        std::count_if(refs.begin(), refs.end(), [](const Ref<Counted>& r) { return !r.IsEmpty(); }),
        0);
    // New objects take the slots given up; deleting the old ones leaves them alone.
    Node* fresh = Node::Create("fresh");
    std::vector<Ref<Node>> freshRefs;
    for (int i = 0; i < 1000; ++i) freshRefs.push_back(Node::Create("k", fresh));
    for (int f = 0; f < 200 && Counted::deleted < kCount; ++f) {
      EXPECT_FALSE(engine.HasFreedMemoryToReturn()) << "only once the deletion is over";
      engine.Frame(kDt);
    }
    EXPECT_EQ(Counted::deleted, kCount);
    // Handing the memory back waits for the loop to say it is idle, and happens once.
    engine.Frame(kDt);
    EXPECT_TRUE(engine.HasFreedMemoryToReturn());
    engine.ReturnFreedMemory();
    EXPECT_FALSE(engine.HasFreedMemoryToReturn());
    EXPECT_EQ(std::count_if(freshRefs.begin(), freshRefs.end(),
                            [](const Ref<Node>& r) { return r.IsEmpty(); }),
              0);
    EXPECT_EQ(fresh->GetChildCount(), 1000u);
    // A destroyed subtree still waiting goes with the engine.
    Node* more = Node::Create("more");
    for (int i = 0; i < kCount; ++i) Node::Create("m", more)->AddComponent<Counted>();
    engine::Object::Destroy(more);
    engine.Frame(kDt);
  }
  EXPECT_EQ(Counted::deleted, 2 * kCount);
}
