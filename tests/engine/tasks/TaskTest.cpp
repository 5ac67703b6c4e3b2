// Frame tasks: start at once, the four kinds of wait, stopping by handle, by name and by
// deactivation, and not by disabling the component; what the waits tell a loop that sleeps.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Runs coroutine tasks on a Host component one frame at a time and reads its log to tell in which
// frame each wait ended. The tests create an Engine, then a node with a Host, start tasks through
// StartTask and step with Frame(kDt), so app time moves by 0.1 s a step. The last two tests ask
// the task system itself whether a task waits for a frame and when the nearest timed wait ends.
constexpr double kDt = 0.1;

struct Host : Component {
  ENGINE_COMPONENT(Host)
  std::vector<std::string> log;
  // The name is taken by value, so the coroutine keeps its own copy; a reference to the caller's
  // temporary would dangle after the first wait.
  Task Steps(std::string name) {
    log.push_back(name + ":0");
    co_await NextFrame{};
    log.push_back(name + ":1");
    co_await WaitForSeconds{0.25f};
    log.push_back(name + ":2@" + std::to_string(static_cast<int>(Time::frameCount)));
  }
  // Has no end of its own: it logs once inside the starting call and once per resumed frame until
  // something stops it.
  Task Forever(std::string name) {
    for (;;) {
      log.push_back(name);
      co_await NextFrame{};
    }
  }
  // The lambda captures the pointer and reads the bool anew at each poll, so the bool must outlive
  // the wait.
  Task Until(bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("until");
  }
  Task OneWait(WaitKind kind, float seconds) {
    switch (kind) {
      case WaitKind::NextFrame:
        co_await NextFrame{};
        break;
      case WaitKind::EndOfFrame:
        co_await EndOfFrame{};
        break;
      case WaitKind::Seconds:
        co_await WaitForSeconds{seconds};
        break;
      case WaitKind::Until:
        // A condition that is never met keeps the task waiting until it is stopped.
        co_await WaitUntil{[] { return false; }};
        break;
      default:
        break;
    }
    log.push_back("resumed");
  }
};

}  // namespace

TEST(TaskTest, StartsAtOnceAndWaitsFrameThenSeconds) {
  Engine engine;
  Host* h = Node::Create("n")->AddComponent<Host>();
  h->StartTask(h->Steps("t"));
  EXPECT_EQ(h->log, (std::vector<std::string>{"t:0"})) << "runs up to its first wait inside the call";
  engine.Frame(kDt);  // frame 1: next-frame wait resumes
  EXPECT_EQ(h->log.back(), "t:1");
  // 0.25 s of app time from frame 1 (t = 0.1) ends in frame 4 (t = 0.4), not frame 3 (t = 0.3).
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(h->log.size(), 2u);
  engine.Frame(kDt);
  EXPECT_EQ(h->log.back(), "t:2@4");
  EXPECT_EQ(engine.Tasks().Count(), 0u);
}

TEST(TaskTest, StopByHandleByNameAndOnDeactivationButNotOnDisable) {
  Engine engine;
  Node* n = Node::Create("n");
  Host* h = n->AddComponent<Host>();
  TaskHandle a = h->StartTask(h->Forever("a"));
  h->StartTask(h->Forever("b"), "named");
  h->StartTask(h->Forever("c"), "named");
  // Each Forever has logged once inside StartTask; those entries go so that the next check sees
  // one frame only.
  h->log.clear();
  engine.Frame(kDt);
  EXPECT_EQ(h->log, (std::vector<std::string>{"a", "b", "c"}));
  h->StopTask(a);
  h->log.clear();
  engine.Frame(kDt);
  EXPECT_EQ(h->log, (std::vector<std::string>{"b", "c"}));
  h->SetEnabled(false);
  h->log.clear();
  engine.Frame(kDt);
  EXPECT_EQ(h->log, (std::vector<std::string>{"b", "c"})) << "disabling the component does not stop its tasks";
  h->SetEnabled(true);
  // One call stops both b and c, which share the name.
  h->StopTask("named");
  h->log.clear();
  engine.Frame(kDt);
  EXPECT_TRUE(h->log.empty());
  h->StartTask(h->Forever("d"));
  // Reactivating in the same frame must not bring the task back.
  n->SetActive(false);
  n->SetActive(true);
  h->log.clear();
  engine.Frame(kDt);
  EXPECT_TRUE(h->log.empty()) << "deactivating the node stops its tasks";
}

