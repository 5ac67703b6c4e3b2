// When the windowed loop runs its next frame: each signal alone keeps frames coming at the
// pacing interval; without any, the loop waits for events until the earliest timed task, never
// longer than the idle limit and never sooner than the pacing interval.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/backend/IdleWait.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kNone = std::numeric_limits<double>::infinity();

// Inputs with none of the wake signals raised; the default deadline of infinity stands for no
// timed task.
IdleSignals Quiet(double appTime = 10.0, double nextDeadline = kNone) {
  IdleSignals s;
  s.appTime = appTime;
  s.nextDeadline = nextDeadline;
  s.frameSeconds = kFrame;
  return s;
}

}  // namespace

TEST(IdleWaitTest, AnySignalRunsTheNextFrameAtThePacingInterval) {
  struct Case {
    const char* name;
    bool IdleSignals::*signal;
  };
  const Case cases[] = {
      {"engine work", &IdleSignals::engineNeedsFrame},
      {"animation", &IdleSignals::animating},
      {"pointer held", &IdleSignals::pointerHeld},
      {"picture changed", &IdleSignals::pictureChanged},
      {"events", &IdleSignals::eventsArrived},
      {"input queued", &IdleSignals::inputQueued},
  };
  for (const Case& c : cases) {
    // The deadline is 20 s away, so a signal that was ignored would show up as a long wait instead
    // of one frame.
    IdleSignals s = Quiet(10.0, 30.0);
    // The member pointer raises exactly one flag per case, which proves that each is enough alone.
    s.*c.signal = true;
    const IdleDecision d = IdleWait::Decide(s);
    EXPECT_FALSE(d.waitForEvents) << c.name;
    EXPECT_DOUBLE_EQ(d.wakeAfter, kFrame) << c.name;
  }
}

// The wait is the deadline minus app time, held between one frame and the idle limit: 10.2 gives
// 0.2 s, 12.0 is cut to the limit, and 10.005 is only 5 ms away, less than a frame, so the loop
// paces instead of waiting for events.
TEST(IdleWaitTest, QuietLoopWaitsForTheEarliestDeadlineWithinTheIdleLimit) {
  struct Case {
    const char* name;
    double appTime;
    double nextDeadline;
    bool waitForEvents;
    double wakeAfter;
  };
  const double kMax = IdleWait::kMaxIdleSeconds;
  const Case cases[] = {
      {"no task: the safety frame", 10.0, kNone, true, kMax},
      {"deadline within the limit", 10.0, 10.2, true, 0.2},
      {"deadline beyond the limit", 10.0, 12.0, true, kMax},
      {"deadline inside one frame", 10.0, 10.005, false, kFrame},
      {"deadline already due", 10.0, 9.0, false, kFrame},
      {"app time 0, no task", 0.0, kNone, true, kMax},
      {"NaN deadline counts as none", 1.0, std::nan(""), true, kMax},
  };
  for (const Case& c : cases) {
    const IdleDecision d = IdleWait::Decide(Quiet(c.appTime, c.nextDeadline));
    EXPECT_EQ(d.waitForEvents, c.waitForEvents) << c.name;
    EXPECT_NEAR(d.wakeAfter, c.wakeAfter, 1e-12) << c.name;
  }
}

// The part of the gap not spent waiting is capped at the maximum frame, then the waited time is
// added in full. With any wait, deltaTime takes at most one frame of that sum and idleSeconds the
// rest. For the stall followed by a wait, 2.5 - 0.5 = 2.0 is capped to 0.1, and 0.1 + 0.5 = 0.6 is
// split into one frame and 0.6 - kFrame. Waited time counts for no more than the gap itself.
TEST(IdleWaitTest, WaitedTimePassesInFullButTheNextFrameStepsOneFrameAtMost) {
  struct Case {
    const char* name;
    double gap;     // real seconds between the two frame starts
    double waited;  // of which spent waiting for events
    double deltaTime;
    double idleSeconds;
  };
  constexpr double kMaxFrame = 0.1;
  const Case cases[] = {
      {"a paced frame", kFrame, 0.0, kFrame, 0.0},
      {"a stall is capped as before", 2.0, 0.0, kMaxFrame, 0.0},
      {"a long sleep", 10.0, 9.98, kFrame, 10.0 - kFrame},
      {"a short wait", 0.020, 0.003, kFrame, 0.020 - kFrame},
      {"a wait shorter than a frame", 0.010, 0.002, 0.010, 0.0},
      {"a stall, then a wait", 2.5, 0.5, kFrame, 0.6 - kFrame},
      {"more waited than the gap (clock jitter)", 0.3, 0.4, kFrame, 0.3 - kFrame},
  };
  for (const Case& c : cases) {
    const ClockStep step = IdleWait::StepClock(c.gap, c.waited, kFrame, kMaxFrame);
    EXPECT_NEAR(step.deltaTime, c.deltaTime, 1e-12) << c.name;
    EXPECT_NEAR(step.idleSeconds, c.idleSeconds, 1e-12) << c.name;
  }
}
