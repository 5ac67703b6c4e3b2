// IdleWait: the decision and the clock step. App time follows real time across a wait (the
// engine adds the time waited), so a deadline in app time is as many seconds away in real time.
#include "engine/backend/IdleWait.h"

#include <algorithm>

namespace engine {

IdleDecision IdleWait::Decide(const IdleSignals& s) {
  const double frame = s.frameSeconds > 0.0 ? s.frameSeconds : 0.0;
  if (s.engineNeedsFrame || s.animating || s.pointerHeld || s.pictureChanged || s.eventsArrived ||
      s.inputQueued)
    return {false, frame};
  double until = s.nextDeadline - s.appTime;  // NaN when both are infinite
  if (!(until < kMaxIdleSeconds)) until = kMaxIdleSeconds;
  // Never sooner than the pacing interval; a deadline already due runs at that interval too.
  until = std::max(until, frame);
  return {until > frame, until};
}

ClockStep IdleWait::StepClock(double gap, double waited, double frame, double maxFrame) {
  gap = std::max(gap, 0.0);
  waited = std::clamp(waited, 0.0, gap);
  const double advance = std::clamp(gap - waited, 0.0, maxFrame) + waited;
  if (waited <= 0.0) return {advance, 0.0};
  const double delta = std::min(advance, std::max(frame, 0.0));
  return {delta, advance - delta};
}

}  // namespace engine