TEST(TaskTest, StopsWhenTheNodeIsDestroyedAndWaitUntilPolls) {
  Engine engine;
  Node* n = Node::Create("n");
  Host* h = n->AddComponent<Host>();
  bool flag = false;
  h->StartTask(h->Until(&flag));
  engine.Frame(kDt);
  EXPECT_TRUE(h->log.empty());
  flag = true;
  engine.Frame(kDt);
  EXPECT_EQ(h->log, (std::vector<std::string>{"until"}));
  h->StartTask(h->Forever("x"));
  Object::Destroy(n);
  engine.Frame(kDt);
  EXPECT_EQ(engine.Tasks().Count(), 0u);
  engine.Frame(kDt);  // nothing left to resume into freed memory
}

TEST(TaskTest, WaitsTellASleepingLoopWhenTheNextFrameHasWork) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    WaitKind kind;
    float seconds;
    bool frameWaits;
    double deadline;  // app time; the task starts at t = 0.1
  };
  const Case cases[] = {
      {"next frame", WaitKind::NextFrame, 0.0f, true, kInf},
      {"end of frame", WaitKind::EndOfFrame, 0.0f, true, kInf},
      {"condition", WaitKind::Until, 0.0f, true, kInf},
      {"seconds", WaitKind::Seconds, 0.5f, false, 0.6},
  };
  for (const Case& c : cases) {
    Engine engine;
    Node* n = Node::Create("n");
    Host* h = n->AddComponent<Host>();
    EXPECT_FALSE(engine.Tasks().HasFrameWaits()) << c.name;
    EXPECT_EQ(engine.Tasks().NextDeadline(), kInf) << c.name;
    // This frame moves app time to 0.1, so a 0.5 s wait ends at 0.6: the deadline is a point in
    // app time, not a remaining length.
    engine.Frame(kDt);
    h->StartTask(h->OneWait(c.kind, c.seconds));
    EXPECT_EQ(engine.Tasks().HasFrameWaits(), c.frameWaits) << c.name;
    // Infinity is compared exactly, because infinity minus infinity is not a number and fits no
    // tolerance.
    if (c.deadline == kInf)
      EXPECT_EQ(engine.Tasks().NextDeadline(), kInf) << c.name;
    else
      EXPECT_NEAR(engine.Tasks().NextDeadline(), c.deadline, 1e-6) << c.name;
    // A task of a node that is gone counts for nothing, whatever it waited for.
    Object::Destroy(n);
    engine.Frame(kDt);
    EXPECT_FALSE(engine.Tasks().HasFrameWaits()) << c.name;
    EXPECT_EQ(engine.Tasks().NextDeadline(), kInf) << c.name;
  }
}

TEST(TaskTest, SecondsDeadlineIsTheEarliestAndEndOfFrameResumesAreRemembered) {
  Engine engine;
  Host* h = Node::Create("n")->AddComponent<Host>();
  h->StartTask(h->OneWait(WaitKind::Seconds, 2.0f));
  const TaskHandle soon = h->StartTask(h->OneWait(WaitKind::Seconds, 0.3f));
  // No frame has run, so app time is 0 and the deadlines are 2.0 and 0.3; the tolerance absorbs
  // the rounding of 0.3f.
  EXPECT_NEAR(engine.Tasks().NextDeadline(), 0.3, 1e-6);
  h->StopTask(soon);
  EXPECT_NEAR(engine.Tasks().NextDeadline(), 2.0, 1e-6) << "a stopped task is no deadline";
  h->StartTask(h->OneWait(WaitKind::EndOfFrame, 0.0f));
  engine.Frame(kDt);
  EXPECT_EQ(engine.Tasks().LastEndOfFrameResume(), engine.FrameIndex())
      << "what it changed after rendering shows only in the next frame";
  engine.Frame(kDt);
  // No end-of-frame wait was left to resume in the second frame, so the remembered index stays
  // behind.
  EXPECT_LT(engine.Tasks().LastEndOfFrameResume(), engine.FrameIndex());
}
